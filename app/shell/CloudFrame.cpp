/*
 * Handles the upload's answer on the main frame: OnServiceMessage routes UM_CLOUD_UPLOAD_REPLY
 * with a reply to OnUploadResult and ignores any other message or a null reply.
 */
#include "app/shell/CloudFrame.h"

#include <QTime>

#include "app/shell/CloudReply.h"
#include "app/shell/CloudRequest.h"
#include "ui/UserFeedback.h"

namespace morvak::cloud {

void CloudFrame::OnUploadResult(const morvak::HttpPostData& reply)
{
    // A std::exception thrown while reading the JSON becomes the kReadException message rather
    // than leaving the handler.
    try {
        Json::Value root;
        if (!CheckCloudReply(reply.bytes, kUploadPrefix, root, CloudWindow())) return;
        SetStatusText(kCloudPane, QTime::currentTime().toString(QStringLiteral("[HH:mm:ss] ")) +
                                      QStringLiteral("标签上传到云端成功！"));
    } catch (const std::exception&) {
        UserFeedback::Current().message(kReadException, CloudWindow());
    }
}

void CloudFrame::OnServiceMessage(uint32_t message, morvak::HttpPostData* reply)
{
    if (message == UM_CLOUD_UPLOAD_REPLY && reply) OnUploadResult(*reply);
}

}  // namespace morvak::cloud
