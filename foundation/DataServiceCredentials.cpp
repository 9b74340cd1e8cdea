#include "foundation/DataServiceCredentials.h"

#include "foundation/Md5.h"

#include <ctime>
#include <utility>

namespace morvak {

namespace {

constexpr size_t kNonceLength = 10;
const char kFormHeader[] = "Content-Type: application/x-www-form-urlencoded";

using TextFields = std::vector<std::pair<const char*, QString>>;

// The texts as multipart fields in UTF-8; false when one holds an unpaired surrogate.
bool ToMultipartFields(const TextFields& texts, std::vector<MultipartField>& fields)
{
    for (const auto& [name, value] : texts) {
        if (HasUnpairedSurrogate(value)) return false;
        fields.push_back({name, value.toStdString()});
    }
    return true;
}

QString TransportMessage(int32_t code)
{
    switch (code) {
    case kHttpPostOpenFailed: return QStringLiteral("HttpPost失败：InternetOpen失败！");
    case kHttpPostConnectFailed: return QStringLiteral("HttpPost失败：InternetConnect失败！");
    case kHttpPostRequestFailed: return QStringLiteral("HttpPost失败：HttpOpenRequest失败！");
    case kHttpPostHeaderFailed:
    case kHttpPostLengthFailed: return QStringLiteral("HttpPost失败：HttpAddRequestHeaders失败！");
    case kHttpPostSendFailed: return QStringLiteral("HttpPost失败：发送数据失败！");
    default: return QStringLiteral("HttpPost失败：请求出错！");
    }
}

}  // namespace

bool DataServiceCredentials::SignedUrl(const std::string& endpoint, const std::string& method,
                                       const std::vector<uint8_t>& body, QString& target) const
{
    std::string nonce;
    if (!RandomAlphanumeric(kNonceLength, nonce)) return false;
    const std::string timestamp = std::to_string(static_cast<int64_t>(std::time(nullptr)));
    const std::string signedText = signingSecret + "access_token" + signingToken + "method" + method + "nonce" + nonce +
                                "timestamp" + timestamp;
    Md5 md5;
    md5.Update(signedText.data(), signedText.size());
    md5.Update(body.data(), body.size());
    md5.Update(signingSecret.data(), signingSecret.size());
    const std::string url = endpoint + "?access_token=" + queryToken + "&method=" + method + "&nonce=" + nonce +
                            "&timestamp=" + timestamp + "&signature=" + md5.HexDigest();
    target = QString::fromStdString(url);
    return true;
}

int32_t DataServiceCredentials::Post(const QString& target, const std::string& header,
                                     const std::vector<uint8_t>& body, std::vector<uint8_t>& reply)
{
    const int32_t result = HttpPostRequest(server, target, header, body.data(), body.size(), reply);
    if (result == kHttpPostOk)
        lastError.clear();
    else
        lastError = TransportMessage(result);
    return result;
}

int32_t DataServiceCredentials::GetDataFields(std::vector<uint8_t>& reply)
{
    return PostForm("GetDataFields", {}, reply);
}

int32_t DataServiceCredentials::GetServiceList(std::vector<uint8_t>& reply)
{
    return PostForm("GetServiceList", {}, reply);
}

int32_t DataServiceCredentials::GetFuncs(std::vector<uint8_t>& reply)
{
    return PostForm("GetFuncs", {}, reply);
}

int32_t DataServiceCredentials::GetFlows(const QString& owner, std::vector<uint8_t>& reply)
{
    return PostForm("GetFlows", {{"FOwner", owner}}, reply);
}

int32_t DataServiceCredentials::SaveFlow(const QString& owner, const FlowFactor& factor, std::vector<uint8_t>& reply)
{
    return PostForm("SaveFlow",
                    {{"FID", factor.id},
                     {"FName", factor.name},
                     {"FPrefix", factor.prefix},
                     {"FDateFormat", factor.dateFormat},
                     {"FDateOffset", factor.dateOffset},
                     {"FDateOffsetType", factor.dateOffsetType},
                     {"FInfix", factor.infix},
                     {"FIndex", factor.index},
                     {"FIndexMin", factor.indexMin},
                     {"FIndexMax", factor.indexMax},
                     {"FIndexStep", factor.indexStep},
                     {"FIndexLength", factor.indexLength},
                     {"FIndexType", factor.indexType},
                     {"FSuffix", factor.suffix},
                     {"FOwner", owner}},
                    reply);
}

int32_t DataServiceCredentials::DeleteFlow(const QString& owner, const QString& id, std::vector<uint8_t>& reply)
{
    return PostForm("DeleteFlow", {{"FID", id}, {"FOwner", owner}}, reply);
}

int32_t DataServiceCredentials::DeleteFunc(const QString& id, std::vector<uint8_t>& reply)
{
    return PostForm("DeleteFunc", {{"FID", id}}, reply);
}

int32_t DataServiceCredentials::AddFunc(const QString& name, const QString& note, const QString& detail,
                                        std::vector<uint8_t>& reply)
{
    std::vector<MultipartField> fields;
    if (!ToMultipartFields({{"FName", name}, {"FNote", note}, {"FDetail", detail}}, fields)) return RefuseText();
    return PostMultipart("AddFunc", fields, nullptr, reply);
}

int32_t DataServiceCredentials::UpdateFunc(const QString& id, const QString& name, const QString& note,
                                           const QString& detail, std::vector<uint8_t>& reply)
{
    std::vector<MultipartField> fields;
    if (!ToMultipartFields({{"FID", id}, {"FName", name}, {"FNote", note}, {"FDetail", detail}}, fields))
        return RefuseText();
    return PostMultipart("UpdateFunc", fields, nullptr, reply);
}

int32_t DataServiceCredentials::PrintLabel(const QString& owner, const QString& labelId, int32_t printCount,
                                           const QString& primaryKey, bool uniqueKey,
                                           const std::string& flowDataSource, const PrintData& printData,
                                           std::string& replyData)
{
    std::vector<MultipartField> fields;
    if (!ToMultipartFields({{"FLabelID", labelId},
                            {"FPrintCount", QString::number(printCount)},
                            {"FPrintMode", QStringLiteral("0")},
                            {"FOwner", owner},
                            {"FPrimaryKey", primaryKey},
                            {"FUniqueKey", uniqueKey ? QStringLiteral("1") : QStringLiteral("0")}},
                           fields))
        return RefuseText();
    if (!flowDataSource.empty()) fields.push_back({"FFlowDataSource", flowDataSource});
    return PostPrint("PrintLabel", fields, printData, replyData);
}

int32_t DataServiceCredentials::PrintToService(const QString& owner, const QString& labelId, const QString& serviceId,
                                               const QString& printerName, int32_t printCount,
                                               const PrintData& printData, std::string& replyData)
{
    std::vector<MultipartField> fields;
    if (!ToMultipartFields({{"FLabelID", labelId},
                            {"FServiceID", serviceId},
                            {"FPrinterName", printerName},
                            {"FPrintCount", QString::number(printCount)},
                            {"FOwner", owner},
                            {"FPrintDefault", QStringLiteral("1")},
                            {"FUniqueKey", QStringLiteral("0")}},
                           fields))
        return RefuseText();
    return PostPrint("PrintToService", fields, printData, replyData);
}

int32_t DataServiceCredentials::PostForm(const char* method, const std::vector<FormField>& fields,
                                         std::vector<uint8_t>& reply)
{
    std::string text;
    if (!BuildFormBody(fields, text)) return RefuseText();
    return PostSigned(method, kFormHeader, std::vector<uint8_t>(text.begin(), text.end()), reply);
}

int32_t DataServiceCredentials::PostMultipart(const char* method, const std::vector<MultipartField>& fields,
                                              const PrintData* printData, std::vector<uint8_t>& reply)
{
    const MultipartFile file = printData ? MultipartFile{printData->bytes, printData->length} : MultipartFile{};
    std::string boundary;
    std::vector<uint8_t> body;
    if (!BuildMultipartBody(fields, printData ? &file : nullptr, boundary, body)) {
        lastError = TransportMessage(kHttpPostOpenFailed);
        return kHttpPostOpenFailed;
    }
    return PostSigned(method, "Content-Type: multipart/form-data; boundary=" + boundary, body, reply);
}

int32_t DataServiceCredentials::PostPrint(const char* method, const std::vector<MultipartField>& fields,
                                          const PrintData& printData, std::string& replyData)
{
    std::vector<uint8_t> reply;
    const int32_t sent = PostMultipart(method, fields, &printData, reply);
    if (sent != kHttpPostOk) return sent;
    return ReadPrintReply(reply, replyData, lastError);
}

int32_t DataServiceCredentials::PostSigned(const char* method, const std::string& header,
                                           const std::vector<uint8_t>& body, std::vector<uint8_t>& reply)
{
    QString target;
    if (!SignedUrl(endpointPath, method, body, target)) {
        lastError = TransportMessage(kHttpPostOpenFailed);
        return kHttpPostOpenFailed;
    }
    return Post(target, header, body, reply);
}

int32_t DataServiceCredentials::RefuseText()
{
    lastError = QStringLiteral("请求失败：文本中含有无效的字符！");
    return kRequestTextInvalid;
}

}  // namespace morvak
