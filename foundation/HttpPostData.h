#pragma once
// The reply record of a background data-service request: the request's result code, a text and
// the reply bytes.

#include <QString>
#include <cstdint>
#include <vector>

namespace morvak {

struct HttpPostData {
    int32_t result = 0;
    QString text;
    std::vector<uint8_t> bytes;
};

}  // namespace morvak
