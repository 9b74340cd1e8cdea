/*
 * Keeps one QAction per command id, created on first request, and routes each trigger through
 * Execute, which runs the registered handler unless the action is disabled; UpdateAll lets each
 * update rule set its action's state.
 */
#include "app/shell/CommandTable.h"

namespace morvak {

QAction* CommandTable::Action(int32_t id)
{
    auto found = actions_.find(id);
    if (found != actions_.end()) return found->second;
    auto* action = new QAction(this);
    action->setData(id);
    action->setObjectName(QString::number(id));
    // Triggering goes through Execute, so the enabled check and a missing handler are handled in
    // one place.
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    actions_.emplace(id, action);
    return action;
}

QAction* CommandTable::Find(int32_t id) const
{
    auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

std::vector<int32_t> CommandTable::Ids() const
{
    std::vector<int32_t> ids;
    ids.reserve(actions_.size());
    for (const auto& [id, action] : actions_) ids.push_back(id);
    return ids;
}

void CommandTable::SetHandler(int32_t id, Handler handler)
{
    if (handler) handlers_[id] = std::move(handler);
    else handlers_.erase(id);
}

void CommandTable::SetUpdateRule(int32_t id, UpdateRule rule)
{
    if (rule) rules_[id] = std::move(rule);
    else rules_.erase(id);
}

bool CommandTable::Execute(int32_t id)
{
    auto handler = handlers_.find(id);
    if (handler == handlers_.end()) return false;
    // An id with a handler but no action yet still runs.
    if (QAction* action = Find(id); action && !action->isEnabled()) return false;
    // A copy: the handler may replace itself.
    const Handler run = handler->second;
    run();
    return true;
}

void CommandTable::UpdateAll()
{
    // Action, not Find: a rule for an id nobody asked for yet creates its action here.
    for (auto& [id, rule] : rules_) rule(*Action(id));
}

}  // namespace morvak
