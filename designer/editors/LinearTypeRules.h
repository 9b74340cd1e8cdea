#pragma once
// Which controls of the 1-D editor's pages a symbology offers.

#include <QString>

namespace morvak {

struct LinearTypeRules {
    enum class Positions { All, NotAbove, None };
    bool ratio = false;            // "宽窄比例(R)："
    Positions positions = Positions::All;
    bool alignment = true;         // alignment and font, while the text is shown
    bool checkEnabled = true;      // "包括校验位(C)"
    bool checkAlways = false;      // the encoder always adds one: shown checked
    bool asterisks = false;        // "包括星号(I)"

    // Names compare without regard to case; an unknown name offers the defaults above.
    static LinearTypeRules For(const QString& symbology);
};

}  // namespace morvak
