/*
 * Worker functions run with a void pointer to a request record. Each posts to one .ashx path, then
 * either sends a private message with a reply record living on its own stack to the asking window,
 * or shows a message itself. The fetch worker writes the label file first and sends only its path.
 * Every worker returns 0.
 */
#include "app/shell/CloudWorkers.h"

#include <QSaveFile>
#include <algorithm>

#include "app/shell/CloudBodies.h"
#include "app/shell/CloudRequest.h"
#include "foundation/DisplayText.h"
#include "platform/SaveFileCommit.h"
#include "ui/UserFeedback.h"

namespace morvak::cloud {

namespace {

const QString kServerError = QStringLiteral("操作失败：服务器内部错误！");
// 64 << 20 is 67108864 bytes, 64 MiB.
constexpr int64_t kMaxLabelBytes = int64_t{64} << 20;

enum class Exchange { Ok, OtherStatus, NetworkFailure };

Exchange Post(const HttpEndpoint& endpoint, const char* path, const std::string& header, const uint8_t* body,
              size_t length, std::vector<uint8_t>& reply, long* replyStatus = nullptr)
{
    long status = 0;
    const int32_t result =
        HttpPostRequest(endpoint, QString::fromLatin1(path), header, body, length, reply, &status);
    if (replyStatus) *replyStatus = status;
    if (result == kHttpPostOk) return Exchange::Ok;
    // Only a status failure with a nonzero status counts as a server answer; every other failure,
    // including status 0, is a network failure.
    return result == kHttpPostStatusFailed && status != 0 ? Exchange::OtherStatus : Exchange::NetworkFailure;
}

Exchange PostForm(const CloudRequest& request, const char* path, std::vector<uint8_t>& reply,
                  long* status = nullptr)
{
    return Post(request.endpoint, path, kFormHeader, reinterpret_cast<const uint8_t*>(request.form.data()),
                request.form.size(), reply, status);
}

// "HTTP <status>" and the start of the body when it is text, cleaned; never the whole body.
QString OtherStatusText(long status, const std::vector<uint8_t>& body)
{
    const QString text = DisplayTextOfBytes(body.data(), body.size(), kShownOutsideChars).trimmed();
    const QString head = QStringLiteral("HTTP %1").arg(status);
    // A 500 with an empty body gives "HTTP 500".
    return text.isEmpty() ? head : head + QLatin1Char(' ') + text;
}

void Show(const QString& text)
{
    UserFeedback::Current().message(text);
}

// List, delete and upload: the answer goes to the window.
int HandOver(Exchange exchange, morvak::HttpPostData& record, const ServiceWindow& window, uint32_t message,
             const QString& networkFailure)
{
    switch (exchange) {
    // The record's address is sent, so the window must finish with it before this worker returns.
    case Exchange::Ok: window.Send(message, &record); break;
    case Exchange::OtherStatus: Show(kServerError); break;
    case Exchange::NetworkFailure: Show(networkFailure); break;
    }
    return 0;
}

bool WriteFetchedFile(const QString& path, const std::vector<uint8_t>& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A short write cancels, so the target file is never left partly written.
    if (file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return CommitSaveFile(file);
}

}  // namespace

int ListCloudLabelsWorker(void* request)
{
    const auto& r = *static_cast<const CloudRequest*>(request);
    morvak::HttpPostData record;
    const Exchange exchange = PostForm(r, "/GetStorageInfo.ashx", record.bytes);
    return HandOver(exchange, record, r.window, UM_CLOUD_LIST_REPLY, QStringLiteral("获取云端标签列表失败：网络故障！"));
}

int RemoveCloudLabelWorker(void* request)
{
    const auto& r = *static_cast<const CloudRequest*>(request);
    morvak::HttpPostData record;
    const Exchange exchange = PostForm(r, "/RemoveLabel.ashx", record.bytes);
    return HandOver(exchange, record, r.window, UM_CLOUD_DELETE_REPLY, QStringLiteral("操作失败：网络故障！"));
}

int UploadLabelWorker(void* data)
{
    const auto& d = *static_cast<const HttpPostData*>(data);
    morvak::HttpPostData record;
    // The upload uses its own multipart header rather than kFormHeader.
    const Exchange exchange = Post(d.endpoint, "/SaveLabel.ashx", d.header, d.body.data(), d.body.size(), record.bytes);
    return HandOver(exchange, record, d.owner, UM_CLOUD_UPLOAD_REPLY, QStringLiteral("操作失败：网络故障！"));
}

int FetchCloudLabelWorker(void* request)
{
    // Works on a copy so the endpoint changes below leave the caller's record as it was.
    CloudRequest r = *static_cast<const CloudRequest*>(request);
    r.endpoint.readAnyStatus = true;
    // Raises the reply limit to at least 64 MiB and keeps a larger configured limit.
    r.endpoint.maxReplyBytes = std::max(r.endpoint.maxReplyBytes, kMaxLabelBytes);
    morvak::HttpPostData record;
    long status = 0;
    switch (PostForm(r, "/GetLabelFile.ashx", record.bytes, &status)) {
    case Exchange::Ok:
        if (!WriteFetchedFile(r.filePath, record.bytes)) {
            Show(QStringLiteral("获取标签文件失败：创建缓存文件出错！"));
            break;
        }
        // The bytes are already in the file, so only the path travels in the message.
        record.bytes.clear();
        record.text = r.filePath;
        r.window.Send(UM_CLOUD_FILE_READY, &record);
        break;
    case Exchange::OtherStatus:
        Show(QStringLiteral("获取标签文件失败：") + OtherStatusText(status, record.bytes));
        break;
    case Exchange::NetworkFailure: Show(QStringLiteral("获取标签文件失败：网络故障！")); break;
    }
    return 0;
}

}  // namespace morvak::cloud
