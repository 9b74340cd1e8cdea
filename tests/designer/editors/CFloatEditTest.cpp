// The numeric edit: shown text, exact decimal reading, stepping and the typing filter.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>

#include "designer/editors/CFloatEdit.h"

namespace {

using morvak::CFloatEdit;

TEST(CFloatEdit, SetValueShowsHundredthsWithinTheRange)
{
    struct Row {
        int min, max, value;
        bool accepted;
        const char* text;  // after the call; "12.34" was shown before it
    };
    const Row rows[] = {
        {0, 100000, -5, false, "12.34"},   // below min 0
        {-100, 100, -5, true, "-0.05"},
        {0, 100000, 1234, true, "12.34"},
        {0, 100000, 0, true, "0.00"},
        {0, 100000, 7, true, "0.07"},
        {0, 100000, 100000, true, "1000.00"},
        {0, 100000, 100001, false, "12.34"},
        {-10000, 10000, -10000, true, "-100.00"},
        {INT_MIN, INT_MAX, INT_MIN, true, "-21474836.48"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        CFloatEdit edit;
        edit.SetValue(1234);
        edit.SetRange(row.min, row.max);
        EXPECT_EQ(edit.SetValue(row.value), row.accepted);
        EXPECT_EQ(edit.text(), row.text);
    }
}

TEST(CFloatEdit, GetValueReadsTheLeadingDecimalExactly)
{
    struct Row {
        const char* text;
        int value;
    };
    const Row rows[] = {
        {"12.345", 1235},  // half away from zero, no binary fraction
        {"1.005", 101},
        {"0.285", 29},
        {"-0.005", -1},
        {"0.004999", 0},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"3.5mm", 350},
        {"  7", 700},
        {".5", 50},
        {"+2", 200},
        {"1.2.3", 120},
        {"--5", 0},
        {"21474836.47", INT_MAX},
        {"21474836.475", INT_MAX},  // saturated, not wrapped
        {"99999999999", INT_MAX},
        {"-21474836.48", INT_MIN},
        {"-99999999999.9", INT_MIN},
        {"0.00000000000000000000000000000000000005", 0},
        {"0.00500000000000000000000000000000000000", 1},
    };
    CFloatEdit edit;
    edit.SetRange(INT_MIN, INT_MAX);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        edit.setText(row.text);
        EXPECT_EQ(edit.GetValue(), row.value);
    }
    // Other scales multiply the same exact number; a scale of 0 or less is ignored.
    edit.setText("1.0005");
    edit.SetScale(1000);
    EXPECT_EQ(edit.GetValue(), 1001);
    edit.SetScale(0);
    edit.SetScale(-3);
    EXPECT_EQ(edit.GetScale(), 1000);
}

TEST(CFloatEdit, StepByKeepsWithinTheRange)
{
    struct Row {
        const char* text;
        int delta;
        const char* after;
    };
    const Row rows[] = {
        {"0.95", 1, "1.05"},
        {"0.05", -1, "0.00"},    // limited to min 0
        {"999.95", 1, "1000.00"},
        {"2000", 1, "1000.00"},  // a typed value beyond max comes back to max
        {"abc", 3, "0.30"},
        {"1.00", -1000000000, "0.00"},
        {"1.00", 1000000000, "1000.00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        CFloatEdit edit;
        edit.setText(row.text);
        edit.StepBy(row.delta);
        EXPECT_EQ(edit.text(), row.after);
    }
}

// An edit on screen with focus, text set and the cursor (or a selection) placed.
struct Typing {
    explicit Typing(int min = 0)
    {
        edit.SetRange(min, 100000);
        edit.show();
        edit.activateWindow();
        edit.setFocus();
    }
    void Start(const QString& text, int cursor, int selected = 0)
    {
        edit.setText(text);
        if (selected > 0) {
            edit.setSelection(cursor, selected);
        } else {
            edit.setCursorPosition(cursor);
        }
    }
    void Commit(const QString& commit, const QString& preedit = {})
    {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QApplication::sendEvent(&edit, &event);
    }
    CFloatEdit edit;
};

TEST(CFloatEdit, KeysPassDigitsOneDotAndALeadingMinus)
{
    struct Row {
        int min;
        const char* start;
        int cursor, selected;
        const char* typed;
        const char* after;
    };
    const Row rows[] = {
        {0, "", 0, 0, "1.2.3", "1.23"},      // a second "." is dropped
        {0, "1.5", 0, 3, ".", "1.5"},        // even when the "." is selected
        {0, "12", 2, 0, "a b,c", "12"},      // letters, blanks and commas
        {0, "", 0, 0, "-4", "4"},            // no "-" while min >= 0
        {-100, "", 0, 0, "-4", "-4"},
        {-100, "4", 1, 0, "-", "4"},         // only at position 0
        {-100, "-4", 0, 0, "-", "-4"},       // never a second one
        {-100, "-4", 0, 2, "-", "-"},        // replacing the selected one
        {-100, "24", 0, 1, "-", "-4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.start) + " + " + row.typed);
        Typing t(row.min);
        t.Start(row.start, row.cursor, row.selected);
        QTest::keyClicks(&t.edit, row.typed);
        EXPECT_EQ(t.edit.text(), row.after);
    }

    Typing t;
    t.Start("12", 2);
    QTest::keyClick(&t.edit, Qt::Key_Backspace);
    EXPECT_EQ(t.edit.text(), "1");
    QTest::keyClick(&t.edit, Qt::Key_Left);
    QTest::keyClick(&t.edit, Qt::Key_Delete);
    EXPECT_EQ(t.edit.text(), "");

    // Pasted text is not filtered; GetValue reads the number it begins with.
    QApplication::clipboard()->setText("x1.5");
    QTest::keyClick(&t.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t.edit.text(), "x1.5");
    EXPECT_EQ(t.edit.GetValue(), 0);
}

TEST(CFloatEdit, InputMethodCommitsAreFilteredToo)
{
    struct Row {
        int min;
        const char* start;
        int cursor;
        const char* commit;
        const char* after;
    };
    const Row rows[] = {
        {0, "", 0, "2a.3", "2.3"},
        {0, "1.", 2, "五.5", "1.5"},
        {0, "", 0, "１２", ""},  // full-width digits are not digits here
        {0, "", 0, "-1", "1"},
        {-100, "", 0, "-1-", "-1"},
        {0, "7", 1, "abc", "7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.commit);
        Typing t(row.min);
        t.Start(row.start, row.cursor);
        t.Commit(QString::fromUtf8(row.commit));
        EXPECT_EQ(t.edit.text(), row.after);
    }

    // A composition in progress is shown as it is; only its commit is filtered.
    Typing t;
    t.Start("3", 1);
    t.Commit({}, "wu");
    EXPECT_EQ(t.edit.text(), "3");
    t.Commit("五");
    EXPECT_EQ(t.edit.text(), "3");
}

}  // namespace
