#pragma once
// The pattern of a field entered as a date, as a single-line text element keeps it:
// {"format": pattern}, the pattern in FormatDateTime's tokens (for example "YYYY-MM-DD").

#include <QString>

namespace morvak {

class DateInputDefinition {
public:
    // The pattern of a definition text: its "format" when the root is an object and "format" a
    // string, otherwise empty.
    static DateInputDefinition Read(const QString& definition);
    // Exactly {"format": pattern} in the styled JSON layout.
    QString Write() const;

    QString format;
};

}  // namespace morvak
