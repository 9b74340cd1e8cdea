#pragma once
// The port page ("端口"): ports driven directly (LPT, COM, USB, NETWORK, NARVO) as targets. Its
// list starts empty; a row shows the section name, its kind, its state and its note.

#include "printing/jobs/dialogs/CPrintSettingPage.h"

namespace morvak {

class MarkedList;

class CPrintSettingPort : public CPrintSettingPage {
    Q_OBJECT
public:
    static constexpr int kListId = 13241;

    // restricted: adding a port leaves out TCP/IP.
    CPrintSettingPort(const QString& currentTarget, bool restricted, QWidget* parent = nullptr);

    MarkedList* List() const { return list_; }
    const QString& CurrentTarget() const { return currentTarget_; }
    bool Restricted() const { return restricted_; }

    // The marked row's section with the kind of its kind column; "请选中一个端口！" when no row
    // is marked.
    bool SetDefaultPort(QString& target) override;

private:
    QString currentTarget_;
    bool restricted_;
    MarkedList* list_;
};

}  // namespace morvak
