/*
 * Declares the Qt widget implementation of LocalDesignerPrompts. It keeps the host window it was
 * given and uses it as the owner of its dialogs and menus. The host may be null, and the code
 * checks for that where it reparents the paper wizard.
 */
#pragma once
// The local designer's real message boxes and dialogs, owned by the host window where they have
// an owner.

#include "addin/local/LocalDesignerPrompts.h"

class QWidget;

namespace morvak {

class WidgetLocalDesignerPrompts : public LocalDesignerPrompts {
public:
    explicit WidgetLocalDesignerPrompts(QWidget* host) : host_(host) {}

    void Message(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    bool RunPaperWizard(DPaper& paper) override;
    bool RunLabelEditor(const QString& root, const QString& labelPath, const QString& presetName,
                        LibraryLabelPlace& place) override;
    bool AskName(QString& name) override;
    int RunCategoryManager(const QString& root) override;
    void ShowText(const QString& text) override;
    QString ChooseLabelFile() override;
    QStringList ChoosePictureFiles() override;
    bool RunPrintWizard(UIBaseCanvas& canvas, const QString& name) override;
    void ShowPreview(int32_t id, const PreviewRequest& request) override;
    void RunSetup(const QString& iniPath) override;
    void RunAbout() override;
    bool AskSearchText(QString& text) override;
    uint32_t TrackMenu(const LocalMenu& menu, Point screenPoint) override;

protected:
    // Lets subclasses parent their own dialogs to the same host window.
    QWidget* Host() const { return host_; }

private:
    QWidget* host_;
};

}  // namespace morvak
