#pragma once
// One row of the properties grid as plain data: page builders fill a PropertyPage, the grid widget
// renders it, and an edit comes back as (element id, name, value). No widgets here, so pages are
// tested without a grid.
//
//   PropertyPage page;
//   page.push_back(PropertyRow::Spin("DPI", 203, 50, 10000, "指定打印机的DPI", 0));
//   page.push_back(PropertyRow::Group("尺寸", {PropertyRow::Float("宽度", Millimetres(6000), "纸张的宽度（毫米）", 0),
//                                               PropertyRow::Float("高度", Millimetres(4000), "纸张的高度（毫米）", 0)}));

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/LOGFONTW.h"
#include "ui/PropertyValue.h"

namespace morvak {

enum class PropertyKind : int32_t {
    Group,    // value-list group: its value cell lists its children's values; never edited itself
    Text,     // QString; with options a drop-down, only from the list when optionsOnly
    Float,    // float shown "%.2f" (lengths in millimetres)
    Integer,  // int32; with a spin range the step buttons stay inside it, typed numbers do not
    Color,    // int32 COLORREF, -1 the automatic choice; "其他..." opens the colour dialog
    Font,     // LOGFONTW with lfHeight minus points; the value cell names face and size
    File,     // QString path; "..." opens a file dialog with fileFilter and defaultExtension
    Button,   // QString word-art effect name; "..." opens the style dialog, never typed
    Icon,     // QString with options; image in front of the name; double-click selects elementId
};

struct SpinRange {
    int32_t minimum = 0;
    int32_t maximum = 0;
};

struct PropertyRow {
    PropertyKind kind = PropertyKind::Text;
    QString name;         // display name: with elementId all an edit carries
    QString description;  // shown in the description area
    int32_t elementId = 0;  // the row's user data: the element it edits, 0 the paper
    bool readOnly = false;

    PropertyValue value;  // Float: float; Integer, Color: int32_t; other kinds: QString
    std::optional<SpinRange> spin;
    QStringList options;
    bool optionsOnly = false;
    QString automaticText;       // Color: the automatic entry's label ("默认", "无")
    int32_t automaticColor = 0;  // Color: how the automatic value -1 is drawn
    LOGFONTW font;
    QString fileFilter;  // File: "名称(*.a;*.b)|*.a;*.b|…||"
    QString defaultExtension;
    QImage image;  // Icon
    std::vector<PropertyRow> children;  // Group

    static PropertyRow Group(const QString& name, std::vector<PropertyRow> children);
    static PropertyRow Text(const QString& name, const QString& value, const QString& description, int32_t id);
    // Chosen from `options` only (not typed); a value outside the list is shown as it is.
    static PropertyRow Choice(const QString& name, const QString& value, const QStringList& options,
                              const QString& description, int32_t id);
    static PropertyRow Float(const QString& name, float value, const QString& description, int32_t id);
    static PropertyRow Integer(const QString& name, int32_t value, const QString& description, int32_t id);
    static PropertyRow Spin(const QString& name, int32_t value, int32_t minimum, int32_t maximum,
                            const QString& description, int32_t id);
    static PropertyRow Color(const QString& name, int32_t color, const QString& automaticText, int32_t automaticColor,
                             const QString& description, int32_t id);
    // `font` as the grid shows it: see ShownFont.
    static PropertyRow Font(const QString& name, const LOGFONTW& font, const QString& description, int32_t id);
    static PropertyRow File(const QString& name, const QString& path, const QString& filter,
                            const QString& defaultExtension, const QString& description, int32_t id);
    // The word-art style row; its description is always "艺术字样式".
    static PropertyRow Button(const QString& name, const QString& effectName, int32_t id);
    static PropertyRow Icon(const QString& name, const QString& value, const QStringList& options,
                            const QImage& image, int32_t id);

    // This row, not editable.
    PropertyRow ReadOnly() const;

    // The value cell's text: "%.2f" for floats, the children's values joined by ", " for a group,
    // "<face>(<n>pt)" for fonts, the automatic label or "#RRGGBB" for colours.
    QString ValueText() const;
    // Whether the value cell can be edited (not a group, not read-only).
    bool Editable() const;
};

using PropertyPage = std::vector<PropertyRow>;

// Design units (hundredths of a millimetre) as the grid shows them, in single precision.
float Millimetres(int32_t units);
// An element's font as a font row holds it: a positive stored height (a line height) becomes minus
// the points it shows (platform/LogFont.h's PointSize); 0 or below is kept.
LOGFONTW ShownFont(const LOGFONTW& stored);

// The first row named `name`, searching groups depth-first; null when there is none.
const PropertyRow* FindRow(const PropertyPage& page, QStringView name);
// The row named `child` inside the group named `group`; null when either is missing.
const PropertyRow* FindRow(const PropertyPage& page, QStringView group, QStringView child);

}  // namespace morvak
