#pragma once
// The designer's application looks: each look id is a Qt style with a palette of ours. The id in
// use is kept as "ApplicationLook" in the workspace settings file (QSettings, INI format) under
// the data root; nothing else of the window layout is stored there.

#include <QString>
#include <cstdint>
#include <span>

namespace morvak {

inline constexpr int32_t kDefaultApplicationLook = 215;

// The ids of the look commands: 205-210, 215-219.
std::span<const int32_t> ApplicationLookIds();
bool IsApplicationLookId(int32_t id);
// Sets the look's style and palette on the application. An unknown id gets the look of 215.
void ApplyApplicationLook(int32_t id);
// The name of the Qt style of a look.
QString ApplicationLookStyle(int32_t id);

// <data root>/Workspace.ini
QString WorkspaceSettingsPath();
// The stored look; the default when there is none.
int32_t ReadApplicationLook();
void WriteApplicationLook(int32_t id);

}  // namespace morvak
