#include "model/file/PictureBudget.h"

#include <QFileInfo>
#include <atomic>
#include <limits>
#include <optional>

#include "foundation/CIniFile.h"
#include "platform/BitmapCodec.h"

namespace morvak {

namespace {

constexpr int64_t kPixelsPerMegapixel = 1'000'000;
constexpr int64_t kPixelsPerWan = 10'000;  // the unit of the user's message

std::atomic<int64_t> budgetPixels{kDefaultPictureBudget};

// The picture bytes a record holds; null for a record without any.
const std::vector<uint8_t>* PictureOf(const ElementRecord& record)
{
    if (const auto* image = std::get_if<ImageRecord>(&record)) return &image->picture;
    if (const auto* code = std::get_if<Barcode2DRecord>(&record)) return &code->logo;
    return nullptr;
}

// The pixels a picture's header gives: 0 for no picture, none when the header gives no size.
std::optional<int64_t> HeaderPixels(const std::vector<uint8_t>& bytes)
{
    if (bytes.empty()) return 0;
    const QSize size = EncodedImageSize(bytes.data(), bytes.size());
    if (!size.isValid()) return std::nullopt;
    return int64_t{size.width()} * size.height();
}

}  // namespace

int64_t AddPixels(int64_t a, int64_t b)
{
    return a > std::numeric_limits<int64_t>::max() - b ? std::numeric_limits<int64_t>::max() : a + b;
}

int64_t PictureBudget()
{
    return budgetPixels.load(std::memory_order_relaxed);
}

void SetPictureBudget(int64_t pixels)
{
    budgetPixels.store(pixels < 1 ? kDefaultPictureBudget : pixels, std::memory_order_relaxed);
}

void LoadPictureBudget(const QString& iniPath)
{
    const QFileInfo info(iniPath);
    const int32_t megapixels =
        info.isFile() ? CIniFile(iniPath).ReadInt(QStringLiteral("DEFAULT"), QStringLiteral("PictureBudget"), 0) : 0;
    SetPictureBudget(int64_t{megapixels} * kPixelsPerMegapixel);
}

QString PictureBudgetCheck::Message(const QString& damaged, const QString& tooLarge) const
{
    return reason.isEmpty() ? damaged : tooLarge + QLatin1Char('\n') + reason;
}

QString PictureBudgetCheck::AddingMessage() const
{
    return QStringLiteral("加入后标签将过大！\n") + reason;
}

PictureBudgetCheck CheckPictureBudget(const std::vector<ElementRecord>& records, int64_t budget)
{
    PictureBudgetCheck check;
    for (size_t i = 0; i < records.size(); ++i) {
        const std::vector<uint8_t>* picture = PictureOf(records[i]);
        if (picture == nullptr) continue;
        const std::optional<int64_t> pixels = HeaderPixels(*picture);
        if (!pixels) {
            check.error = "directory entry " + std::to_string(i) + ": a picture whose header gives no size";
            return check;
        }
        check.pixels = AddPixels(check.pixels, *pixels);
    }
    return CheckPicturePixels(check.pixels, budget);
}

PictureBudgetCheck CheckPicturePixels(int64_t pixels, int64_t budget)
{
    PictureBudgetCheck check;
    check.pixels = pixels;
    if (check.pixels > budget) {
        check.error = "the pictures decode to " + std::to_string(check.pixels) + " pixels, past the budget of " +
                      std::to_string(budget);
        const int64_t shown = check.pixels / kPixelsPerWan + (check.pixels % kPixelsPerWan != 0 ? 1 : 0);
        check.reason =
            QStringLiteral("标签中的图片共 %1 万像素，超过上限 %2 万像素。").arg(shown).arg(budget / kPixelsPerWan);
    }
    return check;
}

PictureBudgetCheck CheckAddedPictures(int64_t present, int64_t added)
{
    return CheckPicturePixels(AddPixels(present, added), PictureBudget());
}

int64_t EncodedPicturePixels(const std::vector<uint8_t>& bytes)
{
    return HeaderPixels(bytes).value_or(0);
}

}  // namespace morvak
