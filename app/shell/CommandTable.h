#pragma once
// The designer's commands by id: one QAction per command id, shared by the menu bar, the toolbars
// and the context menus. The main frame makes the actions; whoever handles a command registers
// its handler and its update rule here by id (the frame's own commands, the document commands).
//
//   table.SetHandler(32800, [&] { if (auto* doc = table.ActiveDocument()) doc->SaveLabel(); });
//   table.SetUpdateRule(32800, [&](QAction& a) { a.setEnabled(table.ActiveDocument() != nullptr); });
//
// Update rules run on UpdateAll (the frame calls it when the active document changes, before a
// menu opens, and on a short idle timer). Main thread only.

#include <QAction>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace morvak {

class CQDKProDoc;

class CommandTable : public QObject {
public:
    using Handler = std::function<void()>;
    using UpdateRule = std::function<void(QAction&)>;

    explicit CommandTable(QObject* parent = nullptr) : QObject(parent) {}

    // The action of the command, made on first use (its data() is the id).
    QAction* Action(int32_t id);
    // Null when no action was made for the id.
    QAction* Find(int32_t id) const;
    // Every id with an action, in ascending order.
    std::vector<int32_t> Ids() const;

    // Replaces the command's handler (empty: none).
    void SetHandler(int32_t id, Handler handler);
    void SetUpdateRule(int32_t id, UpdateRule rule);
    bool HasHandler(int32_t id) const { return handlers_.count(id) != 0; }

    // Runs the command's handler when its action is enabled; false when nothing ran.
    bool Execute(int32_t id);
    // Each update rule on its action.
    void UpdateAll();

    // The label document of the active tab; null without one.
    CQDKProDoc* ActiveDocument() const { return activeDocument_ ? activeDocument_() : nullptr; }
    void SetActiveDocumentSource(std::function<CQDKProDoc*()> source) { activeDocument_ = std::move(source); }

private:
    std::map<int32_t, QAction*> actions_;
    std::map<int32_t, Handler> handlers_;
    std::map<int32_t, UpdateRule> rules_;
    std::function<CQDKProDoc*()> activeDocument_;
};

}  // namespace morvak
