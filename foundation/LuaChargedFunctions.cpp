#include "foundation/LuaChargedFunctions.h"

#include "foundation/LuaSandbox.h"

#include <climits>
#include <cstring>

namespace morvak {

// Everything below runs inside Lua calls and may be unwound by longjmp: plain data only.
namespace {

// What a non-table argument's metatable must offer.
constexpr unsigned kRead = 1;    // __index
constexpr unsigned kWrite = 2;   // __newindex
constexpr unsigned kLength = 4;  // __len

// Strings up to this length, as the string library allows them.
constexpr size_t kMaxStringSize = INT_MAX;

bool HasMetafield(lua_State* L, const char* name)
{
    lua_pushstring(L, name);
    const bool has = lua_rawget(L, -2) != LUA_TNIL;
    lua_pop(L, 1);
    return has;
}

// The argument is a table, or has a metatable with the metamethods asked for.
void CheckTable(lua_State* L, int arg, unsigned what)
{
    if (lua_type(L, arg) == LUA_TTABLE) return;
    if (lua_getmetatable(L, arg)) {
        const bool fits = (!(what & kRead) || HasMetafield(L, "__index")) &&
                          (!(what & kWrite) || HasMetafield(L, "__newindex")) &&
                          (!(what & kLength) || HasMetafield(L, "__len"));
        lua_pop(L, 1);
        if (fits) return;
    }
    luaL_checktype(L, arg, LUA_TTABLE);
}

lua_Integer Length(lua_State* L, int arg, unsigned what)
{
    CheckTable(L, arg, what | kLength);
    return luaL_len(L, arg);
}

// Steps from first to last, both included (at most the largest unsigned); 0 when last is before
// first.
lua_Unsigned Span(lua_Integer first, lua_Integer last)
{
    if (last < first) return 0;
    const lua_Unsigned distance = static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first);
    return distance == ~lua_Unsigned{0} ? distance : distance + 1;
}

// i + 1, wrapping around as the library's integer arithmetic does.
lua_Integer Next(lua_Integer i)
{
    return static_cast<lua_Integer>(static_cast<lua_Unsigned>(i) + 1);
}

void ChargeSteps(lua_State* L, lua_Unsigned steps)
{
    if (steps > 0) LuaSandbox::Charge(L, steps);
}

int Rep(lua_State* L)
{
    size_t length = 0;
    size_t separatorLength = 0;
    const char* s = luaL_checklstring(L, 1, &length);
    const lua_Integer n = luaL_checkinteger(L, 2);
    const char* separator = luaL_optlstring(L, 3, "", &separatorLength);
    if (n <= 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    const size_t piece = length + separatorLength;
    const auto count = static_cast<lua_Unsigned>(n);
    if (piece < length || (piece > 0 && count > kMaxStringSize / piece)) return luaL_error(L, "resulting string too large");
    ChargeSteps(L, count);
    const size_t total = count * length + (count - 1) * separatorLength;
    luaL_Buffer b;
    char* p = luaL_buffinitsize(L, &b, total);
    for (lua_Unsigned i = 0; total > 0 && i < count; ++i) {
        std::memcpy(p, s, length);
        p += length;
        if (separatorLength > 0 && i + 1 < count) {
            std::memcpy(p, separator, separatorLength);
            p += separatorLength;
        }
    }
    luaL_pushresultsize(&b, total);
    return 1;
}

int Insert(lua_State* L)
{
    const lua_Integer size = Length(L, 1, kRead | kWrite);
    lua_Integer position = 0;
    switch (lua_gettop(L)) {
    case 2:
        position = Next(size);
        break;
    case 3:
        position = luaL_checkinteger(L, 2);
        luaL_argcheck(L, position >= 1 && (position <= size || position - 1 == size), 2, "position out of bounds");
        ChargeSteps(L, Span(position, size));
        for (lua_Integer i = size; i >= position; --i) {  // t[i + 1] = t[i]
            lua_geti(L, 1, i);
            lua_seti(L, 1, Next(i));
        }
        break;
    default:
        return luaL_error(L, "wrong number of arguments to 'insert'");
    }
    lua_seti(L, 1, position);
    return 0;
}

int Remove(lua_State* L)
{
    const lua_Integer size = Length(L, 1, kRead | kWrite);
    lua_Integer position = luaL_optinteger(L, 2, size);
    if (position != size)
        luaL_argcheck(L, position >= 1 && (position <= size || position - 1 == size), 1, "position out of bounds");
    lua_geti(L, 1, position);
    if (position < size) ChargeSteps(L, static_cast<lua_Unsigned>(size) - static_cast<lua_Unsigned>(position));
    for (; position < size; ++position) {  // t[position] = t[position + 1]
        lua_geti(L, 1, position + 1);
        lua_seti(L, 1, position);
    }
    lua_pushnil(L);
    lua_seti(L, 1, position);
    return 1;
}

int Move(lua_State* L)
{
    const lua_Integer first = luaL_checkinteger(L, 2);
    const lua_Integer last = luaL_checkinteger(L, 3);
    const lua_Integer to = luaL_checkinteger(L, 4);
    const int target = lua_isnoneornil(L, 5) ? 1 : 5;
    CheckTable(L, 1, kRead);
    CheckTable(L, target, kWrite);
    if (last >= first) {
        luaL_argcheck(L, first > 0 || last < LUA_MAXINTEGER + first, 3, "too many elements to move");
        const lua_Integer n = last - first + 1;
        luaL_argcheck(L, to <= LUA_MAXINTEGER - n + 1, 4, "destination wrap around");
        ChargeSteps(L, static_cast<lua_Unsigned>(n));
        // Forwards unless the ranges overlap with the destination ahead in the same table.
        const bool forwards = to > last || to <= first || (target != 1 && !lua_compare(L, 1, target, LUA_OPEQ));
        for (lua_Integer k = 0; k < n; ++k) {
            const lua_Integer i = forwards ? k : n - 1 - k;
            lua_geti(L, 1, first + i);
            lua_seti(L, target, to + i);
        }
    }
    lua_pushvalue(L, target);
    return 1;
}

void AddConcatElement(lua_State* L, luaL_Buffer* b, lua_Integer i)
{
    lua_geti(L, 1, i);
    if (!lua_isstring(L, -1))
        luaL_error(L, "invalid value (%s) at index %I in table for 'concat'", luaL_typename(L, -1), static_cast<LUAI_UACINT>(i));
    luaL_addvalue(b);
}

int Concat(lua_State* L)
{
    lua_Integer last = Length(L, 1, kRead);
    size_t separatorLength = 0;
    const char* separator = luaL_optlstring(L, 2, "", &separatorLength);
    lua_Integer i = luaL_optinteger(L, 3, 1);
    last = luaL_optinteger(L, 4, last);
    ChargeSteps(L, Span(i, last));
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (; i < last; ++i) {
        AddConcatElement(L, &b, i);
        luaL_addlstring(&b, separator, separatorLength);
    }
    if (i == last) AddConcatElement(L, &b, i);
    luaL_pushresult(&b);
    return 1;
}

int Unpack(lua_State* L)
{
    lua_Integer i = luaL_optinteger(L, 2, 1);
    const lua_Integer last = lua_isnoneornil(L, 3) ? luaL_len(L, 1) : luaL_checkinteger(L, 3);
    if (i > last) return 0;
    const lua_Unsigned distance = static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(i);
    if (distance >= static_cast<lua_Unsigned>(INT_MAX) || !lua_checkstack(L, static_cast<int>(distance + 1)))
        return luaL_error(L, "too many results to unpack");
    const lua_Unsigned n = distance + 1;
    ChargeSteps(L, n);
    for (; i < last; ++i) lua_geti(L, 1, i);
    lua_geti(L, 1, last);
    return static_cast<int>(n);
}

// Comparisons sort makes on n elements, as many as a balanced quicksort: n log2 n.
lua_Unsigned SortSteps(lua_Unsigned n)
{
    lua_Unsigned depth = 0;
    while (depth < 64 && (lua_Unsigned{1} << depth) < n) ++depth;
    return n * depth;
}

// The order sort uses: upvalue 1 (a function, or nil for "<"), each comparison charged one step.
int ChargedLess(lua_State* L)
{
    LuaSandbox::Charge(L, 1);
    if (lua_isnil(L, lua_upvalueindex(1))) {
        lua_pushboolean(L, lua_compare(L, 1, 2, LUA_OPLT));
        return 1;
    }
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 1);
    return 1;
}

// The library's sort (upvalue 1). A table without __len has its border as length, so its
// comparisons are charged before sorting; any other list may claim a length it does not have,
// and its order is wrapped in ChargedLess instead. A comparator that is not a function goes
// through unchanged, for the library to refuse.
int Sort(lua_State* L)
{
    CheckTable(L, 1, kRead | kWrite | kLength);
    bool bordered = false;
    if (lua_type(L, 1) == LUA_TTABLE) {
        bordered = luaL_getmetafield(L, 1, "__len") == LUA_TNIL;
        if (!bordered) lua_pop(L, 1);
    }
    if (bordered) {
        ChargeSteps(L, SortSteps(lua_rawlen(L, 1)));
    } else if (lua_isnoneornil(L, 2) || lua_type(L, 2) == LUA_TFUNCTION) {
        lua_settop(L, 2);
        lua_pushcclosure(L, &ChargedLess, 1);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 0);
    return 0;
}

}  // namespace

void InstallChargedFunctions(lua_State* state)
{
    lua_getglobal(state, LUA_STRLIBNAME);
    lua_pushcfunction(state, &Rep);
    lua_setfield(state, -2, "rep");
    lua_pop(state, 1);

    static const luaL_Reg kTableFunctions[] = {{"insert", &Insert}, {"remove", &Remove}, {"move", &Move},
                                               {"concat", &Concat}, {"unpack", &Unpack}, {nullptr, nullptr}};
    lua_getglobal(state, LUA_TABLIBNAME);
    luaL_setfuncs(state, kTableFunctions, 0);
    lua_getfield(state, -1, "sort");
    lua_pushcclosure(state, &Sort, 1);
    lua_setfield(state, -2, "sort");
    lua_pop(state, 1);
}

}  // namespace morvak
