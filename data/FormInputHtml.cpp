/*
 * Renders data-entry forms as HTML and maps posted values back onto the entries. A single form
 * gives one table row per field, whose input is named by FormInputName. A list gives a header from
 * the first row's fields, then an input row and a hint row per record, each cell named by
 * ListInputName. The *Names functions produce the same names the builders use, and the Apply*
 * functions look those names up among posted values, so all must derive names the same way.
 */
#include "data/FormInputHtml.h"

#include "data/ComboInputDefinition.h"
#include "data/DateInputDefinition.h"
#include "foundation/TextConversion.h"

namespace morvak {

namespace {

constexpr int kTextAreaKind = -1;
constexpr int kChoiceKind = 1;
constexpr int kDateKind = 2;

QString Escaped(const QString& text)
{
    QString out;
    HtmlEscape(text, out);
    return out;
}

// The calendar call of a date input's picture: the id and the format as JavaScript strings.
QString DatePickerCall(const QString& id, const QString& separator, const QString& format)
{
    // The onclick attribute is HTML-decoded before the script runs, so the JavaScript escaping
    // goes inside and the HTML escaping outside.
    return QStringLiteral("window.external.DatePicker('") + Escaped(JavaScriptStringContent(id)) + u'\'' +
           separator + u'\'' + Escaped(JavaScriptStringContent(format)) + QStringLiteral("')");
}

// The options of a choice list; the one whose value equals the entry's value is selected.
QString Options(const FormInputEntry& entry, const QString& lineStart, const QString& lineEnd)
{
    QString html;
    // An empty definition gives no options without calling the reader.
    if (entry.definition.isEmpty()) return html;
    for (const ComboInputItem& item : ComboInputDefinition::Read(entry.definition).items) {
        const QString value = Escaped(item.value);
        const QString text = Escaped(item.text);
        html += lineStart;
        // The raw values are compared before escaping. If several items share the entry's value,
        // each of them is marked selected.
        if (item.value == entry.value) {
            html += QStringLiteral("<option value=\"%1\" selected=\"selected\">%2</option>").arg(value, text);
        } else {
            html += QStringLiteral("<option value=\"%1\">%2</option>").arg(value, text);
        }
        html += lineEnd;
    }
    return html;
}

// The input of one form field, named name.
QString FormInput(const FormInputEntry& entry, const QString& name)
{
    const QString value = Escaped(entry.value);
    // Any kind other than -1, 1 or 2 falls to the default text box.
    switch (entry.kind) {
    case kTextAreaKind:
        return QStringLiteral("<textarea style=\"width: 200px;height: 60px;\" rows=\"3\" name=\"%1\">%2</textarea>\r\n")
            .arg(name, value);
    case kChoiceKind:
        return QStringLiteral("<select name=\"%1\" style=\"width: 200px;height: 22px;\">\r\n").arg(name) +
               Options(entry, QStringLiteral("    "), QStringLiteral("\r\n")) + QStringLiteral("</select>\r\n");
    case kDateKind:
        return QStringLiteral("<div style=\"position:relative;width: 200px;height: 22px;\">") +
               QStringLiteral("<input style=\"width: 200px;height: 22px;position:absolute;left: 0px;top: 0px;"
                              "z-index: 0;\" type=\"text\" name=\"%1\" value=\"%2\"/>")
                   .arg(name, value) +
               QStringLiteral("<img style=\"width: 16px;height: 22px;position:absolute;right: 5px;top: 0px;"
                              "z-index: 100;\" src=\"%1\" onclick=\"%2\"/>")
                   .arg(QString::fromLatin1(kCalendarPictureSource),
                        DatePickerCall(name, QStringLiteral(","), FormInputDateFormat(entry.definition))) +
               QStringLiteral("</div>\r\n");
    default:
        return QStringLiteral("<input style=\"width: 200px;height: 22px;\" type=\"text\" name=\"%1\" value=\"%2\"/>\r\n")
            .arg(name, value);
    }
}

// The input of one table cell, named (or, for a text box, with the id) id.
QString ListInput(const FormInputEntry& entry, const QString& id)
{
    const QString value = Escaped(entry.value);
    switch (entry.kind) {
    case kTextAreaKind:
        return QStringLiteral("<textarea style=\"width: 140px;height: 60px;\" rows=\"3\" name=\"%1\">%2</textarea>")
            .arg(id, value);
    case kChoiceKind:
        return QStringLiteral("<select name=\"%1\" style=\"width: 140px;height: 22px;\">").arg(id) +
               Options(entry, QString(), QString()) + QStringLiteral("</select>");
    case kDateKind:
        return QStringLiteral("<div style=\"position:relative;width: 140px;height: 22px;\">") +
               QStringLiteral("<input style=\"width: 140px;height: 22px;position:absolute;left: 0px;top: 0px;"
                              "z-index: 0;\" type=\"text\" name=\"%1\" value=\"%2\"/>")
                   .arg(id, value) +
               QStringLiteral("<img style=\"width: 16px;height: 22px;position:absolute;right: 5px;top: 0px;"
                              "z-index: 100;\" src=\"%1\" onclick=\"%2\"/>")
                   .arg(QString::fromLatin1(kCalendarPictureSource),
                        DatePickerCall(id, QStringLiteral(", "), FormInputDateFormat(entry.definition))) +
               QStringLiteral("</div>");
    default:
        // This list text box carries its name in id, where every other list input and the form's
        // text box use name.
        return QStringLiteral("<input style=\"width: 140px;\" type=\"text\" id=\"%1\" value=\"%2\"/>").arg(id, value);
    }
}

QStringList ColumnsOf(const FormInputMapArray& rows)
{
    QStringList columns;
    // Columns come from the first map alone, in its entries' order. A null first map gives no
    // columns, even when later maps hold entries.
    if (rows.maps.empty() || !rows.maps.front()) return columns;
    for (const auto& [field, entry] : rows.maps.front()->entries) columns.append(field);
    return columns;
}

}  // namespace

QString FormInputName(const QString& field)
{
    QString name;
    // The field name's wide text becomes Base64, so a name made of any characters turns into an
    // attribute value without quotes or angle brackets.
    WideToBase64(field, name);
    return name;
}

QString ListInputName(const QString& field, int32_t itemIndex, int32_t row)
{
    // For field F, itemIndex 2 and row 7, this gives FormInputName(F) followed by "_2_7". It is
    // unique as long as no two maps share both itemIndex and row.
    return QStringLiteral("%1_%2_%3").arg(FormInputName(field)).arg(itemIndex).arg(row);
}

QString FormInputDateFormat(const QString& definition)
{
    const QString format = DateInputDefinition::Read(definition).format;
    // A definition with no format, or an empty one, gives kDefaultDateFormat.
    return format.isEmpty() ? QString::fromLatin1(kDefaultDateFormat) : format;
}

QString JavaScriptStringContent(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (unit < 0x20 || unit == 0x7F || unit == 0x2028 || unit == 0x2029 || unit == u'\'' ||
                   unit == u'"' || unit == u'<' || unit == u'>' || unit == u'&' || unit == u'`') {
            out += QStringLiteral("\\u%1").arg(uint(unit), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

QString BuildDataFormHtml(const FormInputMap& form)
{
    // An empty form gives an empty string, not an empty table.
    if (form.entries.empty()) return {};
    QString html = QStringLiteral(
        "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"margin-top: 10px;margin-bottom: 10px;\">\r\n"
        "<colgroup>\r\n"
        "    <col width=\"120\"/>\r\n"
        "    <col width=\"220\"/>\r\n"
        "    <col width=\"120\"/>\r\n"
        "</colgroup>\r\n");
    for (const auto& [field, entry] : form.entries) {
        html += QStringLiteral("    <tr>\r\n");
        html += QStringLiteral("        <th>%1</th>\r\n").arg(Escaped(field));
        html += QStringLiteral("        <td>\r\n");
        html += FormInput(entry, FormInputName(field));
        html += QStringLiteral("        </td>\r\n");
        // The hint goes in the third, 120-wide column, escaped like the value.
        html += QStringLiteral("        <td style=\"color:#808080;\">%1</td>\r\n").arg(Escaped(entry.hint));
        html += QStringLiteral("    </tr>\r\n");
    }
    html += QStringLiteral("</table>\r\n");
    return html;
}

QString BuildDataListHtml(const FormInputMapArray& rows)
{
    // An array whose first map is null still yields a header with only the row-number column.
    if (rows.maps.empty()) return {};
    const QStringList columns = ColumnsOf(rows);
    QString html = QStringLiteral(
        "<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\" style=\"margin-top: 10px;margin-bottom: 10px;\">\r\n"
        "    <tr>\r\n"
        "        <th width=\"50\" align=\"center\">行号</th>\r\n");
    for (const QString& column : columns)
        html += QStringLiteral("        <th width=\"150\" align=\"center\">%1</th>\r\n").arg(Escaped(column));
    html += QStringLiteral("    </tr>\r\n");
    int number = 0;
    for (const auto& map : rows.maps) {
        ++number;
        // rowspan 2 makes the number cover both the input row and the hint row. Numbering starts
        // at 1 and counts null maps too.
        QString inputRow = QStringLiteral("    <tr>\r\n        <th align=\"center\" rowspan=\"2\">%1</th>\r\n").arg(number);
        QString hintRow = QStringLiteral("<tr>");
        for (const QString& column : columns) {
            // A null map or a missing field skips the cell, so such a row can have fewer cells
            // than the header.
            if (!map) continue;
            const auto found = map->entries.find(column);
            if (found == map->entries.end()) continue;
            inputRow += QStringLiteral("        <td align=\"center\">") +
                        ListInput(found->second, ListInputName(column, map->itemIndex, map->row)) +
                        QStringLiteral("        </td>\r\n");
            hintRow += QStringLiteral("<td align=\"center\" style=\"color:#808080;\">%1</td>\r\n")
                           .arg(Escaped(found->second.hint));
        }
        html += inputRow + QStringLiteral("    </tr>\r\n") + hintRow + QStringLiteral("</tr>\r\n");
    }
    html += QStringLiteral("</table>");
    return html;
}

QStringList FormInputNames(const FormInputMap& form)
{
    QStringList names;
    // Names come in the same entry order BuildDataFormHtml uses.
    for (const auto& [field, entry] : form.entries) names.append(FormInputName(field));
    return names;
}

void ApplyFormInputValues(FormInputMap& form, const std::map<QString, QString>& found)
{
    for (auto& [field, entry] : form.entries) {
        const auto value = found.find(FormInputName(field));
        // Fields whose name was not posted keep their current value.
        if (value != found.end()) entry.value = value->second;
    }
}

QStringList ListInputNames(const FormInputMapArray& rows)
{
    QStringList names;
    const QStringList columns = ColumnsOf(rows);
    for (const auto& map : rows.maps) {
        if (!map) continue;
        // A name is listed for every column, even where the row lacks that field and
        // BuildDataListHtml drew no cell.
        for (const QString& column : columns) names.append(ListInputName(column, map->itemIndex, map->row));
    }
    return names;
}

void ApplyListInputValues(FormInputMapArray& rows, const std::map<QString, QString>& found)
{
    const QStringList columns = ColumnsOf(rows);
    for (const auto& map : rows.maps) {
        if (!map) continue;
        for (const QString& column : columns) {
            const auto value = found.find(ListInputName(column, map->itemIndex, map->row));
            const auto entry = map->entries.find(column);
            // Both lookups must succeed: a posted value for a field the row lacks is ignored, and
            // a field with no posted value stays unchanged.
            if (value != found.end() && entry != map->entries.end()) entry->second.value = value->second;
        }
    }
}

}  // namespace morvak
