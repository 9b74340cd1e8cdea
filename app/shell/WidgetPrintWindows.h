#pragma once
// The label document's print windows as the designer opens them: the preview-and-print window,
// and the quick-entry plug-in through the application.

#include "app/shell/PrintWindows.h"

namespace morvak {

class CQDKClientApp;

class WidgetPrintWindows : public PrintWindows {
public:
    explicit WidgetPrintWindows(CQDKClientApp& app) : app_(app) {}

    void RunPreview(int32_t mode, const PrintRequest& request) override;
    bool RunPrintWizard(UIBaseCanvas& canvas, const PrintWizardArgs& args) override;
    int32_t QuickEntry(int32_t window, const QString& labelPath, const QString& labelName,
                       const QString& fieldsJson) override;

private:
    CQDKClientApp& app_;
};

}  // namespace morvak
