#pragma once
// Command text built from parts: texts as they are, integers in decimal.
#include <string>
#include <type_traits>

namespace morvak {

template <typename... Parts>
void AppendParts(std::string& out, const Parts&... parts)
{
    const auto one = [&out](const auto& part) {
        using Part = std::decay_t<decltype(part)>;
        if constexpr (std::is_integral_v<Part> && !std::is_same_v<Part, char>)
            out += std::to_string(part);
        else
            out += part;
    };
    (one(parts), ...);
}

}  // namespace morvak
