/*
 * Adds the frame's fixed palette to a colour button as a grid of swatch actions, inserted above
 * the button's own menu entries. Each swatch closes the menu, sets its colour and reports it only
 * when the colour changed.
 */
#include "app/frame/FrameColorButton.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>
#include <QWidgetAction>
#include <array>

#include "platform/ColorRef.h"

namespace morvak {

namespace {

// Packs a COLORREF with red in the low byte; for example, Rgb(255, 128, 0) gives 0x0080FF.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b)
{
    return r | (g << 8) | (b << 16);
}

constexpr std::array<int32_t, 32> kPalette{
    Rgb(0, 0, 0),       Rgb(0, 0, 128),     Rgb(0, 128, 0),     Rgb(0, 128, 128),   Rgb(128, 0, 0),
    Rgb(128, 0, 128),   Rgb(128, 128, 0),   Rgb(192, 192, 192), Rgb(128, 128, 128), Rgb(0, 0, 255),
    Rgb(0, 255, 0),     Rgb(0, 255, 255),   Rgb(255, 0, 0),     Rgb(255, 0, 255),   Rgb(255, 255, 0),
    Rgb(255, 255, 255), Rgb(128, 128, 255), Rgb(88, 48, 224),   Rgb(128, 224, 0),   Rgb(0, 224, 128),
    Rgb(192, 96, 0),    Rgb(255, 168, 255), Rgb(216, 216, 0),   Rgb(236, 236, 236), Rgb(144, 0, 255),
    Rgb(0, 136, 255),   Rgb(128, 160, 128), Rgb(0, 96, 192),    Rgb(255, 128, 0),   Rgb(255, 80, 128),
    Rgb(255, 128, 192), Rgb(96, 96, 96)};

constexpr int kSwatch = 14;
constexpr int kSwatchColumns = 8;

}  // namespace

std::span<const int32_t> FramePalette()
{
    return kPalette;
}

FrameColorButton::FrameColorButton(std::span<const int32_t> palette, QWidget* parent) : ColorButton(parent)
{
    QMenu* entries = menu();
    // The button's first existing entry, or null when the menu is empty, in which case the grid
    // and separator are appended at the end.
    QAction* first = entries->actions().value(0);
    // The swatches as a grid of buttons, one row of kSwatchColumns after another.
    auto* grid = new QWidget(entries);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    for (int32_t color : palette) {
        QPixmap swatch(kSwatch, kSwatch);
        swatch.fill(OpaqueColor(color));
        auto* action = new QAction(QIcon(swatch), QString(), this);
        action->setData(color);
        connect(action, &QAction::triggered, this, [this, color] {
            menu()->close();
            // The change is checked before SetColor, so choosing the current colour again emits
            // nothing.
            const bool changed = color != GetColor();
            SetColor(color);
            if (changed) emit colorChanged(color);
        });
        auto* button = new QToolButton(grid);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setIconSize(QSize(kSwatch, kSwatch));
        // Swatch n goes at row n / 8 and column n % 8; the tenth swatch (n = 9) lands at row 1,
        // column 1.
        const auto index = static_cast<int>(swatches_.size());
        layout->addWidget(button, index / kSwatchColumns, index % kSwatchColumns);
        swatches_.append(action);
    }
    auto* swatches = new QWidgetAction(this);
    swatches->setDefaultWidget(grid);
    // The grid goes above the first entry, with a separator between the grid and the button's own
    // entries.
    entries->insertAction(first, swatches);
    entries->insertSeparator(first);
}

}  // namespace morvak
