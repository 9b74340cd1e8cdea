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
    // A refusal for the user: tooLarge followed by the reason on a line of its own when the pixels
    // pass the budget, else damaged.
    QString Message(const QString& damaged, const QString& tooLarge) const;
    // The refusal of pictures that would take a label past the budget.
    QString AddingMessage() const;
};

// Adds up the pixels of the records' pictures as their headers give them. Refused when the sum
// passes budget, or when the bytes of a picture are a picture whose header gives no size. Bytes
// that are no picture count nothing: they decode to none.
PictureBudgetCheck CheckPictureBudget(const std::vector<ElementRecord>& records, int64_t budget);

// A total of pixels against budget.
PictureBudgetCheck CheckPicturePixels(int64_t pixels, int64_t budget);
// CheckPicturePixels against the budget in force for pictures of `added` pixels joining `present`.
PictureBudgetCheck CheckAddedPictures(int64_t present, int64_t added);

// The pixels of picture bytes as their header gives them, as CheckPictureBudget counts them; 0 for
// bytes without a size.
int64_t EncodedPicturePixels(const std::vector<uint8_t>& bytes);

// a + b, at most INT64_MAX.
int64_t AddPixels(int64_t a, int64_t b);

}  // namespace morvak
