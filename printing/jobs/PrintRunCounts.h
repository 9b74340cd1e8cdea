#pragma once
// The counts of one print run over a print list, as the preview windows sum it up: every item the
// run took up counts, refused ones and those left unprinted when it stopped included.

#include <QString>
#include <cstdint>

namespace morvak {

struct PrintRunCounts {
    int32_t total = 0;
    int32_t failures = 0;  // refused, failed, or left unprinted
    int32_t unknown = 0;   // taken by a printer that never answered: neither printed nor failed
    int32_t unlogged = 0;  // printed, their rows not in the print log

    // "打印完成！总计：3 成功：2 失败：1", then the unknown and unlogged items when there are any.
    QString Text() const;
};

}  // namespace morvak
