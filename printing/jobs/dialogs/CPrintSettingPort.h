#pragma once
// The port page ("端口"): the ports driven directly as targets: LPT1–3 and COM1–4 always, and the
// USB, NETWORK and NARVO sections of the settings. A row shows the section name, its kind, its
// state ("启用" for the current target) and its note. "添加端口", "删除端口" and "配置端口" change
// the settings at once and list them again.

#include "printing/jobs/dialogs/CPrintSettingPage.h"

namespace morvak {

class MarkedList;

class CPrintSettingPort : public CPrintSettingPage {
    Q_OBJECT
public:
    static constexpr int kListId = 13241;
    static constexpr int kAddId = 13242;
    static constexpr int kDeleteId = 13243;
    static constexpr int kConfigureId = 13244;

    // restricted: adding a port leaves out TCP/IP.
    CPrintSettingPort(const PrintTargetSettings& settings, const QString& currentTarget, bool restricted,
                      QWidget* parent = nullptr);

    MarkedList* List() const { return list_; }
    const QString& CurrentTarget() const { return currentTarget_; }
    bool Restricted() const { return restricted_; }

    // The marked row's section with the kind of its kind column; "请选中一个端口！" when no row
    // is marked.
    bool SetDefaultPort(QString& target) override;

    // Lists the targets again from the settings.
    void Fill();
    void OnAdd();
    void OnDelete();
    void OnConfigure();

private:
    void AddTarget(const QString& name, const QString& kind, const QString& note, Qt::CaseSensitivity match);
    // Runs the editor of the kind on the section; true when it wrote.
    bool RunEditor(const QString& kind, const QString& section);

    QString currentTarget_;
    bool restricted_;
    MarkedList* list_;
};

}  // namespace morvak
