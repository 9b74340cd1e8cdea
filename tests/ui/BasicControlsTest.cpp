#include <gtest/gtest.h>
#include <QFontMetrics>
#include <limits>
#include <map>

#include "platform/LogFont.h"
#include "tests/ui/UITestSupport.h"
#include "ui/ResourceTable.h"
#include "ui/UICheckBox.h"
#include "ui/UIImageButton.h"
#include "ui/UILabel.h"
#include "ui/UINumericUpDown.h"
#include "ui/UIRadioButton.h"
#include "ui/UIRadioGroup.h"
#include "ui/VirtualKey.h"

namespace basic_controls_test {

namespace {

using namespace morvak;
using uitest::RecordingManager;

// Paints control as the manager's root and returns the picture.
QImage Render(RecordingManager& manager, UIControl& control)
{
    manager.rootControl = &control;
    return uitest::PaintTree(manager, control.width, control.height);
}

// The bounding box of every pixel that is not white.
QRect Ink(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(UILabel, AlignsItsTextAndRepaintsOnlyOnChange)
{
    enum Place { Start, Centre, End };
    const struct {
        int32_t alignment;
        Place horizontal;
        Place vertical;
    } cases[] = {{0, Start, Start},  {0x2, End, Start},     {0x4, Centre, Start}, {0x6, End, Start},
                 {0x10, Start, End}, {0x20, Start, Centre}, {0x30, Start, End},   {0x24, Centre, Centre}};
    const auto placed = [](Place place, int before, int after) {
        switch (place) {
            case Start:
                return before < after && before <= 3;
            case End:
                return after < before && after <= 6;
            default:
                return std::abs(before - after) <= 4;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        RecordingManager manager;
        UILabel label(&manager);
        label.SetSize(200, 40);
        label.alignment = c.alignment;
        label.SetText(QStringLiteral("WW"));
        const QRect ink = Ink(Render(manager, label));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_PRED3(placed, c.horizontal, ink.left(), 199 - ink.right());
        EXPECT_PRED3(placed, c.vertical, ink.top(), 39 - ink.bottom());
    }

    RecordingManager manager;
    UILabel label(&manager);
    label.SetText(QStringLiteral("价格"));
    EXPECT_EQ(manager.requests.size(), 1u);
    label.SetText(QStringLiteral("价格"));
    EXPECT_EQ(manager.requests.size(), 1u);
    label.SetText(QString());
    EXPECT_EQ(manager.requests.size(), 2u);
    EXPECT_TRUE(Ink(Render(manager, label)).isEmpty());
}

TEST(UIImage, PicksTheExactStateThenDisabledCheckedPressedThenNormal)
{
    const struct {
        const char* name;
        std::map<uint32_t, uint32_t> images;
        int32_t state;
        uint32_t expected;
    } cases[] = {
        {"pressed and hovered falls back to pressed", {{0, 100}, {4, 104}}, 0x6, 104},
        {"an exact entry wins", {{0, 100}, {4, 104}, {6, 106}}, 0x6, 106},
        {"an exact entry of id 0 wins too", {{0, 100}, {6, 0}}, 0x6, 0},
        {"disabled and checked: the disabled image", {{0, 100}, {8, 108}, {0x10, 116}}, 0x18, 116},
        {"disabled and checked without it: normal", {{0, 100}, {8, 108}}, 0x18, 100},
        {"a fallback bound to 0 is skipped", {{0, 100}, {0x10, 0}}, 0x12, 100},
        {"hover has no fallback", {{0, 100}, {2, 102}}, 0xA, 100},
        {"hover through its exact entry", {{0, 100}, {2, 102}}, 0x2, 102},
        {"nothing bound", {}, 0x4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingManager manager;
        UIImage image(&manager);
        for (const auto& [state, id] : c.images) image.SetStateImage(state, id);
        image.state = c.state;
        EXPECT_EQ(image.GetStateImage(), c.expected);
    }

    RecordingManager manager;
    UIImage image(&manager);
    image.state = UIImage::kChecked;
    image.SetEnabled(false);
    EXPECT_EQ(image.state, 0x18);
    EXPECT_FALSE(image.enabled);
    image.SetEnabled(true);
    EXPECT_EQ(image.state, 0x8);
}

class CheckLog : public OnCheckChangedListener, public OnCheckIndexChangedListener, public OnValueChangedListener {
public:
    void OnCheckChanged(UIControl*, bool checked) override { checks.push_back(checked); }
    void OnCheckIndexChanged(UIControl*, int index) override { indexes.push_back(index); }
    void OnValueChanged(UIControl*, int value) override { values.push_back(value); }
    std::vector<bool> checks;
    std::vector<int> indexes;
    std::vector<int> values;
};

TEST(UIImageButton, HoverAndPressBitsFollowTheMouse)
{
    uitest::Window w;
    auto* button = w.Add(new UIImageButton(&w.manager));
    button->SetSize(40, 20);

    w.manager.OnMouseMove(Point{5, 5});
    EXPECT_EQ(button->state, UIImage::kHovered);
    w.manager.OnLButtonDown(Point{5, 5});
    EXPECT_EQ(button->state, UIImage::kHovered | UIImage::kPressed);
    w.manager.OnLButtonUp(Point{5, 5});
    EXPECT_EQ(button->state, UIImage::kHovered);
    w.manager.OnMouseMove(Point{60, 60});
    EXPECT_EQ(button->state, 0);
}

TEST(UICheckBox, TogglesOnEveryPressEvenWhenReleasedOutside)
{
    uitest::Window w;
    auto* box = w.Add(new UICheckBox(&w.manager));
    box->SetSize(20, 20);
    CheckLog log;
    box->checkListener = &log;

    w.manager.OnLButtonDown(Point{5, 5});
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(box->state & UIImage::kPressed, 0);
    w.manager.OnLButtonUp(Point{80, 80});
    EXPECT_TRUE(box->IsChecked());
    w.Click(Point{5, 5});
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(log.checks, (std::vector<bool>{true, false}));
}

TEST(UIRadioGroup, ChecksOneButtonAndReportsItsIndex)
{
    uitest::Window w;
    auto* group = w.Add(new UIRadioGroup(&w.manager));
    group->SetSize(200, 40);
    CheckLog log;
    group->indexListener = &log;
    auto* plain = new UIControl(&w.manager);  // accepted, not counted as a button
    plain->SetSize(0, 0);
    group->AddChild(plain);
    std::vector<UIRadioButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* button = new UIRadioButton(&w.manager);
        button->x = 40 * i;
        button->SetSize(30, 30);
        group->AddChild(button);
        buttons.push_back(button);
    }
    ASSERT_EQ(group->Children().size(), 4u);
    buttons[0]->state = UIImage::kChecked;
    buttons[2]->state = UIImage::kChecked;

    const auto press = [&](int x) { w.Click(Point{x, 10}); };
    press(50);
    EXPECT_FALSE(buttons[0]->IsChecked());
    EXPECT_TRUE(buttons[1]->IsChecked());
    EXPECT_FALSE(buttons[2]->IsChecked());
    EXPECT_EQ(group->CheckedIndex(), 1);
    EXPECT_EQ(log.indexes, (std::vector<int>{1}));
    press(50);
    EXPECT_EQ(log.indexes, (std::vector<int>{1}));
    press(90);
    EXPECT_FALSE(buttons[1]->IsChecked());
    EXPECT_EQ(log.indexes, (std::vector<int>{1, 2}));

    delete buttons[2];  // a button going on its own leaves the group's list
    EXPECT_EQ(group->CheckedButton(), nullptr);
    press(10);
    EXPECT_EQ(log.indexes, (std::vector<int>{1, 2, 0}));
    group->RemoveAllChildren();
    EXPECT_EQ(group->CheckedIndex(), -1);
    EXPECT_TRUE(group->Children().empty());
}

// Three radio buttons 30 wide, 40 apart, in a group at (0, 0).
struct RadioRow : uitest::Window {
    RadioRow()
    {
        group = Add(new UIRadioGroup(&manager));
        group->SetSize(200, 40);
        group->indexListener = &log;
        for (int i = 0; i < 3; ++i) {
            auto* button = new UIRadioButton(&manager);
            button->x = 40 * i;
            button->SetSize(30, 30);
            group->AddChild(button);
            buttons.push_back(button);
        }
    }
    std::vector<bool> Checked() const
    {
        std::vector<bool> out;
        for (const UIRadioButton* b : buttons) out.push_back(b->IsChecked());
        return out;
    }
    void Press(int i) { Click(Point{40 * i + 10, 10}); }

    UIRadioGroup* group;
    std::vector<UIRadioButton*> buttons;
    CheckLog log;
};

TEST(UIRadioGroup, SetCheckedIndexChecksFromCodeWithoutTellingTheListener)
{
    RadioRow r;
    r.Press(0);
    ASSERT_EQ(r.log.indexes, (std::vector<int>{0}));
    const size_t requestsBefore = r.manager.requests.size();
    EXPECT_EQ(r.group->SetCheckedIndex(2), 3);
    EXPECT_EQ(r.Checked(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(r.group->CheckedIndex(), 2);
    EXPECT_EQ(r.group->CheckedButton(), r.buttons[2]);
    EXPECT_EQ(r.manager.requests.size() - requestsBefore, 3u);  // each button repaints
    r.Press(2);  // already the group's checked button
    EXPECT_EQ(r.log.indexes, (std::vector<int>{0}));
    r.Press(1);
    EXPECT_EQ(r.log.indexes, (std::vector<int>{0, 1}));

    // Out of range: nothing stays checked, and a click on the button checked before is reported.
    for (const int n : {3, -1}) {
        SCOPED_TRACE(n);
        r.group->SetCheckedIndex(1);
        EXPECT_EQ(r.group->SetCheckedIndex(n), 3);
        EXPECT_EQ(r.Checked(), (std::vector<bool>{false, false, false}));
        EXPECT_EQ(r.group->CheckedIndex(), -1);
        r.log.indexes.clear();
        r.Press(1);
        EXPECT_EQ(r.log.indexes, (std::vector<int>{1}));
    }
}

TEST(UIRadioButton, WithoutAutoCheckAClickNeverChecksIt)
{
    RadioRow r;
    r.buttons[1]->autoCheck = false;
    r.Press(1);
    r.Press(1);
    EXPECT_EQ(r.Checked(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(r.log.indexes.empty());
    EXPECT_EQ(r.buttons[1]->state & UIImage::kPressed, 0);
    r.group->SetCheckedIndex(1);  // its owner checks it from code
    EXPECT_TRUE(r.buttons[1]->IsChecked());
}

// A spin box at (0, 0) in a focusable root, focused by a press in its field.
struct Spin : uitest::Window {
    explicit Spin(int32_t value, int32_t maximum = 100, int32_t minimum = 0)
    {
        spin = Add(new UINumericUpDown(&manager));
        spin->value = value;
        spin->maximum = maximum;
        spin->minimum = minimum;
        spin->valueListener = &log;
    }
    void Focus() { Click(Point{10, 10}); }
    bool Key(uint32_t key) { return manager.OnKeyDown(key, 0); }

    UINumericUpDown* spin;
    CheckLog log;
};

TEST(UINumericUpDown, TypingEditsTheValueWithinTheMaximum)
{
    const uint32_t bs = VK_BACK;
    const auto digit = [](char d) { return static_cast<uint32_t>(d); };
    const struct {
        const char* name;
        int32_t value;
        int32_t maximum;
        std::vector<uint32_t> keys;
        int32_t expected;
    } cases[] = {
        {"995 passes the maximum: 5 dropped", 99, 100, {digit('5')}, 99},
        {"Backspaces to empty, then 5", 99, 100, {bs, bs, digit('5')}, 5},
        {"from empty 1, 0, 0 then a further 0 dropped",
         7,
         100,
         {bs, digit('1'), digit('0'), digit('0'), digit('0')},
         100},
        {"digits ignored at the maximum", 100, 100, {digit('0'), digit('1')}, 100},
        {"keypad digits", 0, 100, {VK_NUMPAD0 + 1, VK_NUMPAD0 + 2}, 12},
        {"Backspace on the empty field", 7, 100, {bs, bs}, -1},
        {"no overflow below a large maximum", 300000000, std::numeric_limits<int32_t>::max(), {digit('9')}, 300000000},
        {"other keys are taken and ignored", 5, 100, {VK_LEFT, VK_A}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Spin s(c.value, c.maximum);
        EXPECT_FALSE(s.Key(digit('1')));  // not focused yet
        s.Focus();
        ASSERT_EQ(s.manager.focusedControl, s.spin);
        for (const uint32_t key : c.keys) EXPECT_TRUE(s.Key(key));
        EXPECT_EQ(s.spin->value, c.expected);
        EXPECT_TRUE(s.log.values.empty());
    }
}

TEST(UINumericUpDown, CommitsOnFocusLossOrEnterAndStepsOnRelease)
{
    Spin s(7);
    s.Focus();
    s.Key(VK_BACK);
    s.Click(Point{150, 50});  // the root takes the focus
    EXPECT_EQ(s.spin->value, 0);
    EXPECT_FALSE(s.spin->IsEditing());
    EXPECT_EQ(s.log.values, (std::vector<int>{0}));

    s.Focus();
    s.Key('4');
    s.Key('2');
    s.Key(VK_RETURN);
    EXPECT_FALSE(s.spin->IsEditing());
    EXPECT_EQ(s.manager.focusedControl, s.spin);
    s.Click(Point{150, 50});  // unchanged since Enter: nothing more to report
    EXPECT_EQ(s.log.values, (std::vector<int>{0, 42}));

    Spin top(100);
    top.Click(Point{40, 15});  // increment at the maximum
    EXPECT_EQ(top.spin->value, 100);
    top.Click(Point{60, 15});
    EXPECT_EQ(top.spin->value, 99);
    top.Click(Point{40, 15});
    EXPECT_EQ(top.spin->value, 100);
    EXPECT_EQ(top.log.values, (std::vector<int>{99, 100}));

    Spin bottom(0);
    bottom.Click(Point{60, 15});  // decrement at the minimum
    EXPECT_EQ(bottom.spin->value, 0);
    EXPECT_TRUE(bottom.log.values.empty());
}

TEST(UINumericUpDown, CaretFlipsEvery501msAcrossTheWrap)
{
    Spin s(5);
    s.manager.tick = 0xFFFFFF00u;
    s.Focus();
    s.manager.requests.clear();
    s.manager.OnTimer(1, 0xFFFFFF00u + 500);
    EXPECT_TRUE(s.manager.requests.empty());
    s.manager.OnTimer(1, 0xFFFFFF00u + 501);
    ASSERT_EQ(s.manager.requests.size(), 1u);
    EXPECT_EQ(s.manager.requests[0].rect, (Rect{0, 0, 78, 30}));
}

// Columns [32, 78) hold the two buttons: there the spin box shows its background bitmap unchanged.
bool ButtonsShow(const QImage& drawn, uint32_t bitmap)
{
    const QImage expected = LoadBitmapResource(bitmap);
    for (int y = 0; y < 30; ++y)
        for (int x = 32; x < 78; ++x)
            if (drawn.pixel(x, y) != expected.pixel(x, y)) return false;
    return true;
}

TEST(UINumericUpDown, BackgroundFollowsTheStateAndLongNumbersShowTheirTail)
{
    const struct {
        const char* name;
        int32_t value;
        bool enabled;
        Point press;  // (0, 0) for none
        uint32_t bitmap;
    } cases[] = {
        {"normal", 5, true, {}, UINumericUpDown::kBitmapNormal},
        {"at the maximum", 100, true, {}, UINumericUpDown::kBitmapAtMaximum},
        {"at the minimum", 0, true, {}, UINumericUpDown::kBitmapAtMinimum},
        {"increment pressed", 5, true, {40, 15}, UINumericUpDown::kBitmapIncrementPressed},
        {"decrement pressed", 5, true, {60, 15}, UINumericUpDown::kBitmapDecrementPressed},
        {"disabled", 5, false, {}, UINumericUpDown::kBitmapDisabled},
    };
    for (uint32_t a = 13436; a <= 13441; ++a)
        for (uint32_t b = a + 1; b <= 13441; ++b) ASSERT_FALSE(ButtonsShow(LoadBitmapResource(a), b)) << a << " " << b;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingManager manager;
        UINumericUpDown spin(&manager);
        spin.value = c.value;
        spin.enabled = c.enabled;
        spin.focusable = false;
        manager.rootControl = &spin;
        if (c.press != Point{}) manager.OnLButtonDown(c.press);
        EXPECT_TRUE(ButtonsShow(uitest::PaintTree(manager, 78, 30), c.bitmap));
    }

    // While editing the field overlay covers columns [0, 31).
    RecordingManager manager;
    UINumericUpDown spin(&manager);
    manager.rootControl = &spin;
    manager.OnLButtonDown(Point{10, 10});
    manager.OnLButtonUp(Point{10, 10});
    ASSERT_TRUE(spin.IsEditing());
    const QImage editing = uitest::PaintTree(manager, 78, 30);
    const QImage overlay = LoadBitmapResource(UINumericUpDown::kBitmapEditField);
    EXPECT_EQ(editing.pixel(0, 0), overlay.pixel(0, 0));
    EXPECT_EQ(editing.pixel(30, 29), overlay.pixel(30, 29));

    // 123456 is wider than 23 pixels: only its last 24 pixels of text, from x 4.
    RecordingManager longManager;
    UINumericUpDown wide(&longManager);
    wide.maximum = 1000000;
    wide.value = 123456;
    const QImage drawn = Render(longManager, wide);
    const QFont font = LogFontToQFont(wide.font);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance("123456"), textHeight = metrics.height();
    ASSERT_GT(textWidth, 24);
    QImage whole(textWidth, textHeight, QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        QPainter painter(&whole);
        painter.setFont(font);
        painter.setPen(QColor(100, 100, 100));
        painter.drawText(whole.rect(), Qt::AlignLeft | Qt::AlignTop, "123456");
    }
    const int top = (30 - textHeight) / 2;
    bool tail = true;
    for (int y = 0; y < textHeight; ++y)
        for (int x = 0; x < 24; ++x) tail = tail && drawn.pixel(4 + x, top + y) == whole.pixel(textWidth - 24 + x, y);
    EXPECT_TRUE(tail);
    const QImage background = LoadBitmapResource(UINumericUpDown::kBitmapNormal);
    for (int y = 0; y < 30; ++y)
        for (int x = 28; x < 78; ++x) ASSERT_EQ(drawn.pixel(x, y), background.pixel(x, y)) << x << "," << y;
}

}  // namespace

}  // namespace basic_controls_test
