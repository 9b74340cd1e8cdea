#pragma once
// Lua format scripts: a Lua 5.3 chunk defining a global function `format`, called with the data
// record as a table. Each evaluation and each check runs in a sandbox of its own (LuaSandbox);
// evaluations get the safe libraries, checks none at all.

#include "foundation/LuaSandbox.h"

#include <json/value.h>
#include <lua.hpp>

#include <QString>

namespace morvak {

// Runs the script and calls format(record). True with the returned string, or number as Lua
// writes it ("3", "2.5", "3.0"), or empty text for any other result; false with an empty output
// when loading, running or calling fails or a sandbox limit is reached.
bool ApplyLuaFormat(const Json::Value& record, const QString& script, QString& out);

// Push a new table built from a JSON object (null gives an empty table) or array (keys 0..n-1).
// Members and elements that are null get no entry; integers become Lua integers (unsigned
// values beyond the Lua integer range become floats). May raise a Lua error (memory): call
// inside a protected call.
void PushJsonObject(lua_State* state, const Json::Value& object);
void PushJsonArray(lua_State* state, const Json::Value& array);

// True when the script loads and runs without any library and leaves a function `format`.
bool CheckScriptFormat(const QString& script);

// Like CheckScriptFormat for a global of the given name; on failure the message says why and
// the result is false. The sandbox limits may be tightened by the caller.
bool CheckScriptFunction(const QString& script, const QString& name, QString& message,
                         const LuaSandbox::Limits& limits = {});

}  // namespace morvak
