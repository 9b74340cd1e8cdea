#pragma once
// The steps every online task of the data dialogs takes on its busy dialog's worker thread:
// the request through the data service (its lock, credentials and last message), the result into
// the task's reply record, then either the service's message in a message box or the completion
// message to the owner window. Without credentials the request ends in "请先登录！".
//
//   HttpPostData reply;
//   RunServiceRequestSteps({owner, WM_FLOW_LIST_REPLY, ServiceCompletion::Send, &reply,
//                           "加载流水因子列表失败：网络异常！"},
//                          [&](DataServiceCredentials& c, const QString& o) { return c.GetFlows(o, reply.bytes); });

#include <QString>

#include "data/dialogs/ServiceWindow.h"
#include "foundation/DataService.h"

namespace morvak {

enum class ServiceCompletion {
    Send,  // the handler gets the reply record and runs before the task goes on
    Post,  // the handler gets no record; the task does not wait
};

struct ServiceTaskSteps {
    ServiceWindow owner;
    uint32_t message = 0;  // sent or posted to owner after a success
    ServiceCompletion completion = ServiceCompletion::Post;
    HttpPostData* reply = nullptr;  // receives the result code; may be null
    QString failureText;            // shown when a step throws
};

// Runs the steps; always 0, the busy dialog's task result.
int RunServiceRequestSteps(const ServiceTaskSteps& task, const DataService::Request& request);

}  // namespace morvak
