#pragma once
// string.rep and the table functions whose loops run in C (insert, remove, move, concat, unpack,
// sort) for sandboxed Lua states. Their loops neither allocate nor run Lua code for each step, so
// neither the memory cap nor the instruction hook would stop them: these versions charge every
// step to the sandbox's instruction budget before the loop (sort: every comparison), and give the
// same results and error texts as the library functions otherwise.

#include <lua.hpp>

namespace morvak {

// Replaces the functions in the globals "string" and "table" of a state made by LuaSandbox.
// Call inside a protected call.
void InstallChargedFunctions(lua_State* state);

}  // namespace morvak
