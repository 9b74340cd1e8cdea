#pragma once
// The credentials of a signed-in data-service user and the requests made with them. Every
// request is signed (MD5 over the secret, the query values and the body) and POSTed to the
// endpoint path on the server; its result is 0, a code of HttpPostRequest, -508 for a text with
// an unpaired surrogate, or for the print requests the codes of ReadPrintReply.
// The signing token and secret never appear in a message.

#include "foundation/DataServiceRequests.h"
#include "foundation/HttpClient.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace morvak {

// One serial-number factor as the service keeps it.
struct FlowFactor {
    QString id;
    QString name;
    QString prefix;
    QString dateFormat;  // a FormatTime pattern
    int32_t dateOffset = 0;
    int32_t dateOffsetType = 0;
    QString infix;
    int32_t index = 0;
    int32_t indexMin = 0;
    int32_t indexMax = 0;
    int32_t indexStep = 0;
    int32_t indexLength = 0;
    int32_t indexType = 0;
    QString suffix;
};

// Print data sent as the file part of a print request.
struct PrintData {
    const uint8_t* bytes = nullptr;
    size_t length = 0;
};

struct DataServiceCredentials {
    std::string signingToken;   // the access token as it enters the signature
    std::string signingSecret;  // never sent
    std::string endpointPath;   // the path every request targets
    std::string queryToken;     // the access token as written into the query
    QString lastError;          // message of the last failed request or of the last print reply
    HttpEndpoint server;        // the configured server address, port and time-outs

    // endpointPath?access_token=..&method=..&nonce=..&timestamp=..&signature=.. for this body.
    // False only when no random nonce can be drawn.
    bool SignedUrl(const std::string& endpoint, const std::string& method, const std::vector<uint8_t>& body,
                   QString& target) const;
    // HttpPostRequest to the server; the message of a failure becomes the last error.
    int32_t Post(const QString& target, const std::string& header, const std::vector<uint8_t>& body,
                 std::vector<uint8_t>& reply);

    int32_t GetDataFields(std::vector<uint8_t>& reply);
    int32_t GetServiceList(std::vector<uint8_t>& reply);
    int32_t GetFuncs(std::vector<uint8_t>& reply);
    int32_t GetFlows(const QString& owner, std::vector<uint8_t>& reply);
    int32_t SaveFlow(const QString& owner, const FlowFactor& factor, std::vector<uint8_t>& reply);
    int32_t DeleteFlow(const QString& owner, const QString& id, std::vector<uint8_t>& reply);
    int32_t DeleteFunc(const QString& id, std::vector<uint8_t>& reply);
    int32_t AddFunc(const QString& name, const QString& note, const QString& detail, std::vector<uint8_t>& reply);
    int32_t UpdateFunc(const QString& id, const QString& name, const QString& note, const QString& detail,
                       std::vector<uint8_t>& reply);
    // flowDataSource: UTF-8 text, sent only when not empty. replyData receives the reply's "data".
    int32_t PrintLabel(const QString& owner, const QString& labelId, int32_t printCount, const QString& primaryKey,
                       bool uniqueKey, const std::string& flowDataSource, const PrintData& printData,
                       std::string& replyData);
    int32_t PrintToService(const QString& owner, const QString& labelId, const QString& serviceId,
                           const QString& printerName, int32_t printCount, const PrintData& printData,
                           std::string& replyData);

private:
    int32_t PostForm(const char* method, const std::vector<FormField>& fields, std::vector<uint8_t>& reply);
    int32_t PostMultipart(const char* method, const std::vector<MultipartField>& fields, const PrintData* printData,
                          std::vector<uint8_t>& reply);
    int32_t PostPrint(const char* method, const std::vector<MultipartField>& fields, const PrintData& printData,
                      std::string& replyData);
    int32_t PostSigned(const char* method, const std::string& header, const std::vector<uint8_t>& body,
                       std::vector<uint8_t>& reply);
    int32_t RefuseText();
};

}  // namespace morvak
