#pragma once
// string.find, string.match, string.gmatch and string.gsub for sandboxed Lua states, on a
// pattern matcher of ours. It follows Lua 5.3's pattern rules (classes, sets, the four
// repetitions, captures and position captures, %1-%9, %b, %f, anchors) and gives the same
// results and error texts as the library functions, but charges every matching step to the
// sandbox's instruction budget: a backtracking pattern stops with the sandbox's limit error
// instead of running for minutes. Character classes are those of the C locale.

#include <lua.hpp>

namespace morvak {

// Replaces the four functions in the global table "string" of a state made by LuaSandbox.
// Call inside a protected call.
void InstallPatternFunctions(lua_State* state);

}  // namespace morvak
