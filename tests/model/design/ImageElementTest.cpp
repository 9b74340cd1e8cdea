#include "model/design/DImage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "ElementTestSupport.h"
#include "model/design/PictureStore.h"
#include "tests/support/TestSupport.h"

namespace image_element_test {

using namespace morvak;
using elementtest::Canvas;
using elementtest::Near;
using elementtest::Paper254;

namespace {

// 200 × 100 pixels: the left half red, the right half blue.
QImage RedBlue()
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(0, 0, 100, 100, Qt::red);
    return image;
}

QImage Drawn(const DImage& element, bool selected = false, bool hovered = false, QColor background = Qt::white)
{
    QImage image = Canvas(260, 130, background);
    QPainter painter(&image);
    element.Draw(painter, selected, hovered, 0.1f);
    painter.end();
    return image;
}

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

}  // namespace

TEST(ImageElement, DefaultsBoundsAndDataSource)
{
    DPaper paper = Paper254();
    DImage image(paper);
    EXPECT_EQ(image.type, ElementType::Image);
    EXPECT_EQ(image.GetDisplayName(), QStringLiteral("图片"));
    EXPECT_EQ(image.GetBounds(), Rect{});
    EXPECT_EQ(image.picture, nullptr);
    EXPECT_FALSE(image.HasDataSource());
    image.dataSource = QStringLiteral("照片");
    EXPECT_TRUE(image.HasDataSource());

    std::unique_ptr<DImage> placed = DImage::CreateAt(paper, Point{120, -30});
    EXPECT_EQ(placed->GetId(), 2);
    EXPECT_EQ(placed->GetBounds(), (Rect{120, -30, 120, -30}));
    placed->SetBounds(Rect{10, 20, 1010, 520});
    EXPECT_EQ(placed->width, 1000);
    EXPECT_EQ(placed->height, 500);
    EXPECT_TRUE(placed->ContainsPoint(Point{1010, 520}, 0.1f));  // the base's box test
}

TEST(ImageElement, PictureIsStretchedToItsBox)
{
    PictureStore pictures;
    DPaper paper = Paper254();
    std::unique_ptr<DImage> element = DImage::CreateAt(paper, Point{100, 100});
    element->SetBounds(Rect{100, 100, 1100, 1100});  // device (10, 10, 100, 100)
    element->picture = pictures.AddImage(RedBlue());
    const QImage image = Drawn(*element);
    struct Probe {
        int x, y;
        QRgb colour;
    };
    const Probe probes[] = {{11, 11, kRed},   {58, 108, kRed},  {62, 11, kBlue}, {108, 108, kBlue},
                            {108, 60, kBlue}, {9, 60, kWhite},  {111, 60, kWhite}, {60, 9, kWhite},
                            {60, 111, kWhite}};
    for (const Probe& p : probes) EXPECT_TRUE(Near(image.pixel(p.x, p.y), p.colour)) << p.x << "," << p.y;
}

TEST(ImageElement, TurnedPictureDrawsAboutItsTopLeftCorner)
{
    PictureStore pictures;
    DPaper paper = Paper254();
    std::unique_ptr<DImage> element = DImage::CreateAt(paper, Point{1500, 100});
    element->SetBounds(Rect{1500, 100, 2500, 600});  // device (150, 10, 100, 50)
    element->angle = 90;  // now x 100..150, y 10..110, the left (red) half on top
    element->picture = pictures.AddImage(RedBlue());
    const QImage image = Drawn(*element);
    EXPECT_TRUE(Near(image.pixel(125, 30), kRed));
    EXPECT_TRUE(Near(image.pixel(125, 90), kBlue));
    EXPECT_TRUE(Near(image.pixel(170, 30), kWhite));
}

TEST(ImageElement, HighlightFrameWithOrWithoutAPicture)
{
    PictureStore pictures;
    DPaper paper = Paper254();
    std::unique_ptr<DImage> element = DImage::CreateAt(paper, Point{100, 100});
    element->SetBounds(Rect{100, 100, 1100, 1100});
    struct Case {
        bool selected, hovered;
        QRgb frame;
    };
    const Case cases[] = {{true, false, qRgba(0, 255, 0, 128)},
                          {false, true, qRgba(0, 0x9B, 0xDE, 128)},
                          {false, false, qRgba(0, 0, 0, 0)}};
    for (const bool withPicture : {false, true}) {
        element->picture = withPicture ? pictures.AddImage(RedBlue()) : nullptr;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(withPicture ? "picture " : "none ") + (c.selected ? "selected" : "hovered"));
            const QImage image = Drawn(*element, c.selected, c.hovered, Qt::transparent);
            EXPECT_TRUE(Near(image.pixel(7, 60), c.frame)) << std::hex << image.pixel(7, 60);
            EXPECT_TRUE(Near(image.pixel(60, 112), c.frame));
            EXPECT_EQ(qAlpha(image.pixel(60, 60)), withPicture ? 255 : 0);
        }
    }
}

TEST(ImageElement, CopiesShareThePictureThatTheStoreKeeps)
{
    PictureStore pictures;
    DPaper paper = Paper254();
    auto source = DImage::CreateAt(paper, Point{0, 0});
    source->SetBounds(Rect{0, 0, 1000, 1000});
    source->dataSource = QStringLiteral("logo");
    source->picture = pictures.AddImage(RedBlue());
    const DImage copy(*source);
    source.reset();
    EXPECT_EQ(copy.GetId(), 1);
    EXPECT_EQ(copy.dataSource, QStringLiteral("logo"));
    ASSERT_NE(copy.picture, nullptr);
    EXPECT_EQ(copy.picture, pictures.Find(copy.picture->id));
    EXPECT_EQ(copy.picture->image.size(), QSize(200, 100));
    EXPECT_EQ(pictures.Count(), 1u);
}

TEST(ImageElement, RoundTripsThroughItsRecordWithThePicture)
{
    PictureStore pictures;
    DPaper paper = Paper254();
    std::unique_ptr<DImage> element = DImage::CreateAt(paper, Point{-40, 70});
    element->SetBounds(Rect{-40, 70, 1960, 1070});
    element->printable = false;
    element->angle = 180;
    element->dataSource = QStringLiteral("产品图片");
    element->picture = pictures.AddImage(RedBlue());

    const ImageRecord record = elementtest::ThroughBytes(element->ToRecord());
    PictureStore readPictures;
    DImage back(paper);
    back.FromRecord(record, readPictures);
    EXPECT_EQ(back.printable, element->printable);
    EXPECT_EQ(back.GetBounds(), element->GetBounds());
    EXPECT_EQ(back.angle, element->angle);
    EXPECT_EQ(back.dataSource, element->dataSource);
    ASSERT_NE(back.picture, nullptr);
    EXPECT_EQ(readPictures.Count(), 1u);
    EXPECT_EQ(back.picture->image.convertToFormat(QImage::Format_RGB32), RedBlue());
    EXPECT_EQ(back.picture->png, element->picture->png);

    // Without a picture the record stores none and reading it sets none.
    element->picture = nullptr;
    EXPECT_TRUE(element->ToRecord().picture.empty());
    back.FromRecord(element->ToRecord(), readPictures);
    EXPECT_EQ(back.picture, nullptr);
}

TEST(ImageElement, UndecodablePictureIsKeptButDrawsOnlyTheFrame)
{
    PictureStore pictures;
    DPaper paper = Paper254();
    ImageRecord record;
    record.x = 100;
    record.y = 100;
    record.width = 1000;
    record.height = 1000;
    record.picture = {0x89, 'P', 'N', 'G', 1, 2, 3};
    DImage element(paper);
    element.FromRecord(record, pictures);
    ASSERT_NE(element.picture, nullptr);
    EXPECT_TRUE(element.picture->image.isNull());
    EXPECT_EQ(element.ToRecord().picture, record.picture);  // written back as read
    const QImage image = Drawn(element, true, false, Qt::transparent);
    EXPECT_EQ(qAlpha(image.pixel(60, 60)), 0);
    EXPECT_TRUE(Near(image.pixel(7, 60), qRgba(0, 255, 0, 128)));
}

TEST(PictureStore, KeepsPngBytesAsGivenAndEncodesOtherFormats)
{
    PictureStore pictures;
    const std::vector<uint8_t> png = qdktest::EncodeImage(RedBlue(), "PNG");
    const Picture* fromPng = pictures.AddEncoded(png);
    EXPECT_EQ(fromPng->png, png);
    EXPECT_EQ(fromPng->image.size(), QSize(200, 100));

    const Picture* fromBmp = pictures.AddEncoded(qdktest::EncodeImage(RedBlue(), "BMP"));
    ASSERT_GE(fromBmp->png.size(), 8u);
    EXPECT_EQ(fromBmp->png[1], 'P');
    const QImage reread = QImage::fromData(fromBmp->png.data(), static_cast<int>(fromBmp->png.size()), "PNG");
    EXPECT_EQ(reread.convertToFormat(QImage::Format_RGB32), RedBlue());

    EXPECT_NE(fromPng->id, fromBmp->id);
    EXPECT_EQ(pictures.Find(fromPng->id), fromPng);
    EXPECT_EQ(pictures.Find(999), nullptr);
    EXPECT_EQ(pictures.Count(), 2u);
    pictures.Clear();
    EXPECT_EQ(pictures.Count(), 0u);
    EXPECT_EQ(pictures.Find(1), nullptr);
}

}  // namespace image_element_test
