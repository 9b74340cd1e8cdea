#include "foundation/LuaPatternMatch.h"

#include "foundation/CharacterCodes.h"
#include "foundation/LuaSandbox.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string.h>

namespace morvak {

// Everything below runs inside Lua calls and may be unwound by longjmp: plain data only.
namespace {

constexpr int kMaxCaptures = 32;  // as Lua's LUA_MAXCAPTURES
constexpr int kMaxDepth = 200;    // nested matching calls, as Lua's MAXCCALLS
constexpr ptrdiff_t kCaptureOpen = -1;
constexpr ptrdiff_t kCapturePosition = -2;
constexpr uint64_t kChargePeriod = 1024;  // steps between two charges to the sandbox
constexpr size_t kBytesPerStep = 64;      // bytes compared or searched per step
constexpr char kEscape = '%';

struct Capture {
    const char* init;
    ptrdiff_t length;  // or kCaptureOpen, kCapturePosition
};

struct MatchState {
    const char* subject;
    const char* subjectEnd;
    const char* patternEnd;
    lua_State* lua;
    int depthLeft;
    int level;  // captures in use
    uint64_t steps;  // not yet charged
    Capture capture[kMaxCaptures];
};

int Byte(char c)
{
    return static_cast<unsigned char>(c);
}

// The pattern byte at p; 0 past the end (where Lua reads the string's terminating NUL).
int PatternAt(const MatchState* ms, const char* p)
{
    return p < ms->patternEnd ? Byte(*p) : 0;
}

int SubjectAt(const MatchState* ms, const char* s)
{
    return s < ms->subjectEnd ? Byte(*s) : 0;
}

void Charge(MatchState* ms, uint64_t steps)
{
    ms->steps += steps;
    if (ms->steps < kChargePeriod) return;
    const uint64_t due = ms->steps;
    ms->steps = 0;
    LuaSandbox::Charge(ms->lua, due);
}

void Step(MatchState* ms)
{
    Charge(ms, 1);
}

// Charges what is left over at the end of a library call.
void Settle(MatchState* ms)
{
    const uint64_t due = ms->steps;
    ms->steps = 0;
    if (due > 0) LuaSandbox::Charge(ms->lua, due);
}

// C-locale character classes.
bool IsLower(int c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool IsAlpha(int c) { return IsLower(c) || IsUpper(c); }
bool IsAlnum(int c) { return IsAlpha(c) || IsAsciiDigit(c); }
bool IsAsciiControl(int c) { return c < 32 || c == 127; }
bool IsGraph(int c) { return c > 32 && c < 127; }
bool IsPunct(int c) { return IsGraph(c) && !IsAlnum(c); }
bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsHexDigit(int c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int ToLower(int c) { return IsUpper(c) ? c - 'A' + 'a' : c; }

// %a %c %d %g %l %p %s %u %w %x %z, upper case for the complement; any other class letter is
// the character itself.
bool MatchClass(int c, int cls)
{
    bool in = false;
    switch (ToLower(cls)) {
    case 'a': in = IsAlpha(c); break;
    case 'c': in = IsAsciiControl(c); break;
    case 'd': in = IsAsciiDigit(c); break;
    case 'g': in = IsGraph(c); break;
    case 'l': in = IsLower(c); break;
    case 'p': in = IsPunct(c); break;
    case 's': in = IsSpace(c); break;
    case 'u': in = IsUpper(c); break;
    case 'w': in = IsAlnum(c); break;
    case 'x': in = IsHexDigit(c); break;
    case 'z': in = c == 0; break;
    default: return cls == c;
    }
    return IsLower(cls) ? in : !in;
}

// A set [...] from p (at '[') to end (at its ']').
bool MatchSet(int c, const char* p, const char* end)
{
    bool found = true;
    if (p[1] == '^') {
        found = false;
        ++p;
    }
    while (++p < end) {
        if (*p == kEscape) {
            ++p;
            if (MatchClass(c, Byte(*p))) return found;
        } else if (p[1] == '-' && p + 2 < end) {
            p += 2;
            if (Byte(p[-2]) <= c && c <= Byte(*p)) return found;
        } else if (Byte(*p) == c) {
            return found;
        }
    }
    return !found;
}

// The end of the single-character class starting at p.
const char* ClassEnd(MatchState* ms, const char* p)
{
    switch (*p++) {
    case kEscape:
        if (p == ms->patternEnd) luaL_error(ms->lua, "malformed pattern (ends with '%%')");
        return p + 1;
    case '[':
        if (PatternAt(ms, p) == '^') ++p;
        do {
            if (p == ms->patternEnd) luaL_error(ms->lua, "malformed pattern (missing ']')");
            if (*p++ == kEscape && p < ms->patternEnd) ++p;  // an escaped ']' does not close
        } while (PatternAt(ms, p) != ']');
        return p + 1;
    default:
        return p;
    }
}

bool SingleMatch(const MatchState* ms, const char* s, const char* p, const char* classEnd)
{
    if (s >= ms->subjectEnd) return false;
    const int c = Byte(*s);
    switch (*p) {
    case '.': return true;
    case kEscape: return MatchClass(c, Byte(p[1]));
    case '[': return MatchSet(c, p, classEnd - 1);
    default: return Byte(*p) == c;
    }
}

const char* Match(MatchState* ms, const char* s, const char* p);

// %bxy at s.
const char* MatchBalance(MatchState* ms, const char* s, const char* p)
{
    if (ms->patternEnd - p < 2) luaL_error(ms->lua, "malformed pattern (missing arguments to '%%b')");
    if (SubjectAt(ms, s) != Byte(*p)) return nullptr;
    const char open = p[0];
    const char close = p[1];
    int depth = 1;
    while (++s < ms->subjectEnd) {
        Step(ms);
        if (*s == close) {
            if (--depth == 0) return s + 1;
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* classEnd)
{
    ptrdiff_t count = 0;
    while (SingleMatch(ms, s + count, p, classEnd)) {
        Step(ms);
        ++count;
    }
    for (; count >= 0; --count) {
        const char* end = Match(ms, s + count, classEnd + 1);
        if (end != nullptr) return end;
    }
    return nullptr;
}

const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* classEnd)
{
    for (;;) {
        const char* end = Match(ms, s, classEnd + 1);
        if (end != nullptr) return end;
        if (!SingleMatch(ms, s, p, classEnd)) return nullptr;
        ++s;
    }
}

const char* StartCapture(MatchState* ms, const char* s, const char* p, ptrdiff_t what)
{
    if (ms->level >= kMaxCaptures) luaL_error(ms->lua, "too many captures");
    ms->capture[ms->level] = {s, what};
    ++ms->level;
    const char* end = Match(ms, s, p);
    if (end == nullptr) --ms->level;
    return end;
}

int CaptureToClose(MatchState* ms)
{
    for (int level = ms->level - 1; level >= 0; --level)
        if (ms->capture[level].length == kCaptureOpen) return level;
    return luaL_error(ms->lua, "invalid pattern capture");
}

const char* EndCapture(MatchState* ms, const char* s, const char* p)
{
    const int level = CaptureToClose(ms);
    ms->capture[level].length = s - ms->capture[level].init;
    const char* end = Match(ms, s, p);
    if (end == nullptr) ms->capture[level].length = kCaptureOpen;
    return end;
}

// The capture index of "%digit" in a pattern or replacement.
int CheckCapture(MatchState* ms, int digit)
{
    const int level = digit - '1';
    if (level < 0 || level >= ms->level || ms->capture[level].length == kCaptureOpen)
        return luaL_error(ms->lua, "invalid capture index %%%d", level + 1);
    return level;
}

// %1-%9 at s: the same bytes as the capture (a position capture never matches).
const char* MatchBackReference(MatchState* ms, const char* s, int digit)
{
    const Capture& capture = ms->capture[CheckCapture(ms, digit)];
    const size_t length = static_cast<size_t>(capture.length);
    if (static_cast<size_t>(ms->subjectEnd - s) < length) return nullptr;
    Charge(ms, length / kBytesPerStep);
    return std::memcmp(capture.init, s, length) == 0 ? s + length : nullptr;
}

// One class with its optional repetition. True when matching goes on at (s, p); false when s
// is the result (null for no match).
bool MatchItem(MatchState* ms, const char*& s, const char*& p)
{
    const char* classEnd = ClassEnd(ms, p);
    const int suffix = PatternAt(ms, classEnd);
    if (!SingleMatch(ms, s, p, classEnd)) {
        if (suffix == '*' || suffix == '?' || suffix == '-') {  // may match nothing
            p = classEnd + 1;
            return true;
        }
        s = nullptr;
        return false;
    }
    switch (suffix) {
    case '?': {
        const char* end = Match(ms, s + 1, classEnd + 1);
        if (end != nullptr) {
            s = end;
            return false;
        }
        p = classEnd + 1;
        return true;
    }
    case '+': s = MaxExpand(ms, s + 1, p, classEnd); return false;
    case '*': s = MaxExpand(ms, s, p, classEnd); return false;
    case '-': s = MinExpand(ms, s, p, classEnd); return false;
    default:
        ++s;
        p = classEnd;
        return true;
    }
}

// "%" items: %b, %f, back-references, or an escaped class.
bool MatchEscape(MatchState* ms, const char*& s, const char*& p)
{
    const int code = PatternAt(ms, p + 1);
    if (code == 'b') {
        s = MatchBalance(ms, s, p + 2);
        if (s == nullptr) return false;
        p += 4;
        return true;
    }
    if (code == 'f') {
        p += 2;
        if (PatternAt(ms, p) != '[') luaL_error(ms->lua, "missing '[' after '%%f' in pattern");
        const char* setEnd = ClassEnd(ms, p);
        const int previous = s == ms->subject ? 0 : Byte(s[-1]);
        if (!MatchSet(previous, p, setEnd - 1) && MatchSet(SubjectAt(ms, s), p, setEnd - 1)) {
            p = setEnd;
            return true;
        }
        s = nullptr;
        return false;
    }
    if (IsAsciiDigit(code)) {
        s = MatchBackReference(ms, s, code);
        if (s == nullptr) return false;
        p += 2;
        return true;
    }
    return MatchItem(ms, s, p);
}

// The end of the match of the pattern from p at subject position s, or null.
const char* Match(MatchState* ms, const char* s, const char* p)
{
    if (ms->depthLeft-- == 0) luaL_error(ms->lua, "pattern too complex");
    bool more = true;
    while (more && p != ms->patternEnd) {
        Step(ms);
        switch (*p) {
        case '(':
            s = PatternAt(ms, p + 1) == ')' ? StartCapture(ms, s, p + 2, kCapturePosition)
                                            : StartCapture(ms, s, p + 1, kCaptureOpen);
            more = false;
            break;
        case ')':
            s = EndCapture(ms, s, p + 1);
            more = false;
            break;
        case '$':
            if (p + 1 == ms->patternEnd) {  // "$" ends the pattern: the subject must end here
                s = s == ms->subjectEnd ? s : nullptr;
                more = false;
            } else {
                more = MatchItem(ms, s, p);
            }
            break;
        case kEscape:
            more = MatchEscape(ms, s, p);
            break;
        default:
            more = MatchItem(ms, s, p);
            break;
        }
    }
    ++ms->depthLeft;
    return s;
}

void PrepareState(MatchState* ms, lua_State* lua, const char* s, size_t sLength, const char* p, size_t pLength)
{
    ms->lua = lua;
    ms->subject = s;
    ms->subjectEnd = s + sLength;
    ms->patternEnd = p + pLength;
    ms->depthLeft = kMaxDepth;
    ms->level = 0;
    ms->steps = 0;
}

void ResetState(MatchState* ms)
{
    ms->level = 0;
    ms->depthLeft = kMaxDepth;
}

// Pushes capture i, or the whole match (s, e) when the pattern has none.
void PushCapture(MatchState* ms, int i, const char* s, const char* e)
{
    if (i >= ms->level) {
        if (i != 0) luaL_error(ms->lua, "invalid capture index %%%d", i + 1);
        lua_pushlstring(ms->lua, s, static_cast<size_t>(e - s));
        return;
    }
    const Capture& capture = ms->capture[i];
    if (capture.length == kCaptureOpen) luaL_error(ms->lua, "unfinished capture");
    if (capture.length == kCapturePosition)
        lua_pushinteger(ms->lua, static_cast<lua_Integer>(capture.init - ms->subject) + 1);
    else
        lua_pushlstring(ms->lua, capture.init, static_cast<size_t>(capture.length));
}

// Pushes every capture (the whole match when there is none and s is given); gives their count.
int PushCaptures(MatchState* ms, const char* s, const char* e)
{
    const int count = (ms->level == 0 && s != nullptr) ? 1 : ms->level;
    luaL_checkstack(ms->lua, count, "too many captures");
    for (int i = 0; i < count; ++i) PushCapture(ms, i, s, e);
    return count;
}

// A relative string position made absolute (negative counts from the end; 0 when before the start).
lua_Integer AbsolutePosition(lua_Integer position, size_t length)
{
    if (position >= 0) return position;
    if (0u - static_cast<size_t>(position) > length) return 0;
    return static_cast<lua_Integer>(length) + position + 1;
}

bool HasSpecials(const char* p, size_t length)
{
    static const char kSpecials[] = "^$*+?.([%-";
    for (size_t i = 0; i < length; ++i)
        if (p[i] != '\0' && std::strchr(kSpecials, p[i]) != nullptr) return true;
    return false;
}

int FindOrMatch(lua_State* L, bool find)
{
    size_t sLength = 0;
    size_t pLength = 0;
    const char* s = luaL_checklstring(L, 1, &sLength);
    const char* p = luaL_checklstring(L, 2, &pLength);
    lua_Integer init = AbsolutePosition(luaL_optinteger(L, 3, 1), sLength);
    if (init < 1) init = 1;
    if (init > static_cast<lua_Integer>(sLength) + 1) {
        lua_pushnil(L);
        return 1;
    }
    MatchState ms;
    PrepareState(&ms, L, s, sLength, p, pLength);
    if (find && (lua_toboolean(L, 4) || !HasSpecials(p, pLength))) {
        const char* start = s + init - 1;
        const size_t left = sLength - static_cast<size_t>(init - 1);
        const void* found = pLength > left ? nullptr : memmem(start, left, p, pLength);
        const size_t scanned = found ? static_cast<size_t>(static_cast<const char*>(found) - start) : left;
        Charge(&ms, 1 + scanned / kBytesPerStep);
        Settle(&ms);
        if (found == nullptr) {
            lua_pushnil(L);
            return 1;
        }
        const lua_Integer at = static_cast<const char*>(found) - s;
        lua_pushinteger(L, at + 1);
        lua_pushinteger(L, at + static_cast<lua_Integer>(pLength));
        return 2;
    }
    const bool anchor = pLength > 0 && *p == '^';
    const char* pattern = anchor ? p + 1 : p;
    const char* start = s + init - 1;
    do {
        ResetState(&ms);
        const char* end = Match(&ms, start, pattern);
        if (end != nullptr) {
            Settle(&ms);
            if (!find) return PushCaptures(&ms, start, end);
            lua_pushinteger(L, start - s + 1);
            lua_pushinteger(L, end - s);
            return PushCaptures(&ms, nullptr, nullptr) + 2;
        }
    } while (start++ < ms.subjectEnd && !anchor);
    Settle(&ms);
    lua_pushnil(L);
    return 1;
}

int Find(lua_State* L)
{
    return FindOrMatch(L, true);
}

int MatchFirst(lua_State* L)
{
    return FindOrMatch(L, false);
}

struct GmatchState {
    const char* next;  // where the next search starts
    const char* pattern;
    const char* lastMatch;
    MatchState ms;
};

int GmatchNext(lua_State* L)
{
    auto* gm = static_cast<GmatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
    gm->ms.lua = L;
    for (const char* start = gm->next; start <= gm->ms.subjectEnd; ++start) {
        ResetState(&gm->ms);
        const char* end = Match(&gm->ms, start, gm->pattern);
        if (end != nullptr && end != gm->lastMatch) {
            gm->next = gm->lastMatch = end;
            Settle(&gm->ms);
            return PushCaptures(&gm->ms, start, end);
        }
    }
    Settle(&gm->ms);
    return 0;
}

int Gmatch(lua_State* L)
{
    size_t sLength = 0;
    size_t pLength = 0;
    const char* s = luaL_checklstring(L, 1, &sLength);
    const char* p = luaL_checklstring(L, 2, &pLength);
    lua_settop(L, 2);  // the subject and pattern stay alive as upvalues
    auto* gm = static_cast<GmatchState*>(lua_newuserdata(L, sizeof(GmatchState)));
    PrepareState(&gm->ms, L, s, sLength, p, pLength);
    gm->next = s;
    gm->pattern = p;
    gm->lastMatch = nullptr;
    lua_pushcclosure(L, &GmatchNext, 3);
    return 1;
}

// A string replacement: "%0"-"%9" insert captures, "%%" a percent sign.
void AddTextReplacement(MatchState* ms, luaL_Buffer* b, const char* s, const char* e)
{
    lua_State* L = ms->lua;
    size_t length = 0;
    const char* text = lua_tolstring(L, 3, &length);
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != kEscape) {
            luaL_addchar(b, text[i]);
            continue;
        }
        ++i;
        const int code = i < length ? Byte(text[i]) : 0;
        if (!IsAsciiDigit(code)) {
            if (code != kEscape) luaL_error(L, "invalid use of '%c' in replacement string", kEscape);
            luaL_addchar(b, text[i]);
        } else if (code == '0') {
            luaL_addlstring(b, s, static_cast<size_t>(e - s));
        } else {
            PushCapture(ms, code - '1', s, e);
            luaL_tolstring(L, -1, nullptr);
            lua_remove(L, -2);
            luaL_addvalue(b);
        }
    }
}

void AddReplacement(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int replacementType)
{
    lua_State* L = ms->lua;
    if (replacementType == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        const int count = PushCaptures(ms, s, e);
        lua_call(L, count, 1);
    } else if (replacementType == LUA_TTABLE) {
        PushCapture(ms, 0, s, e);
        lua_gettable(L, 3);
    } else {
        AddTextReplacement(ms, b, s, e);
        return;
    }
    if (!lua_toboolean(L, -1)) {  // nil or false keeps the matched text
        lua_pop(L, 1);
        lua_pushlstring(L, s, static_cast<size_t>(e - s));
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(b);
}

int Gsub(lua_State* L)
{
    size_t sLength = 0;
    size_t pLength = 0;
    const char* src = luaL_checklstring(L, 1, &sLength);
    const char* p = luaL_checklstring(L, 2, &pLength);
    const int replacementType = lua_type(L, 3);
    const lua_Integer maxReplacements = luaL_optinteger(L, 4, static_cast<lua_Integer>(sLength) + 1);
    luaL_argcheck(L,
                  replacementType == LUA_TNUMBER || replacementType == LUA_TSTRING ||
                      replacementType == LUA_TFUNCTION || replacementType == LUA_TTABLE,
                  3, "string/function/table expected");
    const bool anchor = pLength > 0 && *p == '^';
    if (anchor) {
        ++p;
        --pLength;
    }
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    MatchState ms;
    PrepareState(&ms, L, src, sLength, p, pLength);
    const char* lastMatch = nullptr;
    lua_Integer count = 0;
    while (count < maxReplacements) {
        ResetState(&ms);
        const char* end = Match(&ms, src, p);
        if (end != nullptr && end != lastMatch) {
            ++count;
            AddReplacement(&ms, &b, src, end, replacementType);
            src = lastMatch = end;
        } else if (src < ms.subjectEnd) {
            luaL_addchar(&b, *src++);
        } else {
            break;
        }
        if (anchor) break;
    }
    Settle(&ms);
    luaL_addlstring(&b, src, static_cast<size_t>(ms.subjectEnd - src));
    luaL_pushresult(&b);
    lua_pushinteger(L, count);
    return 2;
}

}  // namespace

void InstallPatternFunctions(lua_State* state)
{
    static const luaL_Reg kFunctions[] = {
        {"find", &Find}, {"match", &MatchFirst}, {"gmatch", &Gmatch}, {"gsub", &Gsub}, {nullptr, nullptr}};
    lua_getglobal(state, LUA_STRLIBNAME);
    luaL_setfuncs(state, kFunctions, 0);
    lua_pop(state, 1);
}

}  // namespace morvak
