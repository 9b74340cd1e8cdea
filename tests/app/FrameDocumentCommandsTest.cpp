// The document commands inside the main frame: their states follow the selection, the boxes
// and colour buttons reach the document, and the text tool's drop-down opens through it.

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/frame/CMFCToolBarMenuButtonEx.h"
#include "model/design/DBarcode.h"
#include "model/design/DLabel.h"
#include "model/file/RecordClamp.h"
#include "platform/LogFont.h"
#include "tests/app/FrameTestSupport.h"
#include "ui/ColorButton.h"
#include "ui/UIBaseCanvas.h"

namespace {

TEST(FrameDocumentCommands, StatesBoxesAndDropDownsReachTheActiveDocument)
{
    qdktest::FrameFixture f;
    ASSERT_NE(f.Make(), nullptr);
    const QString path = f.Library() + "/类/标签.vrl";
    ASSERT_TRUE(qdktest::WriteLabelFile(path, "ID-1"));
    morvak::CQDKProDoc* doc = f.frame->OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    morvak::UIBaseCanvas& canvas = doc->Canvas();
    morvak::DLabel* text = nullptr;
    morvak::DBarcode* barcode = nullptr;
    // The written label holds one Code 128 and one text, so this loop finds one of each.
    for (auto& [id, element] : canvas.elements) {
        if (auto* t = dynamic_cast<morvak::DLabel*>(element.get())) text = t;
        if (auto* b = dynamic_cast<morvak::DBarcode*>(element.get())) barcode = b;
    }
    ASSERT_TRUE(text && barcode);
    morvak::CommandTable& commands = f.frame->Commands();

    // Selecting alone is not enough; NotifySelectionChanged updates the command states. With a
    // barcode selected, 32852 and the size box are disabled while 32956 stays enabled.
    canvas.SelectElement(barcode);
    canvas.NotifySelectionChanged();
    EXPECT_FALSE(commands.Action(32852)->isEnabled());
    EXPECT_FALSE(f.frame->FontSizeBox->isEnabled());
    EXPECT_TRUE(commands.Action(32956)->isEnabled());

    canvas.SelectElement(text);
    canvas.NotifySelectionChanged();
    EXPECT_TRUE(commands.Action(32852)->isEnabled());
    EXPECT_TRUE(f.frame->FontSizeBox->isEnabled());

    // Command 32851 reads the size box's text, so the text is set first. The stored lfHeight must
    // equal PointSizeLineHeight for 12 points.
    f.frame->FontSizeBox->setEditText("12");
    EXPECT_TRUE(commands.Execute(32851));
    EXPECT_EQ(::PointSize(text->font), 12);
    EXPECT_EQ(text->font.lfHeight, morvak::PointSizeLineHeight(text->font, 12));

    // Command 32856 copies the colour button's colour into the selected text's foreColor.
    f.frame->TextColorButton->SetColor(0x0000FF);
    EXPECT_TRUE(commands.Execute(32856));
    EXPECT_EQ(text->foreColor, 0x0000FF);

    // Command 32852 sets lfWeight to 700. Its checked state only shows after UpdateCommandUI.
    EXPECT_TRUE(commands.Execute(32852));
    EXPECT_EQ(text->font.lfWeight, 700);
    f.frame->UpdateCommandUI();
    EXPECT_TRUE(commands.Action(32852)->isChecked());

    // The text tool's button opens its menu through the document.
    QWidget* opened = nullptr;
    // A zero-delay timer records whichever popup is active while Execute runs and closes it. The
    // test then checks that it was the text tool button's menu.
    QTimer::singleShot(0, [&opened] {
        opened = QApplication::activePopupWidget();
        if (opened) opened->close();
    });
    EXPECT_TRUE(commands.Execute(32837));
    ASSERT_NE(opened, nullptr);
    const auto buttons = f.frame->findChildren<morvak::CMFCToolBarMenuButtonEx*>();
    const auto textButton = std::find_if(buttons.begin(), buttons.end(),
                                         [](const auto* b) { return b->Command() == 32837; });
    ASSERT_NE(textButton, buttons.end());
    EXPECT_EQ(opened, (*textButton)->menu());

    // Command 32914 sets the canvas tool to 3. After refreshing, 32837 shows checked and 32830
    // does not.
    EXPECT_TRUE(commands.Execute(32914));
    EXPECT_EQ(canvas.tool, 3);
    f.frame->UpdateCommandUI();
    EXPECT_TRUE(commands.Action(32837)->isChecked());
    EXPECT_FALSE(commands.Action(32830)->isChecked());
}

}  // namespace
