#pragma once
// The data binding a bound wizard edits: what the element prints, how it is formatted, the serial
// factor, and the flags the print list reads. Field names follow the element's.

#include <QString>
#include <cstdint>
#include <map>

namespace morvak {

struct BindingValues {
    QString dataSource;      // the data field; empty = not bound
    uint8_t formatKind = 0;  // FormatType of formatText
    QString formatText;      // empty = the field prints unchanged
    QString content;         // the typed text: fixed content and the field's sample value
    bool autoSerial = false;
    QString flowId;  // the serial-number factor
    QString flowName;
    bool previewEditable = false;
    bool keyword = false;
    // Field name → sample value of the label's other bound elements, offered to the format editor.
    std::map<QString, QString> otherFieldValues;
};

}  // namespace morvak
