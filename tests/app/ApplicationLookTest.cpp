// The application looks as drawn: in every look a disabled control's text (and a disabled box's
// background) is told apart from an enabled one's at a glance.
#include "app/frame/ApplicationLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace application_look_test {

using namespace morvak;

namespace {
namespace lookpixels {

int Gray(QRgb pixel)
{
    // qGray gives the luminance 0 to 255 used for all the contrast comparisons.
    return qGray(pixel);
}

// The colour most pixels of the area have.
QRgb Background(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int best = -1;
    for (const auto& [rgb, count] : counts)
        if (count > best) most = rgb, best = count;
    return most;
}

// How far the area's inkiest pixel lies from its background, in grey levels.
int Contrast(const QImage& image, const QRect& area)
{
    const int background = Gray(Background(image, area));
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) most = std::max(most, std::abs(Gray(image.pixel(x, y)) - background));
    return most;
}

// The text area of a check box or radio button; the middle of any other control, inside its frame.
QRect TextArea(QWidget& widget)
{
    // Check boxes and radio buttons use the style's contents rectangle, clipped to the widget.
    // Push buttons fall through to the middle rectangle.
    if (auto* button = qobject_cast<QAbstractButton*>(&widget); button && !qobject_cast<QPushButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool check = qobject_cast<QCheckBox*>(&widget) != nullptr;
        return widget.style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                              &option, &widget) & widget.rect();
    }
    const QRect all = widget.rect();
    // For the 160x28 size that Draw sets, this gives the 96x14 rectangle at (32,7), which leaves
    // out the frame and its border.
    return all.adjusted(all.width() / 5, all.height() / 4, -all.width() / 5, -all.height() / 4);
}

struct Drawn {
    int contrast;
    QRgb background;
};

Drawn Draw(QWidget& widget, bool enabled)
{
    widget.setEnabled(enabled);
    widget.resize(160, 28);
    // Converted to RGB32 so that pixel() values compare alike across styles.
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area = TextArea(widget);
    return {Contrast(image, area), Background(image, area)};
}

// Saves the style name and palette and restores them when it goes out of scope, so looks applied
// here do not leak into later tests.
class LookRestorer {
public:
    LookRestorer() : style_(QApplication::style()->name()), palette_(QApplication::palette()) {}
    ~LookRestorer()
    {
        QApplication::setStyle(style_);
        QApplication::setPalette(palette_);
    }

private:
    QString style_;
    QPalette palette_;
};

}  // namespace lookpixels
}  // namespace

using namespace lookpixels;

TEST(ApplicationLook, EveryLookDrawsDisabledControlsFainterThanEnabledOnes)
{
    LookRestorer restore;
    const struct {
        const char* what;
        std::function<QWidget*()> make;
    } controls[] = {
        {"check box", [] { return new QCheckBox(QStringLiteral("自动流水")); }},
        {"radio button", [] { return new QRadioButton(QStringLiteral("左对齐")); }},
        {"push button", [] { return new QPushButton(QStringLiteral("停止搜索")); }},
        {"label", [] { return new QLabel(QStringLiteral("流水因子")); }},
        {"line edit", [] { return new QLineEdit(QStringLiteral("初始化打印机参数")); }},
    };
    // Each look is applied in turn, and every control is drawn under it.
    for (int32_t id : ApplicationLookIds()) {
        ApplyApplicationLook(id);
        for (const auto& control : controls) {
            SCOPED_TRACE(std::to_string(id) + " " + control.what);
            std::unique_ptr<QWidget> widget(control.make());
            const Drawn enabled = Draw(*widget, true);
            const Drawn disabled = Draw(*widget, false);
            ASSERT_GT(enabled.contrast, 100) << "the enabled text is not readable";
            EXPECT_LT(disabled.contrast * 10, enabled.contrast * 7)
                << "disabled " << disabled.contrast << ", enabled " << enabled.contrast;
            EXPECT_GT(disabled.contrast, 30) << "the disabled text is still visible";
            // Only the line edit is required to change its background when disabled.
            if (qobject_cast<QLineEdit*>(widget.get())) {
                EXPECT_NE(disabled.background, enabled.background) << "a disabled box has its own background";
            }
        }
    }
}

}  // namespace application_look_test
