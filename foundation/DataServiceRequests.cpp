#include "foundation/DataServiceRequests.h"

#include "foundation/JsonParse.h"
#include "foundation/TextConversion.h"

#include <algorithm>
#include <cerrno>
#include <json/value.h>
#include <string_view>
#include <sys/random.h>

namespace morvak {

namespace {

constexpr int kBoundaryDraws = 16;
constexpr size_t kBoundaryRandomChars = 32;

bool FillRandom(uint8_t* bytes, size_t count)
{
    while (count > 0) {
        const ssize_t got = getrandom(bytes, count, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += got;
        count -= static_cast<size_t>(got);
    }
    return true;
}

bool Contains(const std::string& haystack, const std::string& needle)
{
    return haystack.find(needle) != std::string::npos;
}

bool BoundaryOccurs(const std::string& boundary, const std::vector<MultipartField>& fields, const MultipartFile* file)
{
    for (const MultipartField& field : fields) {
        if (Contains(field.value, boundary)) return true;
    }
    if (!file || file->length == 0) return false;
    const uint8_t* end = file->data + file->length;
    return std::search(file->data, end, boundary.begin(), boundary.end()) != end;
}

bool DrawBoundary(const std::vector<MultipartField>& fields, const MultipartFile* file, std::string& boundary)
{
    for (int draw = 0; draw < kBoundaryDraws; ++draw) {
        std::string random;
        if (!RandomAlphanumeric(kBoundaryRandomChars, random)) return false;
        boundary = "----------" + random;
        if (!BoundaryOccurs(boundary, fields, file)) return true;
    }
    return false;
}

void Append(std::vector<uint8_t>& body, const std::string& text)
{
    body.insert(body.end(), text.begin(), text.end());
}

QString Utf8Text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

bool RandomAlphanumeric(size_t count, std::string& out)
{
    static const char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    out.clear();
    uint8_t bytes[64];
    while (out.size() < count) {
        if (!FillRandom(bytes, sizeof bytes)) return false;
        for (const uint8_t byte : bytes) {
            if (byte >= 248 || out.size() == count) continue;  // 248 = 4 × 62: no bias
            out.push_back(alphabet[byte % 62]);
        }
    }
    return true;
}

bool HasUnpairedSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isLowSurrogate()) return true;
        if (!c.isHighSurrogate()) continue;
        if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) return true;
        ++i;
    }
    return false;
}

bool BuildFormBody(const std::vector<FormField>& fields, std::string& body)
{
    QString text;
    for (const FormField& field : fields) {
        if (!text.isEmpty()) text += QLatin1Char('&');
        text += QLatin1String(field.key) + QLatin1Char('=');
        if (const auto* number = std::get_if<int32_t>(&field.value)) {
            text += QString::number(*number);
            continue;
        }
        const QString& value = std::get<QString>(field.value);
        if (value.isEmpty()) continue;
        QString escaped;
        if (!UrlEncodeString(value, escaped)) return false;
        text += escaped;
    }
    body = text.toStdString();
    return true;
}

bool BuildMultipartBody(const std::vector<MultipartField>& fields, const MultipartFile* file, std::string& boundary,
                        std::vector<uint8_t>& body)
{
    body.clear();
    if (!DrawBoundary(fields, file, boundary)) return false;
    Append(body, "--" + boundary);
    for (const MultipartField& field : fields) {
        Append(body, "\r\nContent-Disposition: form-data; name=\"" + field.name + "\"\r\n\r\n" + field.value +
                         "\r\n--" + boundary);
    }
    if (file) {
        Append(body,
               "\r\nContent-Disposition: form-data; name=\"FPrintData\"; filename=\"C:\\1.json\"\r\n"
               "Content-Type: application/octet-stream\r\n\r\n");
        if (file->data) body.insert(body.end(), file->data, file->data + file->length);
        Append(body, "\r\n--" + boundary);
    }
    Append(body, "--\r\n");
    return true;
}

int32_t ReadPrintReply(const std::vector<uint8_t>& reply, std::string& data, QString& lastError)
{
    const std::string_view text(reinterpret_cast<const char*>(reply.data()), reply.size());
    Json::Value root;
    if (!ParseJson(text, root, nullptr, JsonTrailingText::Refuse)) {
        lastError = QStringLiteral("打印失败：JSON解析失败！");
        return kPrintReplyNotJson;
    }
    if (!root.isObject() || !root.isMember("ret") || !root.isMember("msg") || !root["ret"].isInt() ||
        !root["msg"].isString()) {
        lastError = QStringLiteral("打印失败：JSON格式不正确！");
        return kPrintReplyNotObject;
    }
    const int32_t ret = root["ret"].asInt();
    if (ret != 0) {
        lastError = Utf8Text(root["msg"].asString());
        return ret;
    }
    if (!root.isMember("data") || !root["data"].isString()) {
        lastError = QStringLiteral("打印失败：响应格式不正确！");
        return kPrintReplyNoData;
    }
    data = root["data"].asString();
    lastError = QStringLiteral("打印成功");
    return 0;
}

}  // namespace morvak
