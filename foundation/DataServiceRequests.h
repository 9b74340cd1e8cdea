#pragma once
// Bodies of data-service requests and the reading of print replies.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace morvak {

// Result of a request refused before sending because a text holds an unpaired surrogate.
constexpr int32_t kRequestTextInvalid = -508;
// Results of a print reply.
constexpr int32_t kPrintReplyNotJson = -21;
constexpr int32_t kPrintReplyNotObject = -22;
constexpr int32_t kPrintReplyNoData = -23;

// count characters drawn from the system's cryptographic random source out of [0-9a-zA-Z].
bool RandomAlphanumeric(size_t count, std::string& out);

bool HasUnpairedSurrogate(const QString& text);

struct FormField {
    const char* key;
    std::variant<QString, int32_t> value;  // a text is percent-escaped, a number written in decimal
};

// "key=value&key=value..." in UTF-8; false when a text value holds an unpaired surrogate.
bool BuildFormBody(const std::vector<FormField>& fields, std::string& body);

struct MultipartField {
    std::string name;
    std::string value;  // UTF-8, sent unchanged
};

// The print data carried as the file part of a multipart body.
struct MultipartFile {
    const uint8_t* data = nullptr;
    size_t length = 0;
};

// A multipart/form-data body with a random boundary that no value and no file byte run contains.
// The file part, when given, follows the fields. False when no random boundary can be drawn.
bool BuildMultipartBody(const std::vector<MultipartField>& fields, const MultipartFile* file, std::string& boundary,
                        std::vector<uint8_t>& body);

// Reads the JSON reply of a print request: 0 with data and "打印成功", the service's code with
// its message, or -21, -22, -23. The message goes to lastError.
int32_t ReadPrintReply(const std::vector<uint8_t>& reply, std::string& data, QString& lastError);

}  // namespace morvak
