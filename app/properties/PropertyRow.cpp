/*
 * Builds the plain-data rows of the properties grid. Every factory starts from Row, which fills
 * kind, name, value, description and element id, and then sets only its kind's extras. Choice and
 * Spin reuse the Text and Integer kinds and differ from them only by options, optionsOnly or spin.
 * ValueText turns a finished row into its value cell text, Editable gates editing, and the two
 * FindRow overloads look rows up by name within a page and its groups.
 */
#include "app/properties/PropertyRow.h"

#include <cstdlib>

#include "platform/LogFont.h"

namespace morvak {

namespace {

PropertyRow Row(PropertyKind kind, const QString& name, PropertyValue value, const QString& description, int32_t id)
{
    PropertyRow row;
    row.kind = kind;
    row.name = name;
    row.value = std::move(value);
    row.description = description;
    row.elementId = id;
    return row;
}

// Reads the int as a COLORREF with red in the lowest byte, and prints red, green and blue as two
// upper-case hex digits each; the top byte is ignored. Example: 0x00FF8000 gives red 00, green 80
// and blue FF, so "#0080FF".
QString ColorText(int32_t color)
{
    const auto rgb = static_cast<uint32_t>(color);
    return QStringLiteral("#%1%2%3")
        .arg(rgb & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((rgb >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((rgb >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Heights -12 and 12 both print as 12pt. Widening to 64 bits before llabs keeps the most negative
// int32 from overflowing.
QString FontText(const LOGFONTW& font)
{
    const int64_t points = std::llabs(int64_t{font.lfHeight});
    return QStringLiteral("%1(%2pt)").arg(QString::fromUtf16(font.lfFaceName)).arg(points);
}

}  // namespace

PropertyRow PropertyRow::Group(const QString& name, std::vector<PropertyRow> children)
{
    // A group holds no value of its own and has id 0; ValueText builds its text from the children.
    PropertyRow row = Row(PropertyKind::Group, name, QString(), QString(), 0);
    row.readOnly = true;
    row.children = std::move(children);
    return row;
}

PropertyRow PropertyRow::Text(const QString& name, const QString& value, const QString& description, int32_t id)
{
    return Row(PropertyKind::Text, name, value, description, id);
}

PropertyRow PropertyRow::Choice(const QString& name, const QString& value, const QStringList& options,
                                const QString& description, int32_t id)
{
    // Still a Text row: options plus optionsOnly are what make its editor a list-only drop-down.
    PropertyRow row = Row(PropertyKind::Text, name, value, description, id);
    row.options = options;
    row.optionsOnly = true;
    return row;
}

PropertyRow PropertyRow::Float(const QString& name, float value, const QString& description, int32_t id)
{
    return Row(PropertyKind::Float, name, value, description, id);
}

PropertyRow PropertyRow::Integer(const QString& name, int32_t value, const QString& description, int32_t id)
{
    return Row(PropertyKind::Integer, name, value, description, id);
}

PropertyRow PropertyRow::Spin(const QString& name, int32_t value, int32_t minimum, int32_t maximum,
                              const QString& description, int32_t id)
{
    PropertyRow row = Row(PropertyKind::Integer, name, value, description, id);
    row.spin = SpinRange{minimum, maximum};
    return row;
}

PropertyRow PropertyRow::Color(const QString& name, int32_t color, const QString& automaticText, int32_t automaticColor,
                               const QString& description, int32_t id)
{
    PropertyRow row = Row(PropertyKind::Color, name, color, description, id);
    row.automaticText = automaticText;
    row.automaticColor = automaticColor;
    return row;
}

PropertyRow PropertyRow::Font(const QString& name, const LOGFONTW& font, const QString& description, int32_t id)
{
    // The value stays an empty string; the font field carries the data, and ValueText reads it.
    PropertyRow row = Row(PropertyKind::Font, name, QString(), description, id);
    row.font = font;
    return row;
}

PropertyRow PropertyRow::File(const QString& name, const QString& path, const QString& filter,
                              const QString& defaultExtension, const QString& description, int32_t id)
{
    PropertyRow row = Row(PropertyKind::File, name, path, description, id);
    row.fileFilter = filter;
    row.defaultExtension = defaultExtension;
    return row;
}

PropertyRow PropertyRow::Button(const QString& name, const QString& effectName, int32_t id)
{
    return Row(PropertyKind::Button, name, effectName, QStringLiteral("艺术字样式"), id);
}

PropertyRow PropertyRow::Icon(const QString& name, const QString& value, const QStringList& options,
                              const QImage& image, int32_t id)
{
    PropertyRow row = Row(PropertyKind::Icon, name, value, QString(), id);
    row.options = options;
    row.image = image;
    return row;
}

PropertyRow PropertyRow::ReadOnly() const
{
    // A full copy, children included; only the copy's own flag is set, not the children's.
    PropertyRow row = *this;
    row.readOnly = true;
    return row;
}

QString PropertyRow::ValueText() const
{
    switch (kind) {
    case PropertyKind::Group: {
        QStringList parts;
        // Recursive, so a group inside a group contributes its own joined text.
        for (const PropertyRow& child : children) parts << child.ValueText();
        return parts.join(QStringLiteral(", "));
    }
    case PropertyKind::Font:
        return FontText(font);
    case PropertyKind::Color: {
        const int32_t* color = std::get_if<int32_t>(&value);
        // A colour row whose value isn't an int32 shows nothing.
        if (!color) return QString();
        // -1 shows the automatic label only when there is one; with no label it falls through to
        // ColorText, which prints -1 as "#FFFFFF".
        return *color == -1 && !automaticText.isEmpty() ? automaticText : ColorText(*color);
    }
    default:
        break;
    }
    // Kinds without a case above are read by the value's stored type, so 60.0f shows "60.00"; any
    // other alternative gives empty text.
    if (const float* f = std::get_if<float>(&value)) return QString::asprintf("%.2f", static_cast<double>(*f));
    if (const int32_t* i = std::get_if<int32_t>(&value)) return QString::number(*i);
    if (const uint32_t* u = std::get_if<uint32_t>(&value)) return QString::number(*u);
    if (const QString* text = std::get_if<QString>(&value)) return *text;
    return QString();
}

bool PropertyRow::Editable() const
{
    return kind != PropertyKind::Group && !readOnly;
}

float Millimetres(int32_t units)
{
    // 6000 units become 60.0f.
    return static_cast<float>(units) / 100.0f;
}

LOGFONTW ShownFont(const LOGFONTW& stored)
{
    LOGFONTW shown = stored;
    // Only positive heights convert; a stored 0 or an already negative height passes unchanged.
    if (stored.lfHeight > 0) shown.lfHeight = -PointSize(stored);
    return shown;
}

const PropertyRow* FindRow(const PropertyPage& page, QStringView name)
{
    // Pre-order: a row is compared before its children, so a group whose name matches is returned
    // ahead of any same-named row inside it.
    for (const PropertyRow& row : page) {
        if (row.name == name) return &row;
        if (const PropertyRow* inner = FindRow(row.children, name)) return inner;
    }
    return nullptr;
}

const PropertyRow* FindRow(const PropertyPage& page, QStringView group, QStringView child)
{
    const PropertyRow* outer = FindRow(page, group);
    if (!outer) return nullptr;
    // Only the direct children of the first row named group are searched; if that row is not a
    // group, its empty children give null.
    for (const PropertyRow& row : outer->children) {
        if (row.name == child) return &row;
    }
    return nullptr;
}

}  // namespace morvak
