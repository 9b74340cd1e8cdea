#include "foundation/DataService.h"

namespace morvak {

DataService& DataService::Instance()
{
    static DataService service;
    return service;
}

int32_t DataService::Call(RequestKind kind, const Request& request, QString& message)
{
    const bool print = kind == RequestKind::Print;
    std::lock_guard<std::mutex> guard(lock_);
    if (!credentials_) {
        lastMessage_ = print ? QStringLiteral("打印失败：请先登录！") : QStringLiteral("请先登录！");
        message = lastMessage_;
        return -1;
    }
    lastResult_ = request(*credentials_, owner_);
    if (lastResult_ == 0)
        lastMessage_.clear();
    else if (print || lastResult_ == kRequestTextInvalid)
        lastMessage_ = credentials_->lastError;
    else
        lastMessage_ = QStringLiteral("网络异常");
    message = lastMessage_;
    return lastResult_;
}

int32_t DataService::GetDataFields(std::vector<uint8_t>& reply, QString& message)
{
    return Call(RequestKind::Data, [&](DataServiceCredentials& c, const QString&) { return c.GetDataFields(reply); },
                message);
}

int32_t DataService::GetServiceList(std::vector<uint8_t>& reply, QString& message)
{
    return Call(RequestKind::Data, [&](DataServiceCredentials& c, const QString&) { return c.GetServiceList(reply); },
                message);
}

int32_t DataService::GetFuncs(std::vector<uint8_t>& reply, QString& message)
{
    return Call(RequestKind::Data, [&](DataServiceCredentials& c, const QString&) { return c.GetFuncs(reply); },
                message);
}

int32_t DataService::PrintToService(const QString& labelId, const QString& serviceId, const QString& printerName,
                                    int32_t printCount, const PrintData& printData, std::string& replyData,
                                    QString& message)
{
    return Call(
        RequestKind::Print,
        [&](DataServiceCredentials& c, const QString& owner) {
            return c.PrintToService(owner, labelId, serviceId, printerName, printCount, printData, replyData);
        },
        message);
}

void DataService::SetCredentials(std::unique_ptr<DataServiceCredentials> credentials)
{
    std::lock_guard<std::mutex> guard(lock_);
    credentials_ = std::move(credentials);
}

void DataService::ReleaseCredentials()
{
    SetCredentials(nullptr);
}

void DataService::SetOwner(const QString& owner)
{
    std::lock_guard<std::mutex> guard(lock_);
    owner_ = owner;
}

int32_t DataService::LastResult()
{
    std::lock_guard<std::mutex> guard(lock_);
    return lastResult_;
}

QString DataService::LastMessage()
{
    std::lock_guard<std::mutex> guard(lock_);
    return lastMessage_;
}

}  // namespace morvak
