/*
 * Checks that a Qt host widget carries Qt key and mouse input into the control tree and paints
 * each control's state bitmaps. The first test checks the key, shift and mouse-flag translation on
 * its own. The second builds a root holding an image button, a check box and a numeric up-down,
 * then shows the host. It alternates QTest input with grabs of the widget, comparing each
 * control's 78 × 30 area to the bitmap expected for its state and checking what one shared
 * Recorder received. Each step relies on the state the step before it left, so the order of the
 * input calls matters.
 */
#include <gtest/gtest.h>
#include <QTest>

#include "ui/ResourceTable.h"
#include "ui/UICheckBox.h"
#include "ui/UIHostWidget.h"
#include "ui/UIImageButton.h"
#include "ui/UINumericUpDown.h"
#include "ui/VirtualKey.h"

namespace ui_host_widget_test {

namespace {

using namespace morvak;

TEST(VirtualKey, QtKeysMapToTheControlsKeyCodes)
{
    // Each case gives a Qt key, its modifiers and the code the mapping must return. Keypad digits
    // land in a different range from the top-row ones (0x60 against 0x30), shift leaves a letter's
    // code unchanged, and keys with no mapping, such as Escape or a shifted punctuation key, must
    // give 0.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        uint32_t expected;
    } cases[] = {
        {Qt::Key_0, {}, 0x30},
        {Qt::Key_9, {}, 0x39},
        {Qt::Key_0, Qt::KeypadModifier, 0x60},
        {Qt::Key_7, Qt::KeypadModifier, 0x67},
        {Qt::Key_A, {}, 0x41},
        {Qt::Key_Z, Qt::ShiftModifier, 0x5A},
        {Qt::Key_Backspace, {}, 0x08},
        {Qt::Key_Return, {}, 0x0D},
        {Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
        {Qt::Key_End, {}, 0x23},
        {Qt::Key_Home, {}, 0x24},
        {Qt::Key_Left, {}, 0x25},
        {Qt::Key_Up, {}, 0x26},
        {Qt::Key_Right, {}, 0x27},
        {Qt::Key_Down, {}, 0x28},
        {Qt::Key_Delete, {}, 0x2E},
        {Qt::Key_Escape, {}, 0},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0},
    };
    // The key is streamed in hex, so a failing expectation names the entry that broke.
    for (const auto& c : cases) EXPECT_EQ(VirtualKeyFromQt(c.key, c.modifiers), c.expected) << std::hex << c.key;
    EXPECT_EQ(ShiftStateFromQt(Qt::ShiftModifier), kShiftDownBit);
    EXPECT_EQ(MouseKeyFlagsFromQt(Qt::LeftButton, Qt::ControlModifier), MK_LBUTTON | MK_CONTROL);
}

// One listener serves all three controls; each vector keeps its events in arrival order, so the
// test compares whole sequences.
class Recorder : public OnClickListener, public OnCheckChangedListener, public OnValueChangedListener {
public:
    void OnClick(UIControl* sender) override { clicks.push_back(sender->id); }
    void OnCheckChanged(UIControl*, bool checked) override { checks.push_back(checked); }
    void OnValueChanged(UIControl*, int value) override { values.push_back(value); }
    std::vector<int32_t> clicks;
    std::vector<bool> checks;
    std::vector<int> values;
};

// The 78 × 30 picture at left in the widget's grab equals the bitmap.
bool Shows(const QImage& grab, int left, uint32_t bitmap, int fromX = 0)
{
    const QImage expected = LoadBitmapResource(bitmap);
    // Only the first 30 rows and the columns from fromX to 77 are compared; for the spin box fromX
    // is 32, so its leftmost 32 columns are left out.
    for (int y = 0; y < 30; ++y)
        for (int x = fromX; x < 78; ++x)
            if (grab.pixel(left + x, y) != expected.pixel(x, y)) return false;
    return true;
}

TEST(UIHostWidget, QtInputDrivesAButtonACheckBoxAndASpinBox)
{
    UIHostWidget host;
    host.resize(300, 60);
    Recorder recorder;
    // The root stays owned by this unique_ptr until SetRootControl takes it; DockFill makes it
    // cover the whole 300 × 60 host, which the assertion after show checks.
    auto root = std::make_unique<UIControl>(&host.Manager());
    root->dock = DockFill;

    auto* button = new UIImageButton(&host.Manager());
    button->SetSize(78, 30);
    button->id = 998;
    // One bitmap per state: normal, hovered, and hovered while pressed.
    button->SetStateImage(0, 13438);
    button->SetStateImage(UIImage::kHovered, 13439);
    button->SetStateImage(UIImage::kHovered | UIImage::kPressed, 13440);
    button->clickListener = &recorder;
    root->AddChild(button);

    auto* box = new UICheckBox(&host.Manager());
    box->x = 100;
    box->SetSize(78, 30);
    box->SetStateImage(0, 13437);
    box->SetStateImage(UIImage::kChecked, 13436);
    box->checkListener = &recorder;
    root->AddChild(box);

    auto* spin = new UINumericUpDown(&host.Manager());
    spin->x = 200;
    spin->valueListener = &recorder;
    root->AddChild(spin);
    host.SetRootControl(std::move(root));
    host.show();
    // Input and grabs only make sense once the window is exposed, so the test stops here if it
    // never is.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_EQ(host.Manager().rootControl->WindowRect(), (Rect{0, 0, 300, 60}));

    QImage grab = host.grab().toImage();
    EXPECT_TRUE(Shows(grab, 0, 13438));
    EXPECT_TRUE(Shows(grab, 100, 13437));
    EXPECT_TRUE(Shows(grab, 200, UINumericUpDown::kBitmapNormal, 32));

    // Moving onto the button switches it to its hovered bitmap and pressing adds the pressed one.
    // Releasing at (12, 12), still inside the button, returns it to hovered and fires one click
    // carrying id 998.
    QTest::mouseMove(&host, QPoint(10, 10));
    EXPECT_TRUE(Shows(host.grab().toImage(), 0, 13439));
    QTest::mousePress(&host, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(Shows(host.grab().toImage(), 0, 13440));
    QTest::mouseRelease(&host, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_TRUE(Shows(host.grab().toImage(), 0, 13439));
    EXPECT_EQ(recorder.clicks, (std::vector<int32_t>{998}));

    // The move to x = 110 puts the mouse on the check box, so the button drops back to its normal
    // bitmap and the click checks the box once.
    QTest::mouseMove(&host, QPoint(110, 10));
    QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(110, 10));
    grab = host.grab().toImage();
    EXPECT_TRUE(Shows(grab, 100, 13436));
    EXPECT_TRUE(Shows(grab, 0, 13438));  // the mouse left the button
    EXPECT_EQ(recorder.checks, (std::vector<bool>{true}));

    // Typing into the spin box (it holds 1): Backspace, 4, 2, Enter, Backspace, keypad 7, then the
    // focus moves to the check box.
    QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(210, 10));
    // A click in the spin box's area starts editing, yet the drawn bitmap stays the normal one.
    ASSERT_TRUE(spin->IsEditing());
    EXPECT_TRUE(Shows(host.grab().toImage(), 200, UINumericUpDown::kBitmapNormal, 32));
    // Backspace clears the 1, then 4 and 2 make 42, and Return commits it, reporting 42 once.
    QTest::keyClick(&host, Qt::Key_Backspace);
    QTest::keyClick(&host, Qt::Key_4);
    QTest::keyClick(&host, Qt::Key_2);
    QTest::keyClick(&host, Qt::Key_Return);
    EXPECT_EQ(recorder.values, (std::vector<int>{42}));
    // After the commit Backspace removes only the last digit, leaving 4, and keypad 7 gives 47
    // with no report yet.
    QTest::keyClick(&host, Qt::Key_Backspace);
    QTest::keyClick(&host, Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(spin->value, 47);
    // Clicking the check box moves focus away, which commits and reports 47; the same click
    // unchecks the box that was checked above.
    QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(110, 10));
    EXPECT_EQ(recorder.values, (std::vector<int>{42, 47}));
    EXPECT_FALSE(box->IsChecked());

    // The increment button shows pressed while down and steps on release.
    QTest::mousePress(&host, Qt::LeftButton, {}, QPoint(240, 15));
    // (240, 15) lies on the increment button: it shows pressed while held, and the step to 48 is
    // only reported on release.
    EXPECT_TRUE(Shows(host.grab().toImage(), 200, UINumericUpDown::kBitmapIncrementPressed, 32));
    QTest::mouseRelease(&host, Qt::LeftButton, {}, QPoint(240, 15));
    EXPECT_EQ(recorder.values, (std::vector<int>{42, 47, 48}));
    // value is set directly, so host.update() asks for a repaint before the grab; at 100 the spin
    // box shows its at-maximum bitmap.
    spin->value = 100;
    host.update();
    EXPECT_TRUE(Shows(host.grab().toImage(), 200, UINumericUpDown::kBitmapAtMaximum, 32));
}

}  // namespace

}  // namespace ui_host_widget_test
