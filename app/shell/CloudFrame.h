#pragma once
// What the cloud label store needs of the main frame: its window (owner of the busy dialogs and
// receiver of the upload's answer), status-bar pane 1, and opening a fetched label. The main
// frame takes this on; the answer of an upload arrives as UM_CLOUD_UPLOAD_REPLY.

#include <QString>
#include <QWidget>
#include <cstdint>

#include "data/dialogs/ServiceWindow.h"

namespace morvak::cloud {

class CloudFrame : public ServiceReplyReceiver {
public:
    static constexpr int32_t kCloudPane = 1;

    virtual ~CloudFrame() = default;

    virtual QWidget* CloudWindow() = 0;
    virtual void SetStatusText(int32_t pane, const QString& text) = 0;
    // Opens the label file as a document; false when it could not be read.
    virtual bool OpenFetchedLabel(const QString& path) = 0;

    // The upload's answer: after the reply check, "[hh:mm:ss] 标签上传到云端成功！" (local time) in
    // pane 1; every failure is a message and changes nothing else.
    void OnUploadResult(const morvak::HttpPostData& reply);
    void OnServiceMessage(uint32_t message, morvak::HttpPostData* reply) override;
};

}  // namespace morvak::cloud
