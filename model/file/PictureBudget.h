#pragma once
// One budget of decoded pixels for all the pictures of a label (picture elements and 2-D code
// logos), checked from the pictures' headers before any of them is decoded, so that a label of a
// few kilobytes cannot make its reader spend gigabytes. The budget is one process-wide setting:
// [DEFAULT] "PictureBudget" of the program's ini, in megapixels.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "model/file/ElementRecord.h"

namespace morvak {

inline constexpr int64_t kDefaultPictureBudget = 64'000'000;  // pixels

// The budget in pixels.
int64_t PictureBudget();
// Sets the budget in pixels; a value below 1 gives the default.
void SetPictureBudget(int64_t pixels);
// Sets the budget from [DEFAULT] "PictureBudget" (whole megapixels) of an ini file; a missing file
// or key, or a value below 1, gives the default.
void LoadPictureBudget(const QString& iniPath);

struct PictureBudgetCheck {
    int64_t pixels = 0;  // the pictures' pixels in all (at most INT64_MAX)
    std::string error;   // why the label is refused, with the numbers; empty when it may be read
    QString reason;      // a line for the user when the pixels pass the budget; else empty

    bool Ok() const { return error.empty(); }
    // The reader's damaged-label message, followed by the reason on a line of its own when there is one.
    QString Message(const QString& damaged) const;
};

// Adds up the pixels of the records' pictures as their headers give them. Refused when the sum
// passes budget, or when the bytes of a picture are a picture whose header gives no size. Bytes
// that are no picture count nothing: they decode to none.
PictureBudgetCheck CheckPictureBudget(const std::vector<ElementRecord>& records, int64_t budget);

}  // namespace morvak
