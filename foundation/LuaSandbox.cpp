#include "foundation/LuaSandbox.h"

#include "foundation/LuaChargedFunctions.h"
#include "foundation/LuaPatternMatch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace morvak {

namespace {

constexpr int kHookPeriod = 1000;  // instructions between two checks of the caps
// Every function call is hooked too, so that the clock is read after each library call, however
// long it ran.
constexpr int kHookMask = LUA_MASKCOUNT | LUA_MASKCALL;
constexpr size_t kClockedAllocation = 4096;
const char kLimitError[] = "script stopped: instruction, time or memory limit reached";

// The steady clock to within a few milliseconds, at a fraction of its cost: CLOCK_MONOTONIC_COARSE
// counts from the same origin as CLOCK_MONOTONIC, which steady_clock reads.
std::chrono::steady_clock::time_point CoarseNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::steady_clock::time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
}

int Panic(lua_State* state)
{
    std::fprintf(stderr, "Lua error outside a protected call: %s\n", lua_tostring(state, -1));
    return 0;  // Lua aborts
}

}  // namespace

LuaSandbox::LuaSandbox(Libraries libraries) : LuaSandbox(libraries, Limits{}) {}

LuaSandbox::LuaSandbox(Libraries libraries, Limits limits)
    : limits_(limits), deadline_(std::chrono::steady_clock::now() + limits.time)
{
    const locale_t current = duplocale(uselocale(static_cast<locale_t>(nullptr)));
    if (current != nullptr) {
        numericC_ = newlocale(LC_NUMERIC_MASK, "C", current);
        if (numericC_ == nullptr)
            freelocale(current);
        else
            previousLocale_ = uselocale(numericC_);
    }

    state_ = lua_newstate(&LuaSandbox::Allocate, this);
    if (state_ == nullptr) return;
    lua_atpanic(state_, &Panic);
    lua_sethook(state_, &LuaSandbox::Hook, kHookMask, kHookPeriod);
    if (libraries == Libraries::Safe && Run(&LuaSandbox::OpenSafeLibraries, nullptr, 0) != LUA_OK) {
        lua_close(state_);
        state_ = nullptr;
        return;
    }
    // The script's time starts once its sandbox is ready.
    deadline_ = std::chrono::steady_clock::now() + limits_.time;
}

LuaSandbox::~LuaSandbox()
{
    if (state_ != nullptr) lua_close(state_);
    if (numericC_ != nullptr) {
        uselocale(previousLocale_);
        freelocale(numericC_);
    }
}

int LuaSandbox::Run(lua_CFunction body, void* userdata, int results)
{
    if (state_ == nullptr || limitReached_) return LUA_ERRRUN;
    lua_pushcfunction(state_, body);
    lua_pushlightuserdata(state_, userdata);
    const int status = lua_pcall(state_, 1, results, 0);
    return limitReached_ ? LUA_ERRRUN : status;
}

// The default allocator with a ceiling on the bytes in use. Growing fails for good once any cap
// is reached, so the run ends even while the script catches memory errors. The clock is also
// read here, which stops C functions (string.rep and the like) that run long between two hook
// calls. Shrinking never fails.
void* LuaSandbox::Allocate(void* self, void* block, size_t oldSize, size_t newSize)
{
    auto* sandbox = static_cast<LuaSandbox*>(self);
    const size_t old = block != nullptr ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        sandbox->usedBytes_ -= old;
        return nullptr;
    }
    if (newSize > old && !sandbox->MayGrow(newSize - old)) return nullptr;
    void* resized = std::realloc(block, newSize);
    if (resized != nullptr) sandbox->usedBytes_ = sandbox->usedBytes_ - old + newSize;
    return resized;
}

// Checks memory on every growth, the clock on large ones and on every 1024th.
bool LuaSandbox::MayGrow(size_t growth)
{
    if (limitReached_) return false;
    const bool clockDue = growth >= kClockedAllocation || ++allocations_ % 1024 == 0;
    if (growth > limits_.memoryBytes - usedBytes_ || (clockDue && std::chrono::steady_clock::now() > deadline_)) {
        ReachLimit();
        return false;
    }
    return true;
}

// From now on every instruction of the main thread raises an error (other threads follow at
// their next hook call).
void LuaSandbox::ReachLimit()
{
    limitReached_ = true;
    if (state_ != nullptr) lua_sethook(state_, &LuaSandbox::Hook, kHookMask, 1);
}

// Counts instructions, and reads the clock at every call as well, so that the time a library
// call took is seen at the next call. Once a cap is reached every further instruction raises an
// error, so that a script catching errors with pcall cannot keep running.
void LuaSandbox::Hook(lua_State* state, lua_Debug* debug)
{
    LuaSandbox* sandbox = Of(state);
    if (!sandbox->limitReached_) {
        if (debug->event != LUA_HOOKCOUNT) {
            if (CoarseNow() <= sandbox->deadline_) return;
        } else {
            ++sandbox->hookCalls_;
            if (sandbox->WithinCaps()) return;
        }
        sandbox->ReachLimit();
    }
    lua_sethook(state, &LuaSandbox::Hook, kHookMask, 1);
    luaL_error(state, kLimitError);
}

void LuaSandbox::Charge(lua_State* state, uint64_t steps)
{
    LuaSandbox* sandbox = Of(state);
    if (!sandbox->limitReached_) {
        sandbox->chargedSteps_ += std::min(steps, UINT64_MAX - sandbox->chargedSteps_);
        if (sandbox->WithinCaps()) return;
        sandbox->ReachLimit();
    }
    luaL_error(state, kLimitError);
}

LuaSandbox* LuaSandbox::Of(lua_State* state)
{
    void* self = nullptr;
    lua_getallocf(state, &self);
    return static_cast<LuaSandbox*>(self);
}

// Instructions (counted by the hook) and charged steps within the cap, and time left.
bool LuaSandbox::WithinCaps() const
{
    return chargedSteps_ <= limits_.instructions && hookCalls_ * kHookPeriod <= limits_.instructions - chargedSteps_ &&
           std::chrono::steady_clock::now() <= deadline_;
}

int LuaSandbox::OpenSafeLibraries(lua_State* state)
{
    static const luaL_Reg kLibraries[] = {
        {"_G", luaopen_base},           {LUA_COLIBNAME, luaopen_coroutine}, {LUA_TABLIBNAME, luaopen_table},
        {LUA_STRLIBNAME, luaopen_string}, {LUA_MATHLIBNAME, luaopen_math},    {LUA_UTF8LIBNAME, luaopen_utf8},
    };
    for (const luaL_Reg& library : kLibraries) {
        luaL_requiref(state, library.name, library.func, 1);
        lua_pop(state, 1);
    }

    lua_pushnil(state);
    lua_setglobal(state, "dofile");
    lua_pushnil(state);
    lua_setglobal(state, "loadfile");
    lua_getglobal(state, "load");
    lua_pushcclosure(state, &LuaSandbox::LoadTextOnly, 1);
    lua_setglobal(state, "load");
    lua_getglobal(state, "setmetatable");
    lua_pushcclosure(state, &LuaSandbox::SetMetatableWithoutGc, 1);
    lua_setglobal(state, "setmetatable");
    lua_pushcfunction(state, &LuaSandbox::DiscardPrint);
    lua_setglobal(state, "print");
    InstallPatternFunctions(state);
    InstallChargedFunctions(state);

    // os: only the clock and calendar functions; the full library is never registered.
    lua_pushcfunction(state, luaopen_os);
    lua_call(state, 0, 1);
    lua_createtable(state, 0, 4);
    for (const char* name : {"date", "time", "clock", "difftime"}) {
        lua_getfield(state, -2, name);
        lua_setfield(state, -2, name);
    }
    lua_setglobal(state, LUA_OSLIBNAME);
    lua_pop(state, 1);
    return 0;
}

// load(chunk [, chunkname [, mode [, env]]]) with the mode forced to "t".
int LuaSandbox::LoadTextOnly(lua_State* state)
{
    if (lua_gettop(state) >= 3) {
        lua_pushliteral(state, "t");
        lua_replace(state, 3);
    } else {
        lua_settop(state, 2);
        lua_pushliteral(state, "t");
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

// setmetatable refusing metatables with a __gc field: Lua runs finalizers with hooks switched
// off, so a finalizer could never be stopped.
int LuaSandbox::SetMetatableWithoutGc(lua_State* state)
{
    if (lua_type(state, 2) == LUA_TTABLE) {
        lua_pushliteral(state, "__gc");
        const bool hasGc = lua_rawget(state, 2) != LUA_TNIL;
        lua_pop(state, 1);
        if (hasGc) return luaL_error(state, "__gc metamethods are not allowed");
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

// print: a script's output goes nowhere.
int LuaSandbox::DiscardPrint(lua_State*)
{
    return 0;
}

}  // namespace morvak
