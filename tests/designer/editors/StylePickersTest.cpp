// The word-art style picker and the line-style list.
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

#include "designer/editors/CPenStyleComboBox.h"
#include "designer/editors/CWordArtStyleDlg.h"
#include "designer/editors/PenStyleDelegate.h"
#include "tests/support/ModalDriver.h"
#include "ui/ControlId.h"
#include "ui/ResourceTable.h"

namespace style_pickers_test {

namespace {

using namespace morvak;

// Selects the item named name (none for an empty name) and presses OK; gives the dialog's result,
// or -1 when OK left it open (it is then cancelled).
int Pick(CWordArtStyleDlg& dialog, const QString& name)
{
    // The name is captured by value because the hook runs later, inside exec().
    qdktest::OnNextModal<CWordArtStyleDlg>([name](CWordArtStyleDlg* d) {
        QListWidget* list = FindControl<QListWidget>(d, CWordArtStyleDlg::kListId);
        // The isEmpty guard keeps an empty name from selecting items that findItems might match
        // with empty text, so that row presses OK with nothing selected.
        for (QListWidgetItem* item : list->findItems(name, Qt::MatchExactly))
            if (!name.isEmpty()) item->setSelected(true);
        FindControl<QPushButton>(d, 1)->click();
        // When OK refuses to close, done(-1) ends the loop. exec() then returns -1 instead of
        // waiting forever.
        if (d->isVisible()) d->done(-1);
    });
    return dialog.exec();
}

TEST(CWordArtStyleDlg, ListsTheEffectsInCodeOrderWithTheirPictures)
{
    CWordArtStyleDlg dialog;
    // The dialog is run and rejected once before its list is read.
    qdktest::OnNextModal<CWordArtStyleDlg>([](CWordArtStyleDlg* d) { d->reject(); });
    dialog.exec();
    QListWidget* list = dialog.List();
    ASSERT_EQ(list->count(), 8);
    const QStringList names = {"自由拉伸", "圆形环绕", "向左倾斜", "向右倾斜", "由近及远", "由远及近", "向上弧形", "向下弧形"};
    // pictureOf[code] is the picture that the list item for that code shows. For example, code 0
    // shows picture 4 and code 3 shows picture 0.
    const int pictureOf[] = {4, 5, 1, 0, 3, 2, 6, 7};
    const std::vector<QPixmap> pictures = CWordArtStyleDlg::LoadPictures();
    ASSERT_EQ(pictures.size(), 8u);
    EXPECT_EQ(pictures[0].size(), QSize(110, 64));
    EXPECT_EQ(list->viewMode(), QListView::IconMode);
    for (int code = 0; code < 8; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(list->item(code)->text(), names[code]);
        const QImage shown = list->item(code)->icon().pixmap(QSize(110, 64)).toImage();
        EXPECT_EQ(shown, pictures[size_t(pictureOf[code])].toImage());
    }
    // Pure red is see-through; the letters are not.
    const QImage strip = LoadBitmapResource(CWordArtStyleDlg::kPictureStrip);
    const QImage first = pictures[0].toImage();
    int clear = 0;
    int solid = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            // Only the low 24 bits are compared, so the strip's alpha byte can't hide a red pixel.
            const bool red = (strip.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
            EXPECT_EQ(qAlpha(first.pixel(x, y)), red ? 0 : 255);
            (red ? clear : solid)++;
        }
    // Both counts must be non-zero, so a picture that is wholly clear or wholly solid can't pass.
    EXPECT_GT(clear, 0);
    EXPECT_GT(solid, 0);
}

TEST(CWordArtStyleDlg, ReturnsTheCodeNotThePicture)
{
    struct Row {
        const char* name;
        int result;
        int code;
    };
    // The codes follow list order, not picture order: 向左倾斜 is code 2 although it shows picture 1.
    // The empty row leaves OK without a selection, so the result is -1 and code stays 0.
    for (const Row& row : {Row{"向左倾斜", QDialog::Accepted, 2}, Row{"向右倾斜", QDialog::Accepted, 3},
                           Row{"向下弧形", QDialog::Accepted, 7}, Row{"", -1, 0}}) {
        SCOPED_TRACE(row.name);
        CWordArtStyleDlg dialog;
        EXPECT_EQ(Pick(dialog, row.name), row.result);
        EXPECT_EQ(dialog.code, row.code);
    }
}

// The item of style drawn into a 120 × 16 image through the list's delegate.
QImage DrawnItem(int style, bool selected)
{
    QImage image(120, 16, QImage::Format_RGB32);
    // Green is neither background, so any pixel the delegate leaves unpainted fails the background
    // check.
    image.fill(Qt::green);
    CPenStyleComboBox combo;
    combo.AddLineStyles();
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 120, 16);
    option.palette.setColor(QPalette::Base, QColor(250, 250, 250));
    // With State_Selected the background becomes the selection blue 180,201,233; otherwise it is
    // the Base colour 250,250,250.
    option.state = selected ? QStyle::State_Selected | QStyle::State_Enabled : QStyle::State_Enabled;
    QPainter painter(&image);
    combo.itemDelegate()->paint(&painter, option, combo.model()->index(style, 0));
    return image;
}

TEST(CPenStyleComboBox, ItemsAreTwoPixelLinesInsetTwoPixels)
{
    const QRgb blue = qRgb(180, 201, 233);
    const QRgb black = qRgb(0, 0, 0);
    for (int style = 0; style < 5; ++style) {
        for (bool selected : {true, false}) {
            SCOPED_TRACE(QString("style %1 %2").arg(style).arg(selected ? "selected" : "plain").toStdString());
            const QImage image = DrawnItem(style, selected);
            const QRgb background = selected ? blue : qRgb(250, 250, 250);
            int ink = 0;
            int gaps = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 120; ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    // The line covers rows 8 and 9 and x from 2 to 117. That is a two-pixel line
                    // in the middle of the 16 rows, inset 2 pixels from each end of the 120
                    // columns.
                    const bool onLine = (y == 8 || y == 9) && x >= 2 && x <= 117;
                    if (!onLine) {
                        ASSERT_EQ(pixel, background) << x << "," << y;
                        continue;
                    }
                    ASSERT_TRUE(pixel == black || pixel == background) << x << "," << y;
                    // Each line pixel must match the pixel in the other line row, so both rows
                    // carry the same dash pattern.
                    ASSERT_EQ(pixel, image.pixel(x, y == 8 ? 9 : 8));  // two rows alike
                    (pixel == black ? ink : gaps)++;
                }
            }
            EXPECT_EQ(image.pixel(2, 8), black);  // every style starts with a dash
            EXPECT_GT(ink, 0);
            EXPECT_EQ(gaps == 0, style == 0);  // only the solid line has no gaps
        }
    }
    // The label's own dash patterns, one pixel per pen width: each repeats with its period and
    // none with a shorter one (1: 6 2 2 2 2 taken twice, 2: 1 1, 3: 3 2 1 2, 4: 3 1 1 1 1 1).
    for (auto [style, period] : {std::pair{1, 28}, {2, 2}, {3, 8}, {4, 8}}) {
        const QImage image = DrawnItem(style, true);
        const auto repeatsEvery = [&](int p) {
            // The bound x + p ≤ 117 keeps both compared pixels on the line.
            for (int x = 2; x + p <= 117; ++x)
                if (image.pixel(x, 8) != image.pixel(x + p, 8)) return false;
            return true;
        };
        EXPECT_TRUE(repeatsEvery(period)) << style;
        // Checking every shorter shift proves the period is the smallest one. This rules out, say,
        // a pattern of period 4 that also repeats at 8.
        for (int shorter = 1; shorter < period; ++shorter) EXPECT_FALSE(repeatsEvery(shorter)) << style << " " << shorter;
    }
}

TEST(CPenStyleComboBox, StylesSizesAndSelection)
{
    CPenStyleComboBox combo;
    combo.AddLineStyles();
    ASSERT_EQ(combo.count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(combo.itemText(i), CPenStyleComboBox::LineStyleNames().at(i));
        EXPECT_EQ(combo.itemData(i).toInt(), i);
    }
    EXPECT_EQ(CPenStyleComboBox::LineStyleNames(), (QStringList{"实线", "虚线", "点线", "点虚线", "双点虚线"}));
    // The size hint matches the 120×16 image that DrawnItem paints.
    EXPECT_EQ(combo.itemDelegate()->sizeHint(QStyleOptionViewItem(), combo.model()->index(0, 0)), QSize(120, 16));
    // SelectStyle clamps: 9 goes to 4, while -1 and INT_MIN go to 0.
    for (auto [style, index] : {std::pair{9, 4}, {-1, 0}, {2, 2}, {4, 4}, {INT_MIN, 0}}) {
        combo.SelectStyle(style);
        EXPECT_EQ(combo.currentIndex(), index) << style;
    }
    // The closed list draws the selected style in its field.
    combo.resize(140, 24);
    combo.setCurrentIndex(0);
    QImage face(combo.size(), QImage::Format_RGB32);
    face.fill(Qt::white);
    combo.render(&face);
    int black = 0;
    // Row 12 is the middle of the 24-pixel-high field. More than 60 black pixels there means a
    // line is drawn across the field.
    for (int x = 0; x < face.width(); ++x) black += face.pixel(x, 12) == qRgb(0, 0, 0);
    EXPECT_GT(black, 60);
}

}  // namespace

}  // namespace style_pickers_test
