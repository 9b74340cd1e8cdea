#pragma once
// ODBC connection strings: "key=value" pairs separated by ";", a value in braces may hold ";"
// and "}}" stands for "}" inside braces.

#include <QString>
#include <vector>

namespace morvak {

struct ConnectionAttribute {
    QString key;    // blanks around it removed
    QString value;  // braces removed
};

std::vector<ConnectionAttribute> ParseConnectionString(const QString& text);

// text with the value of every "PWD" and "Password" attribute (keys in any case, braced values
// whole) shown as kMaskedPassword; everything else as it was.
constexpr const char* kMaskedPassword = "******";
QString MaskConnectionPasswords(const QString& text);

// The value of the first attribute whose key matches, ignoring case; empty when there is none.
QString ConnectionAttributeValue(const std::vector<ConnectionAttribute>& attributes, const QString& key);

// "key=value;" with the value in braces (a "}" inside doubled) when braced is set or the value
// holds ";", "{", "}" or blanks at either end, so it reads back as it was.
QString ConnectionAttributeText(const QString& key, const QString& value, bool braced = false);

}  // namespace morvak
