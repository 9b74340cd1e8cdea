// Lua format scripts: results, the record table, the checks and the sandbox.
#include "foundation/LuaFormat.h"
#include "foundation/ValueFormat.h"

#include "tests/support/TestSupport.h"

#include <json/reader.h>

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

namespace lua_format_test {

namespace {

using morvak::FormatType;

// A parse failure is reported as a test failure naming the text, but the value is still returned.
// false asks the reader not to collect comments.
Json::Value Json(const std::string& text)
{
    Json::Value value;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(text, value, false)) << text;
    return value;
}

bool RunScript(const QString& script, const Json::Value& record, QString& out)
{
    // Returns ApplyFormat's success and leaves the formatted text in out.
    return morvak::ApplyFormat(true, true, FormatType::LuaScript, script, QString(), record, out);
}

// expected is checked whether or not ok is true: failing rows must leave out empty.
struct ScriptRow {
    const char* script;
    const char* record;
    bool ok;
    const char* expected;
};

void ExpectScripts(const std::vector<ScriptRow>& rows)
{
    for (const ScriptRow& row : rows) {
        SCOPED_TRACE(row.script);
        // Starting from "stale" proves that ApplyFormat overwrites out on every path, failures
        // included.
        QString out = QStringLiteral("stale");
        EXPECT_EQ(RunScript(QString::fromUtf8(row.script), Json(row.record), out), row.ok);
        EXPECT_EQ(out, QString::fromUtf8(row.expected));
    }
}

TEST(LuaFormatTest, Results)
{
    // Integers and floats keep their Lua texts ("3" against "3.0"). A string stops at its first
    // NUL. Results that are neither string nor number give empty text. A JSON null record still
    // arrives as a table, so next finds no key.
    ExpectScripts({
        {"function format(r) return r.qty .. ' 件' end", R"({"qty":5})", true, "5 件"},
        {"function format(r) return r.name end", R"({"name":"批号"})", true, "批号"},
        {"function format() return 3 end", "{}", true, "3"},
        {"function format() return 2.5 end", "{}", true, "2.5"},
        {"function format() return 3.0 end", "{}", true, "3.0"},
        {"function format() return 'ab\\0cd' end", "{}", true, "ab"},
        {"function format() return nil end", "{}", true, ""},
        {"function format() return {} end", "{}", true, ""},
        {"function format() return true end", "{}", true, ""},
        {"function format(r) return tostring(next(r)) end", "null", true, "nil"},
        // top-level code may use the libraries
        {"local t = string.rep('a', 3) function format() return t end", "{}", true, "aaa"},
        // failures: compile, run, no format, not callable, error in format
        {"function format( return 1 end", "{}", false, ""},
        {"error('boom') function format() return 1 end", "{}", false, ""},
        {"function fmt() return 1 end", "{}", false, ""},
        {"format = 5", "{}", false, ""},
        {"function format(r) return r.missing.x end", "{}", false, ""},
    });
}

TEST(LuaFormatTest, RecordTable)
{
    // JSON null becomes nil and leaves holes. Integers in the signed 64-bit range stay Lua
    // integers, while the larger unsigned value arrives as a float. A JSON 2.0 stays a float and
    // prints as "2.0".
    ExpectScripts({
        // keys start at 0: ipairs sees 20 and 30, # gives 2
        {"function format(r) local s = 0 for _, v in ipairs(r.a) do s = s + v end "
         "return s .. '/' .. #r.a .. '/' .. r.a[0] end",
         R"({"a":[10,20,30]})", true, "50/2/10"},
        {"function format(r) return tostring(r.n == nil) .. tostring(r.a[1] == nil) .. r.a[2] end",
         R"({"n":null, "a":[1,null,3]})", true, "truetrue3"},
        {"function format(r) return math.type(r.ean) .. r.ean .. math.type(r.neg) .. r.neg end",
         R"({"ean":6901234567892, "neg":-6901234567892})", true, "integer6901234567892integer-6901234567892"},
        {"function format(r) return math.type(r.u) end", R"({"u":18446744073709551615})", true, "float"},
        {"function format(r) return math.type(r.x) .. r.x end", R"({"x":2.0})", true, "float2.0"},
        {"function format(r) return r.o.p[0].q .. tostring(r.b) .. type(r.e) end",
         R"({"o":{"p":[{"q":"深"}]}, "b":false, "e":{}})", true, "深falsetable"},
    });
}

// Number texts must match the lua5.3 interpreter's, also while the user's locale writes commas.
TEST(LuaFormatTest, NumberTextsEqualTheInterpreter)
{
    // The expected texts come from the real interpreter, so without it there is nothing to compare
    // with.
    if (!qdktest::HaveTool(QStringLiteral("lua5.3"))) QDK_SKIP_MISSING_TOOL() << "lua5.3 not installed";
    const std::vector<std::string> expressions = {
        "3", "2.5", "3.0", "-0.0", "0.1", "1/3", "0.1 + 0.2", "100 * 1.1", "1e15", "1e16", "2^53", "2^63",
        "-2^63", "1e100", "123456789012345678", "math.maxinteger", "math.mininteger", "7 // 2", "7 // 2.0",
        "1/0", "-1/0", "6901234567892", "1e-5", "-123.456",
    };
    // Builds one table of all expressions and prints each on its own line, so line i belongs to
    // expressions[i]. Lua allows the trailing comma. The size check below keeps that pairing
    // sound.
    std::string program = "for _, v in ipairs({";
    for (const std::string& expression : expressions) program += expression + ",";
    program += "}) do print(v) end";
    const qdktest::CommandResult lua = qdktest::RunCommand(QStringLiteral("lua5.3"), {"-e", QString::fromStdString(program)});
    ASSERT_EQ(lua.exitCode, 0) << lua.err;
    const QStringList expected = QString::fromStdString(lua.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(expected.size(), qsizetype(expressions.size()));

    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the buffer it returned.
    const std::string savedLocale = saved != nullptr ? saved : "C";
    // That locale writes decimal commas. If it is missing, the locale stays as it was and the
    // checks still run.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (size_t i = 0; i < expressions.size(); ++i) {
        SCOPED_TRACE(expressions[i]);
        const QString script = QString::fromStdString("function format() return " + expressions[i] + " end");
        QString out;
        EXPECT_TRUE(RunScript(script, Json("{}"), out));
        EXPECT_EQ(out, expected[qsizetype(i)]);
    }
    // Conversions inside the script follow the same rule.
    QString out;
    EXPECT_TRUE(RunScript(QStringLiteral("function format() return tostring(0.5) .. ' ' .. 1.5 .. ' ' .. "
                                         "string.format('%.2f', 2.25) .. ' ' .. tonumber('4.5') end"),
                          Json("{}"), out));
    EXPECT_EQ(out, QStringLiteral("0.5 1.5 2.25 4.5"));
    // Restored before the possible skip, so later tests run in the original locale.
    std::setlocale(LC_NUMERIC, savedLocale.c_str());
    // Skips only after the checks ran, so failures in the current locale are still reported.
    if (!german) QDK_SKIP_MISSING_TOOL() << "de_DE.UTF-8 locale missing: checked in the C locale only";
}

// The fixture's run() gives, line by line, exactly what it gives in the lua5.3 interpreter.
void ExpectFixtureAgreesWithTheInterpreter(const std::string& fixture, qsizetype minLines)
{
    const std::string path = qdktest::FixturePath(fixture);
    const qdktest::CommandResult lua = qdktest::RunCommand(
        QStringLiteral("lua5.3"), {"-e", QString::fromStdString("dofile('" + path + "') io.write(run())")});
    ASSERT_EQ(lua.exitCode, 0) << lua.err;
    const std::vector<uint8_t> source = qdktest::ReadFileBytes(path);
    ASSERT_FALSE(source.empty());
    // The fixture's source gets a format function appended on a new line that returns run()'s
    // text.
    const QString script = QString::fromUtf8(reinterpret_cast<const char*>(source.data()), qsizetype(source.size())) +
                           QStringLiteral("\nfunction format() return run() end");
    QString out;
    ASSERT_TRUE(RunScript(script, Json("{}"), out));

    // No SkipEmptyParts here: blank lines must match too. minLines guards against a fixture that
    // yields almost nothing.
    const QStringList expected = QString::fromStdString(lua.out).split(u'\n');
    const QStringList actual = out.split(u'\n');
    EXPECT_GT(expected.size(), minLines);
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString());
}

// Ordinary patterns give exactly what the lua5.3 interpreter gives, errors included.
TEST(LuaFormatTest, PatternFunctionsEqualTheInterpreter)
{
    if (!qdktest::HaveTool(QStringLiteral("lua5.3"))) QDK_SKIP_MISSING_TOOL() << "lua5.3 not installed";
    ExpectFixtureAgreesWithTheInterpreter("lua-patterns.lua", 250);
}

// So do string.rep and the table functions whose loops the sandbox charges.
TEST(LuaFormatTest, ChargedLibraryFunctionsEqualTheInterpreter)
{
    if (!qdktest::HaveTool(QStringLiteral("lua5.3"))) QDK_SKIP_MISSING_TOOL() << "lua5.3 not installed";
    ExpectFixtureAgreesWithTheInterpreter("lua-library-loops.lua", 75);
}

// Expects the chunk text as a pointer at stack index 1. A compile error is raised with its
// message, and lua_call passes on any run-time error, including the sandbox's stop.
int RunChunk(lua_State* state)
{
    if (luaL_loadstring(state, static_cast<const char*>(lua_touserdata(state, 1))) != LUA_OK) return lua_error(state);
    lua_call(state, 0, 0);
    return 0;
}

// Matching steps count against the instruction cap itself, not only against the clock.
TEST(LuaFormatTest, PatternStepsCountAgainstTheInstructionCap)
{
    morvak::LuaSandbox::Limits limits;
    limits.instructions = 200'000;
    // The clock gets a minute, so only the 200,000-instruction cap can stop a row. The 2 s bound
    // then shows the count did it. The failing rows are an exponential backtrack over 20 lazy
    // items, a 1 MiB subject (2^10 times 2^10 characters) scanned by '.-b', and a thousand plain
    // finds over that subject.
    limits.time = std::chrono::seconds(60);
    const struct {
        const char* chunk;
        bool ok;
    } rows[] = {
        {"assert(string.find(string.rep('a', 1000) .. 'b', '^(a*)b$'))", true},
        {"assert(select(2, string.gsub(string.rep('ab ', 1000), '%w+', '%0%0')) == 1000)", true},
        {"string.find(string.rep('a', 40), string.rep('.-', 20) .. 'b')", false},
        {"string.find(('a'):rep(1 << 10):rep(1 << 10), '.-b')", false},
        {"local s = ('a'):rep(1 << 10):rep(1 << 10) for i = 1, 1000 do s:find('b', 1, true) end", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chunk);
        morvak::LuaSandbox sandbox(morvak::LuaSandbox::Libraries::Safe, limits);
        ASSERT_TRUE(sandbox.IsOpen());
        QElapsedTimer timer;
        timer.start();
        const int status = sandbox.Run(&RunChunk, const_cast<char*>(row.chunk), 0);
        EXPECT_EQ(status == LUA_OK, row.ok) << lua_tostring(sandbox.State(), -1);
        // Failing rows must fail through the cap, not through some other error.
        EXPECT_EQ(sandbox.LimitReached(), !row.ok);
        EXPECT_LT(timer.elapsed(), 2000);
    }
}

// Library loops that run in C without allocating or calling Lua count against the same budget:
// each stops within it with the sandbox's error. Most are stopped by the instruction cap alone
// (the clock is then given a minute); calls that are each short stop on the clock, which is read
// at every call.
TEST(LuaFormatTest, LibraryLoopsStopWithinTheBudget)
{
    const struct {
        const char* chunk;
        bool byClock;
    } rows[] = {
        {"return #string.rep('', 1e9)", false},
        {"string.rep('', 1e11)", false},
        {"string.rep('', 1e8, '')", false},
        {"while true do pcall(string.rep, '', 1e9) end", false},
        {"table.move({}, 1, 1e8, 2)", false},
        {"table.insert(setmetatable({}, {__len = function() return 1e8 end}), 1, 'x')", false},
        {"table.remove(setmetatable({}, {__len = function() return 1e8 end}), 1)", false},
        {"table.concat(setmetatable({}, {__len = function() return 1e8 end, __index = rawlen}))", false},
        {"local t = {} for i = 1, 1e6 do t[i] = (i * 7919) % 1000003 end table.sort(t)", false},
        {"table.sort(setmetatable({}, {__len = function() return 1e8 end, __index = rawlen, __newindex = rawlen}))", true},
        {"local t = setmetatable({}, {__len = function() return 1e6 end}) for i = 1, 1e6 do t[i] = i end table.sort(t)", true},
        {"for i = 1, 1e6 do table.unpack({}, 1, 900000) end", true},
        {"local s = ('a'):rep(1 << 12):rep(1 << 12) for i = 1, 1e6 do utf8.len(s) end", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chunk);
        morvak::LuaSandbox::Limits limits;
        // Rows stopped by the count get a minute on the clock. The byClock rows keep the default
        // clock limit.
        if (!row.byClock) limits.time = std::chrono::seconds(60);
        morvak::LuaSandbox sandbox(morvak::LuaSandbox::Libraries::Safe, limits);
        ASSERT_TRUE(sandbox.IsOpen());
        QElapsedTimer timer;
        timer.start();
        EXPECT_NE(sandbox.Run(&RunChunk, const_cast<char*>(row.chunk), 0), LUA_OK);
        EXPECT_TRUE(sandbox.LimitReached());
        // Unchecked, each of these runs for seconds or minutes. The clock's budget is 300 ms, the
        // rest is slack for a loaded machine; a run the count stops ends long before the clock's
        // minute, however slow the build.
        EXPECT_LT(timer.elapsed(), row.byClock ? 1500 : 30000);
    }
}

TEST(LuaFormatTest, PrintWritesNowhere)
{
    // Flushing first keeps earlier buffered output out of the capture file.
    std::fflush(stdout);
    FILE* capture = std::tmpfile();
    ASSERT_NE(capture, nullptr);
    const int saved = dup(STDOUT_FILENO);
    // Points descriptor 1 at the temporary file while the script runs. dup kept the real stdout
    // for restoring afterwards.
    dup2(fileno(capture), STDOUT_FILENO);
    QString out;
    const bool ok = RunScript(QStringLiteral("print('top') function format() print('in format', 2) return 'ok' end"),
                              Json("{}"), out);
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    EXPECT_TRUE(ok);
    EXPECT_EQ(out, QStringLiteral("ok"));
    std::fseek(capture, 0, SEEK_END);
    // An empty file shows that neither the top-level print nor the one inside format wrote
    // anything, yet the script still succeeded.
    EXPECT_EQ(std::ftell(capture), 0);
    std::fclose(capture);
}

TEST(LuaFormatTest, ChecksOpenNoLibraries)
{
    const struct {
        const char* script;
        bool ok;
        std::u16string message;
    } rows[] = {
        {"function fmt(r) return 1 end", true, u"unchanged"},
        {"function fmt( return 1 end", false, u"脚本加载出错，请确定是否存在语法错误！"},
        {"error('x')", false, u"脚本解析出错，请确定是否存在语法错误！"},
        {"local t = string.rep('a', 2) function fmt() return t end", false, u"脚本解析出错，请确定是否存在语法错误！"},
        {"while true do end", false, u"脚本解析出错，请确定是否存在语法错误！"},
        {"x = 1", false, u"未找到函数[fmt]定义！"},
        {"fmt = 5", false, u"[fmt]不是函数！"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.script);
        QString message = QStringLiteral("unchanged");
        EXPECT_EQ(morvak::CheckScriptFunction(QString::fromUtf8(row.script), QStringLiteral("fmt"), message), row.ok);
        EXPECT_EQ(message, QString::fromStdU16String(row.message));
    }

    QString message;
    morvak::LuaSandbox::Limits noMemory;
    // With no memory allowed the engine cannot start, which gets its own message.
    noMemory.memoryBytes = 0;
    EXPECT_FALSE(morvak::CheckScriptFunction(QStringLiteral("function fmt() end"), QStringLiteral("fmt"), message, noMemory));
    EXPECT_EQ(message, QStringLiteral("脚本引擎初始化失败！"));

    // CheckFormat needs a function named format, and also rejects top-level library use.
    EXPECT_TRUE(morvak::CheckFormat(FormatType::LuaScript, QStringLiteral("function format(r) return r.a end")));
    EXPECT_FALSE(morvak::CheckFormat(FormatType::LuaScript, QStringLiteral("function fmt(r) return r.a end")));
    EXPECT_FALSE(morvak::CheckFormat(FormatType::LuaScript, QStringLiteral("format = 1")));
    EXPECT_FALSE(morvak::CheckFormat(FormatType::LuaScript,
                                     QStringLiteral("local u = string.upper function format(r) return u(r) end")));
}

TEST(LuaFormatTest, SandboxOffersOnlySafeLibraries)
{
    ExpectScripts({
        {"function format() return tostring(os.execute) .. tostring(os.getenv) .. tostring(os.remove) .. "
         "tostring(io) .. tostring(require) .. tostring(package) .. tostring(debug) .. tostring(dofile) .. "
         "tostring(loadfile) end",
         "{}", true, "nilnilnilnilnilnilnilnilnil"},
        {"function format() local f = string.dump(function() return 1 end) "
         "return tostring(load(f)) .. tostring(load(f, 'x', 'b')) .. tostring(load(f, 'x', 'bt', {})) end",
         "{}", true, "nilnilnil"},
        {"function format() return load('return 1 + 1')() .. load('return x', 'c', 't', {x = 'e'})() end", "{}",
         true, "2e"},
        {"function format() return type(os.time()) .. type(os.clock()) .. os.date('!%Y', 0) .. os.difftime(2, 1) "
         ".. utf8.char(0x4E2D) .. math.max(1, 2) .. table.concat({'a', 'b'}) .. coroutine.status(coroutine.create(print)) end",
         "{}", true, "numbernumber19701.0中2absuspended"},
        {"function format() return io.open('/etc/passwd'):read('a') end", "{}", false, ""},
        {"function format() return os.execute('true') end", "{}", false, ""},
        {"function format() return require('io') end", "{}", false, ""},
    });
}

// A script that real Lua finishes in about 150 ms (a hundred classes tried from each of 5,000
// starts) finishes within the instruction and memory caps. The clock is given a minute: how far
// a build gets in 300 ms is no property of the script.
TEST(LuaFormatTest, AFewHundredMillisecondsOfRealWorkFitTheBudget)
{
    morvak::LuaSandbox::Limits limits;
    limits.time = std::chrono::seconds(60);
    morvak::LuaSandbox sandbox(morvak::LuaSandbox::Libraries::Safe, limits);
    ASSERT_TRUE(sandbox.IsOpen());
    // The match ends with nil because the subject holds no 'b'. LimitReached staying false shows
    // both caps left room.
    const char* chunk = "assert(('a'):rep(5000):match(('[%a%d%s%p%c_]'):rep(100) .. '-b') == nil)";
    EXPECT_EQ(sandbox.Run(&RunChunk, const_cast<char*>(chunk), 0), LUA_OK) << lua_tostring(sandbox.State(), -1);
    EXPECT_FALSE(sandbox.LimitReached());
}

// Scripts that never end (or not for hours): loops, recursion, growing memory, backtracking.
TEST(LuaFormatTest, RunawayScriptsFailWithinASecond)
{
    // Runaway cases: loops at top level and in format, growing memory, and pcall wrapped around
    // work the sandbox must stop. The pcall rows show that catching the error does not let a
    // script run on. There is also a coroutine loop and deep recursion, with and without a tail
    // call.
    const char* scripts[] = {
        "function format() while true do end end",
        "while true do end",
        "function format() local t = {} while true do t[#t + 1] = string.rep('x', 1 << 20) .. #t end end",
        "function format() local s = 'x' while true do s = s .. s end end",
        "function format() while true do pcall(function() while true do end end) end end",
        "function format() local t = {} while true do pcall(function() t[#t + 1] = {} end) end end",
        "function format() coroutine.wrap(function() while true do end end)() end",
        "function format() for i = 1, 1e9 do local s = string.rep('x', 1 << 22) end end",
        "function format() local function f() return f() end return f() end",
        "function format() local function f() return 1 + f() end return f() end",
        // backtracking patterns and long subjects
        "function format() return string.find(string.rep('a', 40), string.rep('.-', 20) .. 'b') end",
        "function format() return string.match(string.rep('a', 100000), '(.-)%1b') end",
        "function format() return string.find(string.rep('a', 1000000), '.-b') end",
        "function format() return string.find(string.rep('(', 100000), '%b()') end",
        "function format() return string.gsub(string.rep('a', 10000), '(.-)(.-)x', '') end",
        "function format() for w in string.gmatch(string.rep('a', 10000), '.-.-b') do end end",
        "function format() local s = string.rep('a', 1 << 24) for i = 1, 1e6 do s:find('b', 1, true) end end",
        "function format() while true do pcall(string.find, string.rep('a', 30), string.rep('.-', 20) .. 'b') end end",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        QElapsedTimer timer;
        timer.start();
        QString out = QStringLiteral("stale");
        EXPECT_FALSE(RunScript(QString::fromUtf8(script), Json("{}"), out));
        // Failure must leave out empty, not "stale".
        EXPECT_TRUE(out.isEmpty());
        // The sandbox stops each script after 300 ms; the rest is slack for a loaded machine.
        EXPECT_LT(timer.elapsed(), 3000);
    }
    // Finalizers run with hooks off, so none may be installed.
    QString out;
    // Installing any __gc metamethod fails the script, while other metatables still work.
    EXPECT_FALSE(RunScript(QStringLiteral("setmetatable({}, {__gc = function() while true do end end}) "
                                          "function format() return 'ok' end"),
                           Json("{}"), out));
    EXPECT_TRUE(RunScript(QStringLiteral("function format() return getmetatable(setmetatable({}, {__index = "
                                         "function() return 'mt' end})).__index() end"),
                          Json("{}"), out));
    EXPECT_EQ(out, QStringLiteral("mt"));
    // The next evaluation is unaffected.
    EXPECT_TRUE(RunScript(QStringLiteral("function format(r) return r.a end"), Json(R"({"a":"fine"})"), out));
    EXPECT_EQ(out, QStringLiteral("fine"));
}

}  // namespace

}  // namespace lua_format_test
