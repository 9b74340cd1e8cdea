#pragma once
// The add-in's ribbon (a custom-UI document of the 2006/01 schema: one tab, one group, five
// large buttons calling the object's methods by name, pictures through GetImage) and the menu
// that stands in for it where the host reports version "11.0".

#include "addin/com/AddinCommandHandler.h"

#include <QString>
#include <array>

namespace morvak {

inline constexpr char kAddinMenuCaption[] = "QDK专业版";
// The version whose hosts get the menu instead of the ribbon.
inline constexpr char kMenuHostVersion[] = "11.0";

const QString& AddinRibbonXml();

struct AddinMenuEntry {
    const char* caption;  // UTF-8
    int face;             // picture number of the 16 x 16 face
    AddinCommand command;
};
// The menu's buttons in order.
const std::array<AddinMenuEntry, 5>& AddinMenuEntries();

}  // namespace morvak
