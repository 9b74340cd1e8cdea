#pragma once
// A Lua 5.3 state for one run of outside code (format scripts come inside label files).
// Text chunks only; optional safe libraries (base without dofile/loadfile, with a text-only
// load and a print that writes nowhere; string with our own bounded pattern matcher; table,
// math, utf8, coroutine, os.date/time/clock/difftime); no io, package or debug; metatables with
// __gc are refused (finalizers run without hooks). Every run is capped by an instruction count
// (pattern-matching steps and the steps of library loops included), a wall-clock time counted
// from the moment the sandbox is ready (read at every function call as well) and a memory limit.
// While the sandbox lives, the thread's numeric locale is "C", so Lua's number texts never
// follow the user's locale. Closing the state happens in the destructor.
//
// Lua errors unwind with longjmp: functions run through Run() must not hold C++ objects with
// destructors while they call Lua functions that can raise.

#include <lua.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <locale.h>

namespace morvak {

class LuaSandbox {
public:
    enum class Libraries { None, Safe };

    struct Limits {
        uint64_t instructions = 20'000'000;
        std::chrono::milliseconds time{300};
        size_t memoryBytes = size_t(32) << 20;
    };

    explicit LuaSandbox(Libraries libraries);
    LuaSandbox(Libraries libraries, Limits limits);
    ~LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;

    // False when the state could not be created or its libraries not opened.
    bool IsOpen() const { return state_ != nullptr; }
    lua_State* State() const { return state_; }

    // Calls body with one light-userdata argument in protected mode, keeping `results` results
    // on the stack. Returns the Lua status (LUA_OK on success); a run that reached a cap never
    // returns LUA_OK.
    int Run(lua_CFunction body, void* userdata, int results);

    // True once a cap was reached.
    bool LimitReached() const { return limitReached_; }

    // Counts steps of library code that runs long without Lua instructions (the pattern
    // matcher, string.rep, the table functions) against the instruction cap and checks the
    // clock; raises the limit error once a cap is reached. Only for C functions running in a
    // sandbox's state.
    static void Charge(lua_State* state, uint64_t steps);

private:
    static void* Allocate(void* self, void* block, size_t oldSize, size_t newSize);
    static void Hook(lua_State* state, lua_Debug* debug);
    static LuaSandbox* Of(lua_State* state);
    bool WithinCaps() const;
    bool MayGrow(size_t growth);
    void ReachLimit();
    static int OpenSafeLibraries(lua_State* state);
    static int LoadTextOnly(lua_State* state);
    static int SetMetatableWithoutGc(lua_State* state);
    static int DiscardPrint(lua_State* state);

    Limits limits_;
    lua_State* state_ = nullptr;
    size_t usedBytes_ = 0;
    uint64_t hookCalls_ = 0;
    uint64_t chargedSteps_ = 0;
    uint64_t allocations_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    bool limitReached_ = false;
    locale_t numericC_ = nullptr;
    locale_t previousLocale_ = nullptr;
};

}  // namespace morvak
