#pragma once
// The printer page ("打印机"): system printers as targets of kind LOCAL. Its list starts empty;
// the rows are the printers, named as their sections.

#include "printing/jobs/dialogs/CPrintSettingPage.h"

namespace morvak {

class MarkedList;

class CPrintSettingDevice : public CPrintSettingPage {
    Q_OBJECT
public:
    static constexpr int kListId = 13012;

    explicit CPrintSettingDevice(const QString& currentTarget, QWidget* parent = nullptr);

    MarkedList* List() const { return list_; }
    const QString& CurrentTarget() const { return currentTarget_; }

    // The marked row's printer; "请选中一个打印机" when no row is marked.
    bool SetDefaultPort(QString& target) override;

private:
    QString currentTarget_;
    MarkedList* list_;
};

}  // namespace morvak
