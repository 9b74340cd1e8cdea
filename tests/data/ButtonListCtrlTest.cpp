// In-place editing of CButtonListCtrl under QTest: clicks, typing, ending an edit, browse cells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "data/dialogs/CArrayEditDlg.h"
#include "data/dialogs/CButtonListCtrl.h"
#include "data/dialogs/CInPlaceButton.h"
#include "data/dialogs/CInPlaceEdit.h"

using morvak::CArrayEditDlg;
using morvak::CButtonListCtrl;
using morvak::CInPlaceEdit;

namespace {

class ButtonListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list_.setColumnCount(5);
        list_.setRowCount(3);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 5; ++column)
                list_.setItem(row, column, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(row).arg(column)));
        for (int column = 0; column < 5; ++column) list_.setColumnWidth(column, column == 3 ? 100 : 60);
        list_.resize(600, 300);  // room beside and below the cells
        list_.show();
        list_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list_));
    }

    QRect CellRect(int row, int column) const { return list_.visualRect(list_.model()->index(row, column)); }

    void ClickAt(QPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(list_.viewport(), Qt::LeftButton, modifiers, point);
        QCoreApplication::processEvents();
    }
    void Click(int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        ClickAt(CellRect(row, column).center(), modifiers);
    }

    // The open text editor, or null.
    CInPlaceEdit* Editor() const
    {
        for (CInPlaceEdit* edit : list_.findChildren<CInPlaceEdit*>())
            if (edit->isVisible()) return edit;
        return nullptr;
    }

    QString CellText(int row, int column) const { return list_.item(row, column)->text(); }

    CButtonListCtrl list_;
};

}  // namespace

TEST_F(ButtonListTest, TheFirstClickSelectsTheSecondEdits)
{
    Click(1, 1);
    EXPECT_EQ(list_.currentRow(), 1);
    EXPECT_TRUE(list_.selectionModel()->isRowSelected(1, QModelIndex()));
    EXPECT_EQ(Editor(), nullptr);

    Click(1, 2);
    CInPlaceEdit* edit = Editor();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "r1c2");
    EXPECT_EQ(edit->selectedText(), "r1c2");
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(ButtonListTest, ClicksBesideTheCellsModifiedClicksAndReadOnlyColumnsDoNotEdit)
{
    list_.AddReadOnlyColumn(0);
    Click(1, 1);
    ClickAt(QPoint(CellRect(1, 4).right() + 20, CellRect(1, 4).center().y()));  // beyond the last column
    ClickAt(QPoint(CellRect(2, 1).center().x(), CellRect(2, 1).bottom() + 20));  // below the last row
    EXPECT_EQ(list_.currentRow(), 1);
    EXPECT_EQ(list_.selectionModel()->selectedRows().size(), 1);
    Click(1, 1, Qt::ShiftModifier);
    EXPECT_EQ(Editor(), nullptr);
    Click(1, 0);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_FALSE(list_.EditCell(1, 0));
}

TEST_F(ButtonListTest, ADigitColumnBeepsOnALetterYetPastes)
{
    list_.SetValidChars(1, "0123456789");
    ASSERT_TRUE(list_.EditCell(0, 1));
    CInPlaceEdit* edit = Editor();
    ASSERT_NE(edit, nullptr);
    QSignalSpy refused(edit, &CInPlaceEdit::charRefused);
    QTest::keyClicks(edit, "12a3");
    EXPECT_EQ(edit->text(), "123");
    EXPECT_EQ(refused.count(), 1);

    QGuiApplication::clipboard()->setText("ab");
    QTest::keySequence(edit, QKeySequence::Paste);
    EXPECT_EQ(edit->text(), "123ab");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(edit->text(), "123a");
    EXPECT_EQ(refused.count(), 1);
}

TEST_F(ButtonListTest, EscapeRestoresWhileEnterAndAClickElsewhereStoreAndSignalOnce)
{
    QSignalSpy edited(&list_, &CButtonListCtrl::cellEdited);
    Click(0, 2);
    Click(0, 2);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClicks(Editor(), "typed");
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(CellText(0, 2), "r0c2");
    EXPECT_EQ(edited.count(), 0);

    Click(0, 2);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClicks(Editor(), "entered");
    QTest::keyClick(Editor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(CellText(0, 2), "entered");
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0), QVariantList({0, 2, QString("entered")}));

    // A click on another cell only ends the edit; the next selects, the one after edits.
    Click(0, 2);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClicks(Editor(), "clicked");
    Click(2, 0);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(CellText(0, 2), "clicked");
    ASSERT_EQ(edited.count(), 2);
    EXPECT_EQ(edited.at(1), QVariantList({0, 2, QString("clicked")}));
    EXPECT_EQ(list_.currentRow(), 0);
    Click(2, 0);
    EXPECT_EQ(list_.currentRow(), 2);
    EXPECT_EQ(Editor(), nullptr);
    Click(2, 0);
    EXPECT_NE(Editor(), nullptr);
    EXPECT_EQ(edited.count(), 2);
}

TEST_F(ButtonListTest, ABrowseCellEditsItsSetThroughTheButton)
{
    QSignalSpy edited(&list_, &CButtonListCtrl::cellEdited);
    list_.AddBrowseCell(1);
    list_.item(1, CButtonListCtrl::kBrowseColumn)->setText(R"(["a"])");
    Click(1, 3);
    Click(1, 3);
    ASSERT_NE(list_.BrowseButton(), nullptr);
    EXPECT_EQ(Editor(), nullptr);
    const QRect wide = CellRect(1, 3);
    EXPECT_EQ(list_.BrowseButton()->geometry(), QRect(wide.right() - 34, wide.top(), 35, wide.height()));
    EXPECT_EQ(list_.BrowseButton()->text(), "...");

    list_.setColumnWidth(3, 30);
    Click(1, 3);
    morvak::CInPlaceButton* button = list_.BrowseButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), CellRect(1, 3));  // narrower than the button: covered whole

    QString shown;
    QTimer::singleShot(0, [&shown] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<CArrayEditDlg*>(widget);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            shown = dialog->Lines()->toPlainText();
            dialog->Lines()->setPlainText("a\nb\na");
            dialog->accept();
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(shown, "a");
    EXPECT_EQ(CellText(1, 3), "[ \"a\", \"b\" ]\n");
    EXPECT_EQ(list_.BrowseButton(), nullptr);
    EXPECT_EQ(edited.count(), 0);
}

TEST_F(ButtonListTest, ScrollingEndsAnOpenEdit)
{
    list_.resize(200, 300);
    QCoreApplication::processEvents();
    QSignalSpy edited(&list_, &CButtonListCtrl::cellEdited);
    ASSERT_TRUE(list_.EditCell(0, 4));  // scrolled into view first
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(list_.viewport()->rect().contains(CellRect(0, 4)));
    QTest::keyClicks(Editor(), "scrolled");
    list_.horizontalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(CellText(0, 4), "scrolled");
    EXPECT_EQ(edited.count(), 1);
}

// Browse cells stay with their rows: rows inserted above move them down, a removed row takes its
// browse cell along, and the rows below move up.
TEST_F(ButtonListTest, BrowseCellsFollowTheirRows)
{
    list_.AddBrowseCell(1);
    list_.AddBrowseCell(2);
    list_.insertRow(0);
    EXPECT_FALSE(list_.IsBrowseCell(1, 3));
    EXPECT_TRUE(list_.IsBrowseCell(2, 3));
    EXPECT_TRUE(list_.IsBrowseCell(3, 3));

    list_.removeRow(2);
    EXPECT_TRUE(list_.IsBrowseCell(2, 3));  // the former row 3
    EXPECT_FALSE(list_.IsBrowseCell(3, 3));
    list_.removeRow(2);
    list_.insertRow(2);
    EXPECT_FALSE(list_.IsBrowseCell(2, 3)) << "a new row is no browse cell";

    list_.AddBrowseCell(0);
    list_.setRowCount(0);
    list_.setRowCount(3);
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(list_.IsBrowseCell(row, 3));
}

// In a dialog, Enter in the editor stores the text before anything else sees the key: the
// dialog's default button is not pressed.
TEST(ButtonListInDialog, EnterStoresTheTextAndLeavesTheDefaultButtonAlone)
{
    QDialog dialog;
    auto* list = new CButtonListCtrl(&dialog);
    auto* button = new QPushButton("添加", &dialog);
    button->setDefault(true);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(button);
    list->setColumnCount(1);
    list->setRowCount(1);
    list->setItem(0, 0, new QTableWidgetItem("old"));
    QSignalSpy pressed(button, &QPushButton::clicked);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(list->EditCell(0, 0));
    auto* editor = qobject_cast<CInPlaceEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "new");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(list->item(0, 0)->text(), "new");
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}
