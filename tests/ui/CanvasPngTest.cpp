// The label rendered to PNG bytes at the printer's resolution, read back by python3 (PIL) and ZXing.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <sstream>

#include "model/design/DBarcode.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/FakeCanvas.h"

namespace uitest {
namespace {

struct PngFixture : CanvasFixture {
    PngFixture() { EXPECT_TRUE(dir.isValid()); }

    // The PNG written to a file; empty when rendering failed.
    QString Render()
    {
        std::vector<uint8_t> bytes;
        if (!canvas->RenderToPng(bytes)) return {};
        const QString path = dir.filePath(QStringLiteral("label.png"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }

    // "width height" and the alpha of each point, as python3 reads the file.
    std::string ReadWithPython(const QString& path, const std::vector<QPoint>& points)
    {
        std::ostringstream script;
        script << "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGBA')\n"
               << "out = [str(im.width), str(im.height)]\n";
        for (const QPoint& p : points)
            script << "out.append(str(im.getpixel((" << p.x() << ", " << p.y() << "))[3]))\n";
        script << "print(' '.join(out))\n";
        const qdktest::CommandResult r = qdktest::RunCommand(
            qdktest::SystemPython(), {QStringLiteral("-c"), QString::fromStdString(script.str()), path});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out.substr(0, r.out.find_last_not_of('\n') + 1);
    }

    QTemporaryDir dir;
};

TEST(CanvasPng, SheetOfLabelsWithMarginsAndGaps)
{
    // 30 × 20 mm labels at 203 dpi: 240 × 160 pixels; margins of 2 mm are 16 pixels, gaps of 3 mm 24.
    PngFixture f;
    f.Start(3000, 2000);
    morvak::DPaper& p = f.canvas->paper;
    p.rows = 2;
    p.columns = 3;
    p.leftMargin = p.topMargin = p.rightMargin = p.bottomMargin = 200;
    p.rowGap = p.columnGap = 300;
    p.backgroundColor = 0xFFFFFF;
    f.Show();
    const QString path = f.Render();
    ASSERT_FALSE(path.isEmpty());
    const int width = (3 - 1) * 24 + 16 + 3 * 240 + 16;
    const int height = (2 - 1) * 24 + 16 + 2 * 160 + 16;
    // In the margin, inside the first label, in the column gap, inside the last label, in the row gap.
    EXPECT_EQ(f.ReadWithPython(
                  path, {{5, 5}, {100, 100}, {16 + 240 + 12, 100}, {width - 100, height - 100}, {100, 16 + 160 + 12}}),
              std::to_string(width) + " " + std::to_string(height) + " 0 255 0 255 0");
}

TEST(CanvasPng, SingleLabelSizesAndCorners)
{
    PngFixture f;
    f.Start(3000, 2000);
    f.Show();
    ASSERT_FALSE(f.Render().isEmpty());
    EXPECT_EQ(f.ReadWithPython(f.Render(), {{0, 0}, {239, 159}, {120, 80}}), "240 160 255 255 255");

    // A margin makes a sheet of one; a rounded label is transparent outside its corners.
    f.canvas->paper.leftMargin = 500;
    f.canvas->paper.cornerRadius = 400;
    EXPECT_EQ(f.ReadWithPython(f.Render(), {{0, 80}, {40, 0}, {40 + 239, 159}, {40 + 120, 80}, {40 + 16, 16}}),
              "280 160 0 0 0 255 255");

    // Nothing to render: a damaged dpi, a label without width.
    std::vector<uint8_t> untouched{1, 2, 3};
    f.canvas->paper.dpi = 0;
    EXPECT_FALSE(f.canvas->RenderToPng(untouched));
    f.canvas->paper.dpi = 203;
    f.canvas->paper.width = 5;
    EXPECT_FALSE(f.canvas->RenderToPng(untouched));
    EXPECT_EQ(untouched, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(CanvasPng, Code128ReadsBack)
{
    PngFixture f;
    f.Start(6000, 3000);
    f.canvas->paper.backgroundColor = 0xFFFFFF;
    auto code = std::make_unique<morvak::DBarcode>(f.canvas->paper);
    code->x = 500;
    code->y = 500;
    code->typeName = QStringLiteral("Code 128");
    code->rawContent = code->content = QStringLiteral("LOT-0030-128");
    code->moduleWidth = 2;
    code->barHeight = 1200;
    code->Regenerate();
    f.canvas->elements.emplace(code->id, std::move(code));
    f.Show();
    const QString path = f.Render();
    ASSERT_FALSE(path.isEmpty());
    const qdktest::CommandResult r = qdktest::RunCommand(QStringLiteral("ZXingReader"), {path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Text:       \"LOT-0030-128\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Code128"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace uitest
