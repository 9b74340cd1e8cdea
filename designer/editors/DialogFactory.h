#pragma once
// The dialogs a wizard opens on top of itself: the data-field picker, the format editor, the
// serial-number factor list, the font dialog and the two input-definition editors; and the way the
// canvas runs its wizards and editors and chooses a picture file. Wizards and the canvas reach
// them through this interface so that a test can answer them without running real dialogs.
// Every call returns true only when the user confirmed; the out values are then set, and left
// alone otherwise.

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/DataField.h"
#include "platform/LOGFONTW.h"

class QDialog;
class QWidget;

namespace morvak {

// Variables offered to the format editor: data-field name and sample value, in offer order.
using FormatVariables = std::vector<std::pair<QString, QString>>;

// A serial-number factor chosen from the factor list, with one sample number of it.
struct FactorChoice {
    QString id;
    QString name;
    QString sample;
};

class DialogFactory {
public:
    virtual ~DialogFactory() = default;

    // The factory that runs the real dialogs.
    static DialogFactory& Standard();

    // name: in, the field to start from; out, the picked field.
    virtual bool PickDataField(int localStore, const DataFieldList* dataFields, QString& name,
                               QWidget* parent) = 0;
    // formatKind and formatText: in, the current format; out, the accepted one.
    virtual bool EditFormat(int localStore, const FormatVariables& variables, uint8_t& formatKind,
                            QString& formatText, QWidget* parent) = 0;
    virtual bool ChooseFactor(int localStore, FactorChoice& choice, QWidget* parent) = 0;
    // font: a LOGFONTW whose height is an em height in pixels.
    virtual bool ChooseFont(LOGFONTW& font, QWidget* parent) = 0;
    // The drop-down list and date definitions of preview-editable texts.
    virtual bool EditListDefinition(QString& definition, QWidget* parent) = 0;
    virtual bool EditDateDefinition(QString& definition, QWidget* parent) = 0;
    // Runs a wizard or editor that the canvas built and set up; its exec() result.
    virtual int RunModal(QDialog& dialog) = 0;
    // A picture file to open; empty when cancelled.
    virtual QString ChoosePictureFile(QWidget* parent) = 0;
};

}  // namespace morvak
