#pragma once
// What a linear encoder throws on bad content: one fixed message text.

#include <stdexcept>

namespace BarcodeLib {

class BarcodeError : public std::runtime_error {
public:
    explicit BarcodeError(const char* message) : std::runtime_error(message) {}
};

}  // namespace BarcodeLib
