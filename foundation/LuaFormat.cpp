#include "foundation/LuaFormat.h"

#include "foundation/LuaSandbox.h"
#include "foundation/TextConversion.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace morvak {

// The functions below run inside lua_pcall and may be unwound by longjmp: they hold no C++
// objects with destructors.
namespace {

void PushJsonValue(lua_State* state, const Json::Value& value);

void PushJsonInteger(lua_State* state, const Json::Value& value)
{
    if (value.type() == Json::intValue) {
        lua_pushinteger(state, lua_Integer(value.asLargestInt()));
        return;
    }
    const Json::LargestUInt number = value.asLargestUInt();
    if (number <= Json::LargestUInt(LUA_MAXINTEGER))
        lua_pushinteger(state, lua_Integer(number));
    else
        lua_pushnumber(state, lua_Number(number));
}

// Pushes a non-null scalar or container.
void PushJsonValue(lua_State* state, const Json::Value& value)
{
    switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
        PushJsonInteger(state, value);
        break;
    case Json::realValue:
        lua_pushnumber(state, value.asDouble());
        break;
    case Json::stringValue: {
        const char* begin = nullptr;
        const char* end = nullptr;
        value.getString(&begin, &end);
        lua_pushlstring(state, begin, size_t(end - begin));
        break;
    }
    case Json::booleanValue:
        lua_pushboolean(state, value.asBool());
        break;
    case Json::arrayValue:
        PushJsonArray(state, value);
        break;
    default:
        PushJsonObject(state, value);
        break;
    }
}

struct Evaluation {
    const char* chunk;
    size_t length;
    const Json::Value* record;
};

// Loads and runs the chunk, calls format(record) and leaves its result as a string, or nil.
int Evaluate(lua_State* state)
{
    const auto* evaluation = static_cast<const Evaluation*>(lua_touserdata(state, 1));
    if (luaL_loadbufferx(state, evaluation->chunk, evaluation->length, evaluation->chunk, "t") != LUA_OK)
        return lua_error(state);
    lua_call(state, 0, 0);
    if (lua_getglobal(state, "format") == LUA_TNIL) return luaL_error(state, "no global 'format'");
    PushJsonObject(state, *evaluation->record);
    lua_call(state, 1, 1);
    if (lua_type(state, -1) == LUA_TNUMBER)
        lua_tolstring(state, -1, nullptr);  // Lua's own number text, in place
    else if (lua_type(state, -1) != LUA_TSTRING)
        lua_pushnil(state);
    return 1;
}

enum class CheckStage { Load, Run, Lookup };

struct ScriptCheck {
    const char* chunk;
    size_t length;
    const char* global;
    CheckStage stage;
};

// Loads and runs the chunk and leaves the type of the named global as an integer.
int CheckGlobal(lua_State* state)
{
    auto* check = static_cast<ScriptCheck*>(lua_touserdata(state, 1));
    check->stage = CheckStage::Load;
    if (luaL_loadbufferx(state, check->chunk, check->length, check->chunk, "t") != LUA_OK)
        return lua_error(state);
    check->stage = CheckStage::Run;
    lua_call(state, 0, 0);
    check->stage = CheckStage::Lookup;
    lua_pushinteger(state, lua_getglobal(state, check->global));
    return 1;
}

enum class ScriptCheckResult { NoState, LoadError, RunError, Missing, NotFunction, Function };

ScriptCheckResult CheckScriptGlobal(const std::string& script, const std::string& global,
                                    const LuaSandbox::Limits& limits)
{
    LuaSandbox sandbox(LuaSandbox::Libraries::None, limits);
    if (!sandbox.IsOpen()) return ScriptCheckResult::NoState;
    ScriptCheck check{script.c_str(), std::strlen(script.c_str()), global.c_str(), CheckStage::Load};
    if (sandbox.Run(&CheckGlobal, &check, 1) != LUA_OK)
        return check.stage == CheckStage::Load ? ScriptCheckResult::LoadError : ScriptCheckResult::RunError;
    switch (lua_tointeger(sandbox.State(), -1)) {
    case LUA_TNIL: return ScriptCheckResult::Missing;
    case LUA_TFUNCTION: return ScriptCheckResult::Function;
    default: return ScriptCheckResult::NotFunction;
    }
}

}  // namespace

static_assert(std::is_trivially_destructible_v<Json::Value::const_iterator>,
              "iterators live in frames that Lua errors unwind");

void PushJsonObject(lua_State* state, const Json::Value& object)
{
    lua_createtable(state, 0, object.isObject() ? int(object.size()) : 0);
    if (!object.isObject()) return;
    luaL_checkstack(state, 2, "record too deep");
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it->isNull()) continue;
        const char* end = nullptr;
        const char* name = it.memberName(&end);
        lua_pushlstring(state, name, size_t(end - name));
        PushJsonValue(state, *it);
        lua_rawset(state, -3);
    }
}

void PushJsonArray(lua_State* state, const Json::Value& array)
{
    const Json::ArrayIndex size = array.isArray() ? array.size() : 0;
    lua_createtable(state, int(size), 0);
    luaL_checkstack(state, 2, "record too deep");
    for (Json::ArrayIndex i = 0; i < size; ++i) {
        const Json::Value& element = array[i];
        if (element.isNull()) continue;
        PushJsonValue(state, element);
        lua_rawseti(state, -2, lua_Integer(i));
    }
}

bool ApplyLuaFormat(const Json::Value& record, const QString& script, QString& out)
{
    out.clear();
    const std::string chunk = WideStringToUtf8(script);
    LuaSandbox sandbox(LuaSandbox::Libraries::Safe);
    if (!sandbox.IsOpen()) return false;
    const Evaluation evaluation{chunk.c_str(), std::strlen(chunk.c_str()), &record};
    if (sandbox.Run(&Evaluate, const_cast<Evaluation*>(&evaluation), 1) != LUA_OK) return false;
    const char* text = lua_tostring(sandbox.State(), -1);
    if (text != nullptr) Utf8CStringToWideInto(text, out);
    return true;
}

bool CheckScriptFormat(const QString& script)
{
    return CheckScriptGlobal(WideStringToUtf8(script), "format", {}) == ScriptCheckResult::Function;
}

bool CheckScriptFunction(const QString& script, const QString& name, QString& message,
                         const LuaSandbox::Limits& limits)
{
    switch (CheckScriptGlobal(WideStringToUtf8(script), WideStringToUtf8(name), limits)) {
    case ScriptCheckResult::NoState:
        message = QStringLiteral("脚本引擎初始化失败！");
        return false;
    case ScriptCheckResult::LoadError:
        message = QStringLiteral("脚本加载出错，请确定是否存在语法错误！");
        return false;
    case ScriptCheckResult::RunError:
        message = QStringLiteral("脚本解析出错，请确定是否存在语法错误！");
        return false;
    case ScriptCheckResult::Missing:
        message = QStringLiteral("未找到函数[") + name + QStringLiteral("]定义！");
        return false;
    case ScriptCheckResult::NotFunction:
        message = QStringLiteral("[") + name + QStringLiteral("]不是函数！");
        return false;
    case ScriptCheckResult::Function:
        break;
    }
    return true;
}

}  // namespace morvak
