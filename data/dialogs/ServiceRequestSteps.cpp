/*
 * Runs one data-service request for a background task and routes the outcome: a failure code shows
 * the service's message, success sends or posts the task's message to its owner, and any exception
 * shows the failure text.
 */
#include "data/dialogs/ServiceRequestSteps.h"

#include "ui/UserFeedback.h"

namespace morvak {

int RunServiceRequestSteps(const ServiceTaskSteps& task, const DataService::Request& request)
{
    try {
        QString message;
        const int32_t result = DataService::Instance().Call(DataService::RequestKind::Data, request, message);
        if (task.reply) task.reply->result = result;
        if (result != 0)
            UserFeedback::Current().message(message);
        else if (task.completion == ServiceCompletion::Send)
            task.owner.Send(task.message, task.reply);
        else
            task.owner.Post(task.message);
    } catch (...) {
        UserFeedback::Current().message(task.failureText);
    }
    // The return value carries no outcome; the reply record and the owner's message carry it.
    return 0;
}

}  // namespace morvak
