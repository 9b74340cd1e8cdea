/*
 * Wraps the online serial-number factor requests as busy-dialog tasks. Each passes
 * RunServiceRequestSteps the owner window, the message to report success with, how that message is
 * delivered, the reply record and the failure text. It also passes a lambda that makes the single
 * credentials call. Saving first copies the FlowNO fields into a FlowFactor.
 */
#include "data/dialogs/FlowServiceTasks.h"

#include "data/dialogs/ServiceRequestSteps.h"

namespace morvak {

int LoadFlowsTask(const ServiceWindow& owner)
{
    // The reply lives on this task's stack, so the completion must be Send: the owner reads it
    // before the task returns and the record goes away.
    HttpPostData reply;
    return RunServiceRequestSteps(
        {owner, WM_FLOW_LIST_REPLY, ServiceCompletion::Send, &reply, QStringLiteral("加载流水因子列表失败：网络异常！")},
        [&reply](DataServiceCredentials& c, const QString& ownerText) { return c.GetFlows(ownerText, reply.bytes); });
}

int DeleteFlowTask(FlowPostParams& block)
{
    return RunServiceRequestSteps(
        {block.owner, WM_FLOW_CHANGED, ServiceCompletion::Post, &block.reply,
         QStringLiteral("删除流水因子失败：网络异常！")},
        [&block](DataServiceCredentials& c, const QString& ownerText) {
            return c.DeleteFlow(ownerText, block.flow.FID, block.reply.bytes);
        });
}

int SaveFlowTask(FlowPostParams& block)
{
    // The factor is built before the request, so the reference captured by the lambda stays valid
    // for the whole run.
    const FlowFactor factor = ServiceFactorOf(block.flow);
    return RunServiceRequestSteps(
        {block.owner, WM_FLOW_CHANGED, ServiceCompletion::Post, &block.reply, QStringLiteral("保存失败：网络异常！")},
        [&block, &factor](DataServiceCredentials& c, const QString& ownerText) {
            return c.SaveFlow(ownerText, factor, block.reply.bytes);
        });
}

FlowFactor ServiceFactorOf(const FlowNO& flow)
{
    FlowFactor factor;
    factor.id = flow.FID;
    factor.name = flow.FName;
    factor.prefix = flow.FPrefix;
    factor.dateFormat = flow.FDateFormat;
    factor.dateOffset = flow.FDateOffset;
    factor.dateOffsetType = flow.FDateOffsetType;
    factor.infix = flow.FInfix;
    factor.index = flow.FIndex;
    factor.indexMin = flow.FIndexMin;
    factor.indexMax = flow.FIndexMax;
    factor.indexStep = flow.FIndexStep;
    factor.indexLength = flow.FIndexLength;
    factor.indexType = flow.FIndexType;
    factor.suffix = flow.FSuffix;
    return factor;
}

}  // namespace morvak
