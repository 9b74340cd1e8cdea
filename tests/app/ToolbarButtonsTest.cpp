// The toolbar's own buttons and boxes, offscreen: the pictures of enabled, highlighted and
// disabled buttons, the colour bar, the menu button's arrow, the line width list, the line style
// box's entries, and the font size box's typing and focus rules through a document.

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/frame/CMFCColorMenuButtonEx.h"
#include "app/frame/CMFCToolBarEx.h"
#include "app/frame/CMFCToolBarFontComboBoxEx.h"
#include "app/frame/CMFCToolBarFontSizeComboBoxEx.h"
#include "app/frame/CMFCToolBarMenuButtonEx.h"
#include "app/frame/CMFCToolBarPenStyleComboBoxButton.h"
#include "app/frame/CMFCToolBarPenWidthComboBoxButton.h"
#include "app/frame/CMFCToolTipCtrlEx.h"
#include "model/design/DLabelSingleline.h"
#include "tests/app/LabelDocumentSupport.h"
#include "tests/support/TestSupport.h"
#include "ui/CTIFBitmap.h"

namespace toolbar_buttons_test {

namespace {

using morvak::CTIFBitmap;

// A 16 × 16 two-page TIFF made by Pillow: page 1 a blue square with a white dot and a transparent
// corner, page 2 the same in grey.
std::unique_ptr<CTIFBitmap> Picture()
{
    // Static, so Python runs once per process and later calls reuse the bytes. It needs a Python
    // with PIL; if the script fails, the expectation reports it and the bytes stay empty. The
    // temporary folder goes away when the lambda returns, after the file was read.
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.tif");
        const QString script = QStringLiteral(
            "import sys\n"
            "from PIL import Image\n"
            "pages = []\n"
            "for c in [(20, 60, 200, 255), (150, 150, 150, 120)]:\n"
            "    p = Image.new('RGBA', (16, 16), c)\n"
            "    p.putpixel((8, 8), (255, 255, 255, 255))\n"
            "    p.paste((0, 0, 0, 0), (0, 0, 3, 3))\n"
            "    pages.append(p)\n"
            "pages[0].save(sys.argv[1], save_all=True, append_images=pages[1:])\n");
        const qdktest::CommandResult run = qdktest::RunCommand(qdktest::SystemPython(), {"-c", script, path});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Each call builds its own CTIFBitmap from the shared bytes, so one test's frame choice can't
    // leak into another.
    return CTIFBitmap::FromBytes(bytes);
}

// True when `shot` shows page `page` of the picture at `at` over the background colour.
::testing::AssertionResult ShowsPage(const QImage& shot, CTIFBitmap& picture, int page, QPoint at, QColor background)
{
    // SelectFrame leaves the picture on that page, so Frame() below returns it.
    if (!picture.SelectFrame(page)) return ::testing::AssertionFailure() << "no page " << page;
    QImage expected(shot.size(), QImage::Format_ARGB32);
    expected.fill(background);
    {
        QPainter painter(&expected);
        painter.drawImage(at, picture.Frame());
    }
    const QImage actual = shot.convertToFormat(QImage::Format_ARGB32);
    const QRect area(at, picture.Frame().size());
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
               std::abs(qBlue(a) - qBlue(b)) <= 2 && std::abs(qAlpha(a) - qAlpha(b)) <= 2;
    };
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!near(actual.pixel(x, y), expected.pixel(x, y)))
                return ::testing::AssertionFailure() << "differs at " << x << "," << y << ": " << std::hex
                                                     << actual.pixel(x, y) << " vs " << expected.pixel(x, y);
    return ::testing::AssertionSuccess();
}

TEST(ToolbarButtons, ToolbarDrawsTheNormalHighlightedAndDisabledPages)
{
    morvak::CMFCToolBarEx bar("字体工具栏");
    QAction bold("粗体");
    bold.setData(32852);
    bar.addAction(&bold);
    bar.SetButtonImage(32852, Picture());
    // Image index 1 is given to an id with no action; ButtonImage then reports nothing for it.
    bar.SetButtonImage(32853, 1);  // no such picture
    EXPECT_EQ(bar.ButtonImage(32853), nullptr);
    ASSERT_NE(bar.ButtonImage(32852), nullptr);

    auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(&bold));
    ASSERT_NE(button, nullptr);
    button->setFixedSize(26, 24);
    // The 16 × 16 page is centred on a 26 × 24 button: (5, 4).
    const QPoint at((26 - 16) / 2, (24 - 16) / 2);

    const QImage normal = button->grab().toImage();
    ASSERT_EQ(normal.size(), QSize(26, 24));
    // The corner is read as the background because the page, placed at (5, 4), never covers it.
    const QColor background = normal.pixelColor(0, 0);
    EXPECT_TRUE(ShowsPage(normal, *bar.ButtonImage(32852), 0, at, background));

    // Disabled shows page index 1, the grey copy.
    bold.setEnabled(false);
    EXPECT_TRUE(ShowsPage(button->grab().toImage(), *bar.ButtonImage(32852), 1, at, background));

    // Checked: the translucent highlight with its outline, then page 1.
    bold.setEnabled(true);
    bold.setCheckable(true);
    bold.setChecked(true);
    const QImage checked = button->grab().toImage();
    // Both corners carry the outline colour. The inside pixel (2, 2) is checked against the same
    // translucent fill painted over the background, so blending rounding can't make the test
    // flaky.
    EXPECT_EQ(checked.pixel(0, 0), 0xFF0A246Au);
    EXPECT_EQ(checked.pixel(25, 23), 0xFF0A246Au);
    QImage tint(1, 1, QImage::Format_ARGB32);
    tint.fill(background);
    {
        QPainter painter(&tint);
        painter.fillRect(0, 0, 1, 1, QColor::fromRgba(0x500A246A));
    }
    EXPECT_EQ(checked.pixel(2, 2), tint.pixel(0, 0));
}

TEST(ToolbarButtons, ColourButtonShowsItsPageAndColourBar)
{
    std::unique_ptr<CTIFBitmap> picture = Picture();
    ASSERT_NE(picture, nullptr);
    morvak::CMFCColorMenuButtonEx button(32856, picture.get(), morvak::FramePalette());
    button.setFixedSize(40, 36);
    // The page is centred in the area left after a 12-pixel strip on the right and at the bottom:
    // ((40-16-12)/2, (36-16-12)/2) = (6, 4). The colour bar starts at (3, 24) and is 22 × 6.
    const QPoint at((40 - 16 - 12) / 2, (36 - 16 - 12) / 2);
    const QRect bar(3, 36 - 12, 40 - 18, 6);

    button.SetColor(0x0000FF);
    const QImage normal = button.grab().toImage();
    const QColor background = normal.pixelColor(0, 0);
    EXPECT_TRUE(ShowsPage(normal, *picture, 0, at, background));
    // The low byte is read as red, so 0x0000FF draws (255, 0, 0).
    EXPECT_EQ(normal.pixelColor(bar.center()), QColor(255, 0, 0));

    // Disabled: the second page, and the colour bar all the same.
    button.setEnabled(false);
    const QImage disabled = button.grab().toImage();
    EXPECT_TRUE(ShowsPage(disabled, *picture, 1, at, background));
    EXPECT_EQ(disabled.pixelColor(bar.left(), bar.top()), QColor(255, 0, 0));
    EXPECT_EQ(disabled.pixelColor(bar.right(), bar.bottom()), QColor(255, 0, 0));
    // The arrow at the right.
    EXPECT_EQ(disabled.pixelColor(40 - 7, (36 - 3) / 2 + 1), QColor(Qt::black));

    // None: an outlined empty bar.
    button.SetColor(-1);
    const QImage none = button.grab().toImage();
    EXPECT_EQ(none.pixelColor(bar.left(), bar.top()), QColor(Qt::black));
    EXPECT_EQ(none.pixelColor(bar.left() + bar.width(), bar.top() + bar.height()), QColor(Qt::black));
    EXPECT_EQ(none.pixelColor(bar.center()), background);

    int sent = 0;
    QObject::connect(&button, &morvak::CMFCColorMenuButtonEx::commandSent, [&sent](int32_t id) {
        EXPECT_EQ(id, 32856);
        ++sent;
    });
    button.setEnabled(true);
    button.show();
    // A click on the picture part at (5, 5) sends the button's own id once.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(sent, 1);
    // A palette colour other than the current one is sent too.
    ASSERT_EQ(button.PaletteActions().size(), 32);
    button.PaletteActions()[12]->trigger();
    // After palette entry 12 is triggered, GetColor still reads 0x0000FF while a second command
    // goes out.
    EXPECT_EQ(button.GetColor(), 0x0000FF);
    EXPECT_EQ(sent, 2);
}

TEST(ToolbarButtons, MenuButtonPutsItsArrowByTheToolbarsOrientation)
{
    std::unique_ptr<CTIFBitmap> picture = Picture();
    ASSERT_NE(picture, nullptr);
    QImage horizontal(40, 30, QImage::Format_ARGB32);
    horizontal.fill(Qt::white);
    QImage vertical = horizontal.copy();
    {
        QPainter painter(&horizontal);
        // The fourth argument picks the vertical layout; the last three stay false in both
        // drawings.
        morvak::CMFCToolBarMenuButtonEx::Draw(painter, horizontal.rect(), *picture, false, false, false);
    }
    {
        QPainter painter(&vertical);
        morvak::CMFCToolBarMenuButtonEx::Draw(painter, vertical.rect(), *picture, true, false, false);
    }
    // The arrow takes a 12-pixel band at the right when horizontal and at the bottom when
    // vertical. The page is centred in the rest: (6, 7) horizontal, (12, 1) vertical.
    const QPoint right(40 - 7, (30 - 3) / 2);  // inside the arrow at the right
    const QPoint below((40 - 3) / 2 + 1, 30 - 6);  // inside the arrow below
    EXPECT_EQ(horizontal.pixelColor(right), QColor(Qt::black));
    EXPECT_EQ(horizontal.pixelColor(below), QColor(Qt::white));
    EXPECT_EQ(vertical.pixelColor(below), QColor(Qt::black));
    EXPECT_EQ(vertical.pixelColor(right), QColor(Qt::white));
    EXPECT_TRUE(ShowsPage(horizontal, *picture, 0, {(40 - 16 - 12) / 2, (30 - 16) / 2}, Qt::white));
    EXPECT_TRUE(ShowsPage(vertical, *picture, 0, {(40 - 16) / 2, (30 - 16 - 12) / 2}, Qt::white));
}

TEST(ToolbarButtons, LineBoxesDrawBarsAndStylesWithoutText)
{
    // With a null parent the combos are owned here, so unique_ptr deletes them.
    std::unique_ptr<QComboBox> widths(morvak::CMFCToolBarPenWidthComboBoxButton::CreateCombo(nullptr));
    std::unique_ptr<QComboBox> styles(morvak::CMFCToolBarPenStyleComboBoxButton::CreateCombo(nullptr));
    EXPECT_EQ(widths->width(), 80);
    EXPECT_EQ(styles->width(), 80);
    EXPECT_EQ(widths->currentIndex(), -1);
    ASSERT_EQ(widths->count(), 5);
    ASSERT_EQ(styles->count(), 5);
    EXPECT_EQ(styles->itemText(4), "双点虚线");
    EXPECT_EQ(styles->itemData(4).toInt(), 4);

    // Item i has text "i+1 pt" and data i+1. The size hint is the option's rect unchanged, and
    // painting draws a bar with no text.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(widths->itemText(i), QStringLiteral("%1 pt").arg(i + 1));
        const int width = widths->itemData(i).toInt();
        EXPECT_EQ(width, i + 1);
        for (const bool selected : {false, true}) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 120, 16);
            option.palette.setColor(QPalette::Base, Qt::white);
            option.state = selected ? QStyle::State_Selected : QStyle::State_None;
            EXPECT_EQ(widths->itemDelegate()->sizeHint(option, widths->model()->index(i, 0)), QSize(120, 16));
            QImage item(120, 16, QImage::Format_RGB32);
            // The magenta prefill proves that the delegate paints every pixel of the row.
            item.fill(Qt::magenta);
            {
                QPainter painter(&item);
                widths->itemDelegate()->paint(&painter, option, widths->model()->index(i, 0));
            }
            const QColor fill = selected ? QColor(180, 201, 233) : QColor(Qt::white);
            // The bar is centred on row 8, with a 2-pixel margin at each side. Width 3 gives top 7
            // and rows 7 to 9; width 4 gives top 6 and rows 6 to 9. Every other pixel is the fill:
            // white, or (180, 201, 233) when selected.
            const int top = 8 - width / 2;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 120; ++x) {
                    const bool inBar = y >= top && y < top + width && x >= 2 && x < 118;
                    ASSERT_EQ(item.pixelColor(x, y), inBar ? QColor(Qt::black) : fill)
                        << "width " << width << " at " << x << "," << y;
                }
        }
    }
}

TEST(ToolbarButtons, FontSizeBoxTakesDigitsAndAppliesOnceWhenLeft)
{
    // A 6000 × 4000 paper at 300 dpi, a new document, and one selected single-line label give the
    // font size command something to change.
    qdktest::DocumentFixture f;
    morvak::DPaper paper;
    paper.width = 6000;
    paper.height = 4000;
    paper.dpi = 300;
    f.prompts.wizardPaper = paper;
    auto doc = f.Make();
    ASSERT_TRUE(doc->OnNewDocument());
    auto* text = static_cast<morvak::DLabel*>(
        doc->Canvas().AddElement(std::make_unique<morvak::DLabelSingleline>(doc->Canvas().paper)));
    doc->Canvas().SelectElement(text);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* size = new morvak::CMFCToolBarFontSizeComboBoxEx;
    for (const char* item : {"8", "9", "10", "12"}) size->addItem(item);
    size->setCurrentIndex(0);
    auto* other = new QLineEdit;
    layout->addWidget(size);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Each command copies the box's text into the host's font size, then runs the command on the
    // document. applied records every text sent.
    std::vector<QString> applied;  // the texts sent
    QObject::connect(size, &morvak::CMFCToolBarFontSizeComboBoxEx::commandSent, [&](int32_t id) {
        f.host.fontSize = size->currentText();
        applied.push_back(size->currentText());
        doc->OnCommand(id);
    });
    EXPECT_EQ(size->width(), 60);

    size->setFocus();
    // Select-all first, so the typed text replaces "8" rather than adding to it.
    size->lineEdit()->selectAll();
    // Only digits are taken, so "1a+4.b" leaves "14".
    QTest::keyClicks(size->lineEdit(), "1a+4.b");
    EXPECT_EQ(size->currentText(), "14");
    // Leaving the box applies the edit exactly once.
    other->setFocus();
    EXPECT_EQ(applied, std::vector<QString>{"14"});
    EXPECT_EQ(text->font.lfHeight, 529) << "14 pt: 19 px of 宋体, 20.00 px a line";

    // Entering and leaving again without typing sends nothing.
    size->setFocus();
    other->setFocus();
    EXPECT_EQ(applied, std::vector<QString>{"14"});

    // Shown by the program while the box is not focused: not an edit.
    size->setCurrentText("9");
    size->setFocus();
    other->setFocus();
    EXPECT_EQ(applied, std::vector<QString>{"14"});
}

TEST(ToolbarButtons, FontNameBoxAppliesAChangedFaceWhenLeft)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Here no document is involved; only the command id 32850 and the send count are checked.
    auto* name = new morvak::CMFCToolBarFontComboBoxEx;
    auto* other = new QLineEdit;
    layout->addWidget(name);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int sent = 0;
    QObject::connect(name, &morvak::CMFCToolBarFontComboBoxEx::commandSent, [&sent](int32_t id) {
        EXPECT_EQ(id, 32850);
        ++sent;
    });
    name->setFocus();
    name->lineEdit()->selectAll();
    // A face name that need not exist is still applied, and EditText keeps it as typed.
    name->lineEdit()->insert("Zz测试字体");  // typed
    other->setFocus();
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(name->EditText(), "Zz测试字体");
    name->setFocus();
    other->setFocus();
    EXPECT_EQ(sent, 1);
}

TEST(ToolbarButtons, ToolTipDrawsItsIconCentred)
{
    morvak::CMFCToolTipCtrlEx tip;
    // There is no icon until some text is shown; ShowText then sets a 16 × 16 one.
    EXPECT_TRUE(tip.Icon().isNull());
    tip.ShowText("粗体", QPoint(10, 10));
    ASSERT_FALSE(tip.Icon().isNull());
    EXPECT_EQ(tip.Icon().size(), QSize(16, 16));
    EXPECT_EQ(tip.Text(), "粗体");

    QImage canvas(30, 24, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QImage expected = canvas.copy();
    {
        QPainter painter(&canvas);
        // OnDrawIcon centres the icon, at (7, 4) in a 30 × 24 rect. The reference draws it at the
        // same point.
        EXPECT_TRUE(tip.OnDrawIcon(painter, QRect(0, 0, 30, 24)));
        QPainter reference(&expected);
        reference.drawImage(QPoint((30 - 16) / 2, (24 - 16) / 2), tip.Icon());
    }
    EXPECT_EQ(canvas, expected);
    // Checking a pixel the icon covers ensures that the equality above isn't met by an icon that
    // draws nothing.
    EXPECT_NE(canvas.pixelColor(7 + 3, 4 + 8), QColor(Qt::white));
    // Empty text hides the tip.
    tip.ShowText(QString(), QPoint());
    EXPECT_FALSE(tip.isVisible());

    // Installed, it shows the tooltips of the application's widgets.
    QWidget widget;
    widget.setToolTip("斜体");
    // Install sets up one process-wide tip that takes ToolTip help events for any widget and shows
    // that widget's tooltip text. Uninstall sets Installed back to null so later tests see none.
    morvak::CMFCToolTipCtrlEx::Install();
    ASSERT_NE(morvak::CMFCToolTipCtrlEx::Installed(), nullptr);
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), QPoint(100, 100));
    QApplication::sendEvent(&widget, &help);
    EXPECT_TRUE(morvak::CMFCToolTipCtrlEx::Installed()->isVisible());
    EXPECT_EQ(morvak::CMFCToolTipCtrlEx::Installed()->Text(), "斜体");
    morvak::CMFCToolTipCtrlEx::Uninstall();
    EXPECT_EQ(morvak::CMFCToolTipCtrlEx::Installed(), nullptr);
}

}  // namespace

}  // namespace toolbar_buttons_test
