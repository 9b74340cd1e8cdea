#pragma once
// The HTML of the print-data forms: one record as a form (a row per field) or several rows as a
// table (a column per field of the first row), and reading the inputs' values back. Every input is
// named after its field: the base64 of the field name's UTF-8 bytes, in the table followed by
// "_<item index>_<row>". Texts shown in the page are HTML-escaped.

#include <QString>
#include <QStringList>
#include <map>

#include "data/FormInputMap.h"
#include "data/FormInputMapArray.h"

namespace morvak {

// The source of the calendar picture next to date inputs.
constexpr const char* kCalendarPictureSource = "qrc:/html/15200.gif";
// The date format when a field's definition names none.
constexpr const char* kDefaultDateFormat = "YYYY-MM-DD";

// The input name of a field in the form, and in the table for one data row.
QString FormInputName(const QString& field);
QString ListInputName(const QString& field, int32_t itemIndex, int32_t row);

// The date format of a field's definition: its "format" when that is a non-empty string,
// otherwise kDefaultDateFormat.
QString FormInputDateFormat(const QString& definition);

// text inside a single-quoted JavaScript string: "\" doubled, quotes, "<", ">", "&", "`", line
// ends and other control characters as \uXXXX escapes, so the result can neither end the string
// nor the HTML attribute around it.
QString JavaScriptStringContent(const QString& text);

// The form's HTML; empty for a map without entries.
QString BuildDataFormHtml(const FormInputMap& form);
// The table's HTML; empty without rows. A row lacking a field of the first row gets no cell for it.
QString BuildDataListHtml(const FormInputMapArray& rows);

// The input names to read back on OK, and taking the values read (name → value; names missing
// from found keep their entry's value).
QStringList FormInputNames(const FormInputMap& form);
void ApplyFormInputValues(FormInputMap& form, const std::map<QString, QString>& found);
QStringList ListInputNames(const FormInputMapArray& rows);
void ApplyListInputValues(FormInputMapArray& rows, const std::map<QString, QString>& found);

}  // namespace morvak
