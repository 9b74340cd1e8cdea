/*
 * Wraps the script-function requests of the online store as busy-dialog tasks, and reads their
 * replies. Every task delivers by Send, so the owner handles the reply record before the task
 * returns. That is why the list task can keep its reply on its own stack. ReadFuncReply turns a
 * reply into JSON and reports any failure at the given widget.
 */
#include "data/dialogs/FuncServiceTasks.h"

#include <json/value.h>

#include "data/DataServiceReplies.h"
#include "data/dialogs/ServiceRequestSteps.h"
#include "ui/UserFeedback.h"

namespace morvak {

int LoadFuncsTask(const ServiceWindow& owner)
{
    HttpPostData reply;
    return RunServiceRequestSteps(
        {owner, WM_FUNC_LIST_REPLY, ServiceCompletion::Send, &reply, QStringLiteral("加载函数列表失败：网络异常！")},
        [&reply](DataServiceCredentials& c, const QString&) { return c.GetFuncs(reply.bytes); });
}

int DeleteFuncTask(FuncPostParams& block)
{
    // block.item must be set, because it is dereferenced before the request starts.
    const FuncInfo& func = *block.item;
    return RunServiceRequestSteps(
        {block.owner, WM_FUNC_DELETE_REPLY, ServiceCompletion::Send, &block.reply,
         QStringLiteral("删除函数出错：网络异常！")},
        [&](DataServiceCredentials& c, const QString&) { return c.DeleteFunc(func.id, block.reply.bytes); });
}

int AddFuncTask(FuncPostParams& block)
{
    const FuncInfo& func = *block.item;
    return RunServiceRequestSteps(
        {block.owner, WM_FUNC_ADD_REPLY, ServiceCompletion::Send, &block.reply,
         QStringLiteral("添加函数出错：网络异常！")},
        [&](DataServiceCredentials& c, const QString&) {
            return c.AddFunc(func.name, func.desc, func.detail, block.reply.bytes);
        });
}

int UpdateFuncTask(FuncPostParams& block)
{
    const FuncInfo& func = *block.item;
    return RunServiceRequestSteps(
        {block.owner, WM_FUNC_UPDATE_REPLY, ServiceCompletion::Send, &block.reply,
         QStringLiteral("修改函数出错：网络异常！")},
        [&](DataServiceCredentials& c, const QString&) {
            return c.UpdateFunc(func.id, func.name, func.desc, func.detail, block.reply.bytes);
        });
}

bool ReadFuncReply(const HttpPostData* reply, const QString& failureText, Json::Value& root, QWidget* parent)
{
    // A null reply returns false without any message.
    if (reply == nullptr) return false;
    QString message;
    // A false result and a throw both end in the single message below, so the caller only needs to
    // check the bool.
    try {
        if (ReadServiceReply(reply->bytes, failureText, root, message)) return true;
    } catch (...) {
        message = QStringLiteral("JSON解析异常！");
    }
    UserFeedback::Current().message(message, parent);
    return false;
}

}  // namespace morvak
