#pragma once
// Helpers shared by the test programs: fixture paths, outside tools, barcode decoding.

#include <QImage>
#include <gtest/gtest.h>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// QString values as text in failure messages (found by argument-dependent lookup).
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace qdktest {

// Absolute path of a file under tests/fixtures.
std::string FixturePath(const std::string& name);

// Absolute path of a helper script under tests/tools.
std::string ToolPath(const std::string& name);

// Whole contents of a file; empty when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

struct CommandResult {
    int exitCode = -1;  // -1 when the program could not be started or timed out
    std::string out;
    std::string err;
};

// The image encoded by Qt in the given format ("png", "jpeg", "bmp", ...); quality -1 is Qt's default.
std::vector<uint8_t> EncodeImage(const QImage& image, const char* format, int quality = -1);

// Runs a program with arguments, feeding `input` on standard input; gives up after timeoutMs.
CommandResult RunCommand(const QString& program, const QStringList& args, const std::string& input = {},
                         int timeoutMs = 30000);

// True when the program is on PATH.
bool HaveTool(const QString& program);

// True under CI=true, where every outside tool the tests use must be installed.
bool ToolsRequired();

// HaveTool for a check that runs only when its tool is present; under CI=true a missing tool is
// also recorded as a failure.
bool HaveOracle(const QString& program);

// The rows of `zint --barcode=<symbology> --dump <options> -d <data>` as '0'/'1' texts (each row
// padded with '0' to whole hex digits, as zint prints it). Empty when zint fails.
std::vector<std::string> ZintDumpRows(int symbology, const QStringList& options, const QString& data);

// Runs the GUI thread's events until done() holds; false after timeoutMs.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 10000);

// Pixels of the colour, alpha ignored.
int CountPixels(const QImage& image, QRgb color);

// Top rows of the lines of ink (pixels that are not white): the first inked row after at least
// minGap clear rows.
std::vector<int> InkLineTops(const QImage& image, int minGap);

// The system's python3 (/usr/bin/python3, whose modules the Debian packages install), else the
// one on PATH.
QString SystemPython();

struct Decoded {
    bool ok = false;
    std::string text;                 // UTF-8 text as ZXing reports it
    std::vector<uint8_t> bytes;       // raw payload bytes
    std::string symbologyIdentifier;  // e.g. "]C1" for GS1-128
    std::string format;               // ZXing's format name
};

// A module pattern ('0'/'1') drawn 3 px per module, 60 px high, with a 10-module quiet zone on
// each side.
QImage ModuleImage(const std::string& modules);

// Decodes the one barcode in an image with ZXing (any format, try harder).
Decoded DecodeBarcode(const QImage& image);

}  // namespace qdktest

// Skips a test whose outside tool (or locale, or service) is missing; under CI=true it fails
// instead, so a broken install step cannot hide the oracles. Stream the reason after it.
#define QDK_SKIP_MISSING_TOOL()                                                                         \
    return ::testing::internal::AssertHelper(                                                           \
               qdktest::ToolsRequired() ? ::testing::TestPartResult::kFatalFailure                      \
                                        : ::testing::TestPartResult::kSkip,                             \
               __FILE__, __LINE__, qdktest::ToolsRequired() ? "missing under CI=true: " : "") =        \
        ::testing::Message()
