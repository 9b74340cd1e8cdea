#pragma once
// New random (version 4) GUIDs as text: "XXXXXXXX-XXXX-xxxx-XXXX-XXXXXXXXXXXX", the third group in
// lower case. Each returns false and leaves its output as it was when no random bytes are available.

#include <QString>
#include <string>

namespace morvak {

bool NewGuidString(QString& out);
bool NewGuidStringA(std::string& out);
bool NewGuidStringW(QString& out);

}  // namespace morvak
