#pragma once
// The one online data-service client of the process. It holds the signed-in user's credentials
// and the owner text and runs every request under one lock, so that at most one is in flight.
// Without credentials every request answers -1 with "请先登录！" and touches no network.

#include "foundation/DataServiceCredentials.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace morvak {

class DataService {
public:
    enum class RequestKind { Data, Print };
    // One request made with the credentials; owner is the service's owner text.
    using Request = std::function<int32_t(DataServiceCredentials& credentials, const QString& owner)>;

    static DataService& Instance();
    virtual ~DataService() = default;
    DataService(const DataService&) = delete;
    DataService& operator=(const DataService&) = delete;

    // Runs the request under the lock and gives its result, with the message to show in message
    // ("请先登录！" or "打印失败：请先登录！" and -1 without credentials; "网络异常" or, for
    // print requests, the credentials' last error after a failure; empty after a success).
    // The request runs under the lock and must not call back into the service.
    int32_t Call(RequestKind kind, const Request& request, QString& message);

    int32_t GetDataFields(std::vector<uint8_t>& reply, QString& message);
    int32_t GetServiceList(std::vector<uint8_t>& reply, QString& message);
    int32_t GetFuncs(std::vector<uint8_t>& reply, QString& message);
    int32_t PrintToService(const QString& labelId, const QString& serviceId, const QString& printerName,
                           int32_t printCount, const PrintData& printData, std::string& replyData, QString& message);

    // Signing in and out: the credentials and owner come from outside this class.
    void SetCredentials(std::unique_ptr<DataServiceCredentials> credentials);
    void ReleaseCredentials();
    void SetOwner(const QString& owner);

    int32_t LastResult();
    QString LastMessage();

private:
    DataService() = default;

    std::mutex lock_;
    std::unique_ptr<DataServiceCredentials> credentials_;
    QString lastMessage_;
    QString owner_;
    int32_t lastResult_ = 0;
};

}  // namespace morvak
