/*
 * Maps a symbology name to the controls its editor pages offer. The name is checked against fixed
 * name groups in turn; the first group that matches sets its rules, and everything else keeps the
 * struct's defaults.
 */
#include "designer/editors/LinearTypeRules.h"

#include <QStringList>

namespace morvak {

namespace {

bool OneOf(const QString& name, const QStringList& names)
{
    return names.contains(name, Qt::CaseInsensitive);
}

}  // namespace

LinearTypeRules LinearTypeRules::For(const QString& name)
{
    LinearTypeRules rules;
    if (OneOf(name, {"Codabar", "Interleaved 2 of 5", "Standard 2 of 5"})) {
        rules.ratio = true;
    } else if (OneOf(name, {"Code 39", "Code 39 Extended"})) {
        rules.ratio = true;
        rules.asterisks = true;
    } else if (OneOf(name, {"Code 93", "Code 93 Extended", "Code 128", "Code 128 A", "Code 128 B", "Code 128 C"})) {
        // For Code 93 and Code 128 names, the check-digit box is shown checked but cannot be
        // changed, because the encoder adds the digit anyway.
        rules.checkEnabled = false;
        rules.checkAlways = true;
    } else if (OneOf(name, {"EAN 8", "EAN 13", "UPC A", "UPC E"})) {
        // EAN and UPC names may not place the text above the bars and offer no alignment.
        rules.positions = Positions::NotAbove;
        rules.alignment = false;
    } else if (name.compare(QStringLiteral("Postnet"), Qt::CaseInsensitive) == 0) {
        // Postnet offers no text position at all.
        rules.positions = Positions::None;
        rules.alignment = false;
    }
    return rules;
}

}  // namespace morvak
