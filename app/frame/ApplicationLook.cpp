/*
 * Maps each look id to a Qt style name and a palette built from a fixed colour table, applies them
 * to the whole application, and keeps the chosen id in the workspace INI file.
 * ApplyApplicationLook changes the style only when it differs from the current one, and it always
 * replaces the palette. kIds holds the same ids as the table; ApplicationLookIds returns it and
 * IsApplicationLookId searches it.
 */
#include "app/frame/ApplicationLook.h"

#include <QApplication>
#include <QPalette>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <array>

#include "platform/DataRoot.h"

namespace morvak {

namespace {

const QString kLookKey = QStringLiteral("ApplicationLook");

struct Look {
    int32_t id;
    const char* style;
    QRgb window;
    QRgb highlight;
    bool dark;
    QRgb disabledText;  // also window and button text
    QRgb disabledBase;
};

constexpr std::array<Look, 11> kLooks{{
    {205, "Windows", 0xD4D0C8, 0x0A246A, false, 0x808080, 0xD4D0C8},
    {206, "Fusion", 0xF0F0F0, 0x316AC5, false, 0x8D8D8D, 0xF0F0F0},
    {207, "Windows", 0xECE9D8, 0x316AC5, false, 0xACA899, 0xF5F4EA},
    {208, "Fusion", 0xC3DAF9, 0xFFC076, false, 0x6D7F99, 0xE3EDFB},
    {209, "Fusion", 0xF0EFEA, 0x316AC5, false, 0x8D8D8D, 0xF4F3EE},
    {210, "Fusion", 0xCFD6E5, 0x3399FF, false, 0x6D7587, 0xE6EAF1},
    {215, "Fusion", 0xBFDBFF, 0xFFD36C, false, 0x6D8199, 0xE1EEFF},
    {216, "Fusion", 0x535353, 0xFFD36C, true, 0x9A9A9A, 0x474747},
    {217, "Fusion", 0xD0D4DD, 0xFFD36C, false, 0x7A7E87, 0xE8EAEE},
    {218, "Fusion", 0xC4D5D9, 0xFFD36C, false, 0x6F7F83, 0xE2EAEC},
    {219, "Fusion", 0xF5F6F7, 0x3399FF, false, 0x8D8D8D, 0xF0F0F0},
}};

// Holds the ids of kLooks in table order.
constexpr std::array<int32_t, 11> kIds{205, 206, 207, 208, 209, 210, 215, 216, 217, 218, 219};

const Look& LookOf(int32_t id)
{
    for (const Look& look : kLooks)
        if (look.id == id) return look;
    // An unknown id falls back to the default 215, which is in the table, so the recursion ends
    // after one step.
    return LookOf(kDefaultApplicationLook);
}

QPalette PaletteOf(const Look& look)
{
    const QColor window(look.window);
    const QColor text = look.dark ? QColor(Qt::white) : QColor(Qt::black);
    // The seven colours are window text, window, light, dark, mid, text and base. Light, dark and
    // mid are derived from the window colour, and the base is dark grey only for the dark look.
    QPalette palette(text, window, window.lighter(130), window.darker(160), window.darker(120), text,
                     look.dark ? QColor(0x2B2B2B) : QColor(Qt::white));
    palette.setColor(QPalette::Highlight, QColor(look.highlight));
    // Highlighted text stays black for every look, the dark one included.
    palette.setColor(QPalette::HighlightedText, QColor(Qt::black));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Button, window);
    // The colours above went into every group; a disabled control reads fainter than an enabled one.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(look.disabledText));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(look.disabledBase));
    return palette;
}

QSettings Workspace()
{
    return QSettings(WorkspaceSettingsPath(), QSettings::IniFormat);
}

}  // namespace

std::span<const int32_t> ApplicationLookIds()
{
    return kIds;
}

bool IsApplicationLookId(int32_t id)
{
    for (int32_t known : kIds)
        if (known == id) return true;
    return false;
}

QString ApplicationLookStyle(int32_t id)
{
    return QString::fromLatin1(LookOf(id).style);
}

void ApplyApplicationLook(int32_t id)
{
    const Look& look = LookOf(id);
    // Style names are compared without regard to case, so the current style is not recreated. If
    // the factory knows no such style, the old style stays and only the palette changes.
    if (QApplication::style()->name().compare(QLatin1String(look.style), Qt::CaseInsensitive) != 0) {
        if (QStyle* style = QStyleFactory::create(QLatin1String(look.style))) QApplication::setStyle(style);
    }
    QApplication::setPalette(PaletteOf(look));
}

QString WorkspaceSettingsPath()
{
    return DataRoot() + QStringLiteral("/Workspace.ini");
}

int32_t ReadApplicationLook()
{
    bool ok = false;
    // A missing or non-numeric value gives the default. A stored number outside the table is
    // returned as it is, and ApplyApplicationLook then shows look 215.
    const int32_t id = Workspace().value(kLookKey).toInt(&ok);
    return ok ? id : kDefaultApplicationLook;
}

void WriteApplicationLook(int32_t id)
{
    QSettings settings = Workspace();
    settings.setValue(kLookKey, id);
    // sync writes the file at once rather than waiting for the settings object to go away.
    settings.sync();
}

}  // namespace morvak
