#pragma once
// "图片向导": binds a picture to a data field, turns it, marks it not printed and loads a new
// picture, which the editor owns (and draws) until the opener takes it.
//
//   CImageEditor editor(host);
//   editor.localStore = 1; editor.dataFields = &fields; editor.dataSource = image.dataSource; ...
//   if (editor.exec() == QDialog::Accepted && editor.newPicture) image.SetPicture(std::move(editor.newPicture));

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

#include "data/DataField.h"
#include "designer/editors/WizardBase.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace morvak {

class RotationGroup;

class CImageEditor : public WizardBase {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13261;
    static constexpr int kDataSourceCheckId = 13220;
    static constexpr int kDataSourceId = 13222;
    static constexpr int kPickerId = 14046;
    static constexpr int kNotPrintedId = 13210;
    static constexpr int kNewPictureId = 13257;

    explicit CImageEditor(QWidget* parent);

    int localStore = 1;
    const DataFieldList* dataFields = nullptr;  // not owned
    QString dataSource;  // empty: not bound
    int32_t angle = 0;
    bool notPrinted = false;
    std::unique_ptr<QImage> newPicture;  // the picture chosen last; null when none was

    // Loads the picture file; when it is no picture, or the label would be too large with it
    // (PictureFits), tells the user and keeps the former choice.
    bool LoadPicture(const QString& path);

protected:
    void OnInitDialog() override;
    bool OnOK() override;
    void paintEvent(QPaintEvent* event) override;
    // The picture file the user chooses; empty when cancelled.
    virtual QString ChoosePictureFile();

private:
    void EnableDataSource();
    void OnPick();

    QCheckBox* bound_;
    QLineEdit* dataSourceBox_;
    QPushButton* picker_;
    RotationGroup* rotation_;
    QCheckBox* notPrinted_;
};

}  // namespace morvak
