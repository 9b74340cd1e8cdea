// The shared dialog widgets: colour button, stepper, marked list and header band.
#include <QAction>
#include <QColorDialog>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "tests/support/ModalDriver.h"
#include "tests/support/SpinArrows.h"
#include "ui/ColorButton.h"
#include "ui/HeaderBand.h"
#include "ui/MarkedList.h"
#include "ui/Stepper.h"

namespace {

using morvak::ColorButton;
using morvak::HeaderBand;
using morvak::MarkedList;
using morvak::Stepper;

TEST(ColorButton, AutomaticEntryGivesItsValue)
{
    // One row per automatic entry: its menu text, the value it stands for, and a different
    // starting colour so that the first trigger is a change.
    struct Row {
        const char* text;
        int32_t automatic;
        int32_t start;
    };
    for (const Row& row : {Row{"无", -1, 0x00FF8040}, Row{"默认", 0, 0x000000FF}}) {
        SCOPED_TRACE(row.text);
        ColorButton button;
        button.SetAutomatic(row.text, row.automatic);
        button.SetColor(row.start);
        // The spy is attached after SetColor, so only the triggers below are counted.
        QSignalSpy changed(&button, &ColorButton::colorChanged);
        ASSERT_NE(button.AutomaticAction(), nullptr);
        EXPECT_EQ(button.AutomaticAction()->text(), row.text);
        // The automatic entry heads the menu and "其他..." ends it.
        EXPECT_EQ(button.menu()->actions().first(), button.AutomaticAction());
        EXPECT_EQ(button.menu()->actions().last()->text(), "其他...");

        button.AutomaticAction()->trigger();
        EXPECT_EQ(button.GetColor(), row.automatic);
        button.AutomaticAction()->trigger();  // no change, no signal
        // The second trigger found the colour already equal, so one signal arrived, carrying the
        // automatic value.
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(changed.first().first().toInt(), row.automatic);
    }

    ColorButton none;
    none.SetAutomatic("无", -1);
    // When the colour equals the automatic value the button shows the entry's text and no swatch;
    // another colour shows a swatch and no text.
    none.SetColor(-1);
    EXPECT_EQ(none.text(), "无");
    EXPECT_TRUE(none.icon().isNull());
    none.SetColor(0x0000FF00);
    EXPECT_TRUE(none.text().isEmpty());
    EXPECT_FALSE(none.icon().isNull());

    ColorButton plain;
    EXPECT_EQ(plain.AutomaticAction(), nullptr);
    // Without SetAutomatic the menu holds a single action.
    EXPECT_EQ(plain.menu()->actions().size(), 1);
}

TEST(ColorButton, OtherOpensTheColourDialog)
{
    ColorButton button;
    button.SetAutomatic("无", -1);
    // Read as 0x00BBGGRR this is red 0x11, green 0x22 and blue 0x33, which the dialog must open
    // with.
    button.SetColor(0x00332211);
    QColor initial;
    qdktest::OnNextModal<QColorDialog>([&](QColorDialog* dialog) {
        initial = dialog->currentColor();
        // The chosen colour comes back in the same order: red 0x12, green 0x34 and blue 0x56 give
        // 0x00563412.
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    button.OtherAction()->trigger();
    EXPECT_EQ(initial, QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(button.GetColor(), 0x00563412);  // 0x00BBGGRR

    qdktest::OnNextModal<QColorDialog>([](QColorDialog* dialog) {
        dialog->setCurrentColor(Qt::white);
        // Rejecting discards the colour set inside the dialog.
        dialog->reject();
    });
    button.OtherAction()->trigger();
    EXPECT_EQ(button.GetColor(), 0x00563412);
}

TEST(Stepper, ReportsDeltasAndNeverMoves)
{
    QWidget window;
    // Owned by window, which deletes it.
    auto* stepper = new Stepper(&window);
    window.show();
    // Waits until the window is exposed so that clicks reach a laid-out widget.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy stepped(stepper, &Stepper::stepped);

    // Clicks land on the centres of the up and down arrow sub-controls.
    QTest::mouseClick(stepper, Qt::LeftButton, {}, qdktest::SpinArrowCentre(stepper, QStyle::SC_SpinBoxUp));
    QTest::mouseClick(stepper, Qt::LeftButton, {}, qdktest::SpinArrowCentre(stepper, QStyle::SC_SpinBoxDown));
    stepper->setFocus();
    QTest::keyClick(stepper, Qt::Key_Up);
    // Up steps by 1 and PageDown by 10 downward; the signal carries each delta while the position
    // stays 0.
    QTest::keyClick(stepper, Qt::Key_PageDown);
    std::vector<int> deltas;
    for (const QList<QVariant>& call : stepped) deltas.push_back(call.first().toInt());
    EXPECT_EQ(deltas, (std::vector<int>{1, -1, 1, -10}));
    EXPECT_EQ(stepper->Position(), 0);
    EXPECT_EQ(stepper->Minimum(), -1000000);
    EXPECT_EQ(stepper->Maximum(), 1000000);

    // The range bounds one delta from position 0.
    stepper->SetRange(-5, 0);
    stepped.clear();
    // +1 would pass the maximum 0 and −6 the minimum −5, so neither is reported; −5 lands exactly
    // on the bound.
    stepper->stepBy(1);
    stepper->stepBy(-6);
    stepper->stepBy(-5);
    ASSERT_EQ(stepped.size(), 1);
    EXPECT_EQ(stepped.first().first().toInt(), -5);
}

TEST(MarkedList, RowsHoldIndexesAndTheCurrentRowIsTheMark)
{
    MarkedList list;
    list.setHeaderLabels({"名称", "类型"});
    EXPECT_EQ(list.SelectionMark(), -1);
    // AddRow returns the new row number and stores 10 + i as that row's index.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.AddRow({QString("f%1").arg(i), "文本"}, 10 + i), i);
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_EQ(list.RowIndex(2), 12);
    // Rows outside 0 to count − 1 give −1, as does FindIndex for an index that no row holds.
    EXPECT_EQ(list.RowIndex(4), -1);
    EXPECT_EQ(list.RowIndex(-1), -1);
    EXPECT_EQ(list.FindIndex(13), 3);
    EXPECT_EQ(list.FindIndex(99), -1);

    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Spies are attached after the rows are added, so only the interaction below is recorded.
    QSignalSpy marks(&list, &MarkedList::markChanged);
    QSignalSpy activated(&list, &MarkedList::rowActivated);
    const QRect second = list.visualItemRect(list.topLevelItem(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list.SelectionMark(), 1);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.SelectionMark(), 2);
    const QPoint third = list.visualItemRect(list.topLevelItem(2)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third);  // a double click follows a press
    // The double click on row 2 gives one activation, carrying the row.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, third);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.first().first().toInt(), 2);

    list.SetSelectionMark(3);
    EXPECT_EQ(list.SelectionMark(), 3);
    EXPECT_TRUE(list.topLevelItem(3)->isSelected());
    list.SetSelectionMark(-1);
    EXPECT_EQ(list.SelectionMark(), -1);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    std::vector<int> seen;
    for (const QList<QVariant>& call : marks) seen.push_back(call.first().toInt());
    // The click gives 1, Down gives 2, then the two setters give 3 and −1; the press before the
    // double click adds nothing because row 2 was already the mark.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, -1}));

    list.SetSelectionMark(1);
    // Later rows move up, so the row holding 12 is now row 1; removing row 7, which does not
    // exist, changes nothing.
    list.RemoveRow(1);
    list.RemoveRow(7);
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.RowIndex(1), 12);
    list.SetRowIndex(1, 11);
    EXPECT_EQ(list.RowIndex(1), 11);
}

// The bounding box of dark pixels inside area.
QRect InkBox(const QImage& image, const QRect& area)
{
    // An empty QRect grows by union with each pixel whose qGray is below 128, so an area with no
    // dark pixel stays empty.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

int InkCount(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += qGray(image.pixel(x, y)) < 128;
    return n;
}

TEST(HeaderBand, WhiteBandWithBoldTitleAndPlainSubtitle)
{
    const QRgb grey = qRgb(200, 200, 200);
    QImage image(300, 80, QImage::Format_RGB32);
    // Grey background so that anything the band leaves unpainted stands apart from its white.
    image.fill(grey);
    QPainter painter(&image);
    // The same text on both lines, so any difference in ink comes from the font weight alone.
    HeaderBand::Paint(painter, 300, "AAAA", "AAAA");
    painter.end();

    // Title in rows 10-29, subtitle from row 30 on; nothing left of their x or below the band.
    const QRect title = InkBox(image, QRect(0, 0, 300, 30));
    // Rows 30 to 58, the rest of the band.
    const QRect subtitle = InkBox(image, QRect(0, 30, 300, 29));
    ASSERT_FALSE(title.isEmpty());
    ASSERT_FALSE(subtitle.isEmpty());
    EXPECT_GE(title.left(), 20);
    EXPECT_LE(title.left(), 21);
    EXPECT_GE(title.top(), 10);
    EXPECT_LE(title.top(), 13);
    EXPECT_GE(subtitle.left(), 40);
    EXPECT_LE(subtitle.left(), 41);
    EXPECT_GE(subtitle.top(), 30);
    EXPECT_LE(subtitle.top(), 33);
    // Cell height 14: capitals about 9 px high.
    EXPECT_GE(title.height(), 8);
    EXPECT_LE(title.height(), 11);
    // The bold title must carry at least a quarter more dark pixels than the plain subtitle.
    EXPECT_GT(InkCount(image, title), InkCount(image, subtitle) * 5 / 4);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    // The band is 59 rows high: row 58 is still white and row 59 is the untouched grey.
    EXPECT_EQ(image.pixel(299, 58), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 59), grey);
    EXPECT_EQ(image.pixel(299, 59), grey);

    // In a dialog the band spans the client width from the top.
    QDialog dialog;
    // AddTo puts the band at the top and returns the layout for the dialog's body below it.
    QVBoxLayout* body = HeaderBand::AddTo(&dialog, "直线对象", "定义直线对象的内容和样式。");
    body->addWidget(new QLabel("内容", &dialog));
    dialog.resize(320, 200);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* band = dialog.findChild<HeaderBand*>();
    ASSERT_NE(band, nullptr);
    // Full client width and the same 59 px height as the painted band.
    EXPECT_EQ(band->geometry(), QRect(0, 0, 320, 59));
    EXPECT_EQ(band->Title(), "直线对象");
    EXPECT_EQ(band->Subtitle(), "定义直线对象的内容和样式。");
}

}  // namespace
