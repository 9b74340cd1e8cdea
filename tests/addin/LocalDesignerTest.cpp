// The add-in's local designer: its control tree after creation, the command tables, the pop-up
// menus, zoom and arrangement, print, preview, settings and about.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

#include "addin/controls/FontAdapter.h"
#include "addin/controls/UIComboBox.h"
#include "addin/controls/UISplitH.h"
#include "addin/controls/UIStatusLabel.h"
#include "addin/local/UILocalDesigner.h"
#include "tests/addin/AddinTestSupport.h"
#include "designer/editors/UICanvas.h"
#include "ui/UICheckBox.h"
#include "ui/UIManager.h"
#include "ui/UIRadioButton.h"
#include "ui/UIRadioGroup.h"

using namespace morvak;

namespace {

// A designer that records which controls reached its click listener.
class RecordingDesigner : public UILocalDesigner {
public:
    RecordingDesigner() : UILocalDesigner(5) {}
    void OnClick(UIControl* sender) override
    {
        clicked.push_back(sender != nullptr ? sender->id : -1);
        UILocalDesigner::OnClick(sender);
    }
    std::vector<int32_t> clicked;
};

class LocalDesigner : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(1000, 700);
        ASSERT_TRUE(designer.CreateLocalUI(&host));
    }

    void Click(Point point)
    {
        intptr_t result = 0;
        designer.WindowProc(LocalEvent::Mouse(LocalMessage::LButtonDown, point), &result);
        designer.WindowProc(LocalEvent::Mouse(LocalMessage::LButtonUp, point), &result);
    }

    static Point CentreOf(const UIControl& control)
    {
        const Rect r = control.WindowRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    QWidget host;
    RecordingDesigner designer;
};

TEST_F(LocalDesigner, StartsWithOnlyNewOpenSettingsAndAboutReacting)
{
    struct Item {
        int32_t x;
        int32_t id;  // -1: a separator
    };
    const std::vector<Item> expected = {{12, 100},  {50, 101},  {88, 102},  {126, 104}, {164, 105}, {202, 106},
                                        {240, 107}, {278, -1},  {287, 108}, {325, 109}, {363, -1},  {372, 110},
                                        {410, 111}, {448, 112}, {486, -1},  {495, 113}, {533, 114}, {571, 115}};
    const std::vector<UIControl*>& items = designer.toolbar->Children();
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->x, expected[i].x);
        EXPECT_EQ(items[i]->y, 3);
        if (expected[i].id >= 0) {
            EXPECT_EQ(items[i]->id, expected[i].id);
        }
        EXPECT_EQ(items[i]->width, expected[i].id < 0 ? 9 : 32);
    }

    // Every button of the window pressed once: only four reach the designer.
    for (UIControl* item : items) Click(CentreOf(*item));
    EXPECT_EQ(designer.clicked, (std::vector<int32_t>{100, 101, 114, 115}));

    EXPECT_TRUE(designer.rulerBox->IsChecked());
    EXPECT_FALSE(designer.rulerBox->enabled);
    EXPECT_FALSE(designer.formatBrushBox->IsChecked());
    EXPECT_FALSE(designer.canvas->visible);
    EXPECT_EQ(designer.toolGroup->CheckedIndex(), 0);
    for (UIControl* tool : designer.toolGroup->Children()) EXPECT_FALSE(tool->enabled);
    for (UIControl* group : {designer.alignGroup, designer.centreGroup, designer.sizeGroup, designer.rotateGroup})
        for (UIControl* button : group->Children()) EXPECT_FALSE(button->enabled) << button->id;
    EXPECT_EQ(QString::fromUtf16(designer.GetStatusText()), QStringLiteral("已就绪"));
    for (uint32_t command = 20002; command <= 20011; ++command) EXPECT_FALSE(designer.IsCommandEnabled(command));
}

TEST_F(LocalDesigner, LaysOutColumnsAroundTheSurface)
{
    EXPECT_EQ(designer.leftPanel->width, 220);
    EXPECT_EQ(designer.rightPanel->width, 35);
    EXPECT_FALSE(designer.propertySplit->visible);
    EXPECT_TRUE(designer.rightToggle->IsChecked());
    EXPECT_FALSE(designer.leftToggle->IsChecked());
    EXPECT_EQ(designer.toolbar->WindowRect(), (Rect{0, 0, 1000, 38}));
    // From the right edge of the status bar: position, label name, messages.
    EXPECT_EQ(designer.coordLabel->WindowRect(), (Rect{844, 678, 1000, 700}));
    EXPECT_EQ(designer.labelNameLabel->WindowRect().right, 844);
    EXPECT_EQ(designer.statusLabel->WindowRect().right, 628);
    EXPECT_EQ(designer.coordLabel->text, QStringLiteral("坐标：[0, 0]"));
    // The surface's area lies between the columns.
    const Rect area = designer.canvas->Parent()->WindowRect();
    EXPECT_EQ(area, (Rect{220, 38, 965, 678}));
    // The text tool opens its menu rather than checking itself.
    auto* textTool = static_cast<UIRadioButton*>(designer.toolGroup->Children()[7]);
    EXPECT_EQ(textTool->id, UILocalDesigner::kTextToolId);
    EXPECT_FALSE(textTool->autoCheck);
    // Without any ".ttf" the font box and the symbol grid stay empty.
    EXPECT_TRUE(designer.fontCombo->text.isEmpty());
    EXPECT_EQ(designer.fontAdapter->GetCount(), 0);
    EXPECT_TRUE(designer.fontFamilies.empty());
}

}  // namespace
