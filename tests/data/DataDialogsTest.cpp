// The set editor, the date picker and the flat button.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QPlainTextEdit>
#include <algorithm>
#include <json/value.h>

#include "data/dialogs/CArrayEditDlg.h"
#include "data/dialogs/CDatePickerDlg.h"
#include "data/dialogs/CDrawButton.h"
#include "foundation/JsonParse.h"

using morvak::CArrayEditDlg;
using morvak::CDatePickerDlg;
using morvak::CDrawButton;

TEST(ArrayEditDlg, ShowsDistinctStringsAndReadsEveryLineWhole)
{
    CArrayEditDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "集合 - 一行代表一个元素");
    // A JSON array holding a repeated string, a number, null and an object shows only its distinct
    // strings, one per line, in first-seen order, so the second "甲" and the non-strings are
    // dropped.
    dialog.SetText(R"(["甲", "乙", "甲", 5, null, {"a": "b"}])");
    EXPECT_EQ(dialog.Lines()->toPlainText(), "甲\n乙");
    // Text that is not a JSON array (bad JSON, an object, a bare string, null or nothing) clears
    // the editor rather than keeping the list shown before.
    for (const char* other : {"not json", R"({"a": "b"})", R"("text")", "null", ""}) {
        SCOPED_TRACE(other);
        dialog.SetText(other);
        EXPECT_EQ(dialog.Lines()->toPlainText(), "");
    }

    const QString longLine(5000, QLatin1Char('x'));
    // The lines are short, long, empty, short, long; accept keeps each distinct line once and
    // whole, so the result has three elements and the blank line becomes "".
    dialog.Lines()->setPlainText("short\n" + longLine + "\n\nshort\n" + longLine);
    dialog.accept();
    Json::Value array;
    ASSERT_TRUE(morvak::ParseJson(dialog.Text().toStdString(), array));
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array[0].asString(), "short");
    EXPECT_EQ(array[1].asString(), longLine.toStdString());
    EXPECT_EQ(array[2].asString(), "");

    // An empty editor still writes an array, "[]" followed by a newline.
    dialog.Lines()->clear();
    dialog.accept();
    EXPECT_EQ(dialog.Text(), "[]\n");
}

TEST(DatePickerDlg, PlacesTheCalendarAboveTwoCentredButtonsAndKeepsThePickedDate)
{
    CDatePickerDlg dialog;
    const QSize calendar = dialog.Calendar()->minimumSizeHint();
    const QSize button = dialog.OkButton()->size();
    EXPECT_EQ(dialog.Calendar()->geometry(), QRect(QPoint(4, 5), calendar));
    // Width is the larger of the calendar plus 10 and two buttons plus 30; height is the calendar
    // plus two button heights plus 5, e.g. a 250x180 calendar and 75x23 buttons give 260x231.
    EXPECT_EQ(dialog.size(), QSize(std::max(calendar.width() + 10, 2 * button.width() + 30),
                                   calendar.height() + 2 * button.height() + 5));
    const QRect ok = dialog.OkButton()->geometry();
    const QRect cancel = dialog.CancelButton()->geometry();
    // With a 180-high calendar and 23-high buttons, the top is 180 + 11 + 5 = 196; the half height
    // uses integer division.
    EXPECT_EQ(ok.top(), calendar.height() + button.height() / 2 + 5);
    EXPECT_EQ(cancel.top(), ok.top());
    // QRect::right() is left + width - 1, so the -1 makes this the 10-pixel gap between the two
    // buttons.
    EXPECT_EQ(cancel.left() - ok.right() - 1, 10);
    // The left and right margins may differ by one pixel, which allows for rounding when the pair
    // is centred.
    EXPECT_LE(std::abs(ok.left() - (dialog.width() - 1 - cancel.right())), 1);
    EXPECT_EQ(dialog.OkButton()->text(), "确定");
    EXPECT_EQ(dialog.CancelButton()->text(), "取消");
    EXPECT_EQ(dialog.OkButton()->FillColor(), QColor(71, 152, 214));
    EXPECT_EQ(dialog.CancelButton()->TextColor(), QColor(64, 64, 64));

    EXPECT_FALSE(dialog.PickedDate().isValid());
    dialog.Calendar()->setSelectedDate(QDate(2026, 3, 7));
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.PickedDate(), QDate(2026, 3, 7));

    // A selected date is not kept when the dialog is cancelled.
    CDatePickerDlg cancelled;
    cancelled.Calendar()->setSelectedDate(QDate(2026, 3, 7));
    cancelled.CancelButton()->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_FALSE(cancelled.PickedDate().isValid());
}

TEST(DrawButton, PaintsABlackFrameFilledWithItsColourAndItsCaption)
{
    CDrawButton button("确定", QColor(71, 152, 214), Qt::white);
    button.resize(80, 28);
    const QImage image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(79, 27), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(71, 152, 214));
    int captionPixels = 0;
    // The blue fill has red 71, so only the white caption can put pixels with red above 160 in
    // this middle band.
    for (int y = 4; y < 24; ++y)
        for (int x = 20; x < 60; ++x) captionPixels += image.pixelColor(x, y).red() > 160;  // towards white
    EXPECT_GT(captionPixels, 10);
}
