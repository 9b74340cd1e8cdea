#pragma once
// The maker's lines shown by the welcome window and the about box.

#include <QString>

namespace morvak {

// The maker's one-line slogan.
QString SloganLine();
// The notice line, ending with the current local year.
QString NoticeLine();
// The maker's web address.
QString WebAddress();

}  // namespace morvak
