#pragma once
// The window a background data-service task reports to: a bridge to the window's thread and the
// window's handler of the private messages the tasks send (and wait) or post (and go on).

#include <cstdint>

#include "foundation/HttpPostData.h"
#include "ui/bridge/UiBridge.h"

namespace morvak {

// The private messages of the online tasks; a sent message carries the task's reply record.
constexpr uint32_t kUserMessage = 0x400;
constexpr uint32_t WM_DATA_FIELD_REPLY = kUserMessage + 105;  // data fields arrived
constexpr uint32_t WM_FLOW_LIST_REPLY = kUserMessage + 143;   // serial-number factors arrived
constexpr uint32_t WM_FLOW_CHANGED = kUserMessage + 144;      // a factor was saved or deleted
constexpr uint32_t WM_FUNC_LIST_REPLY = kUserMessage + 153;   // script functions arrived
constexpr uint32_t WM_FUNC_ADD_REPLY = kUserMessage + 154;
constexpr uint32_t WM_FUNC_UPDATE_REPLY = kUserMessage + 155;
constexpr uint32_t WM_FUNC_DELETE_REPLY = kUserMessage + 156;

class ServiceReplyReceiver {
public:
    // Runs on the window's thread; reply is null for a posted message.
    virtual void OnServiceMessage(uint32_t message, HttpPostData* reply) = 0;

protected:
    ~ServiceReplyReceiver() = default;
};

struct ServiceWindow {
    UiBridge bridge;  // made for the window on its thread; the window invalidates it when it goes
    ServiceReplyReceiver* receiver = nullptr;

    // Runs the handler on the window's thread and waits for it; false when the window is gone.
    bool Send(uint32_t message, HttpPostData* reply) const
    {
        ServiceReplyReceiver* target = receiver;
        return target && bridge.invokeBlocking([target, message, reply] { target->OnServiceMessage(message, reply); });
    }
    // Queues the message without a reply record.
    bool Post(uint32_t message) const
    {
        ServiceReplyReceiver* target = receiver;
        return target && bridge.post([target, message] { target->OnServiceMessage(message, nullptr); });
    }
};

}  // namespace morvak
