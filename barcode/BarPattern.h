#pragma once
// A linear symbol's bars as a text of '0' and '1': one character per module, per element or per
// Postnet bar, as the encoder that built it says.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace BarcodeLib {

class BarPattern {
public:
    BarPattern() = default;
    explicit BarPattern(std::string_view bits) : bits_(bits) {}

    void clear() { bits_.clear(); }
    void reserve(size_t count) { bits_.reserve(count); }
    void append(std::string_view bits) { bits_.append(bits); }

    size_t size() const { return bits_.size(); }
    bool empty() const { return bits_.empty(); }
    // True when place i is '1' (dark module, wide element or full bar).
    bool isSet(size_t i) const { return bits_[i] == '1'; }

    const std::string& toString() const { return bits_; }
    bool operator==(const BarPattern&) const = default;

private:
    std::string bits_;
};

std::ostream& operator<<(std::ostream& out, const BarPattern& pattern);

}  // namespace BarcodeLib
