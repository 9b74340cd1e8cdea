/*
 * Builds the bar and space modules of a Code 128 symbol from its symbol values. Each value's six
 * widths from kPatterns are expanded into runs of '1' (bar) and '0' (space), and then the patterns
 * of the check value and the stop are appended. A value outside 0 to 105 gives an empty string.
 */
#include "tests/printing/readers/Code128Modules.h"

namespace printout {

namespace {

// Widths of bar, space, bar, space, bar, space of each value 0 to 105 (ISO/IEC 15417, table 1).
constexpr const char* kPatterns[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232",
};
constexpr const char* kStop = "2331112";

// Appends each decimal width digit as that many modules, with even positions as bars and odd ones
// as spaces; "213" appends "11", "0", "111".
void Append(const char* widths, std::string& modules)
{
    for (int i = 0; widths[i] != '\0'; ++i)
        modules.append(static_cast<size_t>(widths[i] - '0'), i % 2 == 0 ? '1' : '0');
}

}  // namespace

std::string Code128Modules(const std::vector<int>& values)
{
    if (values.empty()) return {};
    std::string modules;
    long sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        // A value outside 0 to 105 would index past kPatterns, so the whole symbol is rejected,
        // not just that value.
        if (values[i] < 0 || values[i] > 105) return {};
        // The start value weighs 1 and the value at position i weighs i, so {104, 1, 2} sums to
        // 104 + 1 + 4 = 109, and the check value is 109 % 103 = 6.
        sum += static_cast<long>(values[i]) * static_cast<long>(i == 0 ? 1 : i);
        Append(kPatterns[values[i]], modules);
    }
    Append(kPatterns[sum % 103], modules);
    Append(kStop, modules);
    return modules;
}

}  // namespace printout
