#pragma once
// The printer page ("打印机"): the system printers as targets of kind LOCAL, one row each with
// "启用" for the current target. "刷新列表" asks for the printers again, "打印机属性" opens the
// printer's own settings, "打印参数" edits how the system prints to it.

#include "printing/jobs/dialogs/CPrintSettingPage.h"

namespace morvak {

class MarkedList;

class CPrintSettingDevice : public CPrintSettingPage {
    Q_OBJECT
public:
    static constexpr int kListId = 13012;
    static constexpr int kRefreshId = 13015;
    static constexpr int kPropertiesId = 13013;
    static constexpr int kOptionsId = 15270;

    CPrintSettingDevice(const PrintTargetSettings& settings, const QString& currentTarget, QWidget* parent = nullptr);

    MarkedList* List() const { return list_; }
    const QString& CurrentTarget() const { return currentTarget_; }

    // The marked row's printer; "请选中一个打印机" when no row is marked.
    bool SetDefaultPort(QString& target) override;

    // Lists the printers again.
    void Fill();
    void OnProperties();
    void OnOptions();

private:
    // The marked row's printer; empty, after telling the user, when no row is marked.
    QString MarkedPrinter();

    QString currentTarget_;
    MarkedList* list_;
};

}  // namespace morvak
