/*
 * Tests that LoadAppOptions reads the auto-save settings from an ini file's DEFAULT section into
 * the shared TheAppOptions object, using defaults for missing keys. It also tests that
 * AutoSaveMinutes keeps the stored interval in range. The return value tells whether a file was
 * found, not whether any keys were read.
 */
#include "foundation/AppOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string_view>

namespace app_options_test {

using namespace morvak;
using namespace std::literals;

TEST(AppOptions, ReadFromDefaultSectionWithDefaultsAndTheIntervalInTheDialogsRange)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("QDKPro.ini");
    const auto write = [&](const QByteArray& text) {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    // Columns: whether a file is found, then autoSave, the raw autoSaveTime and AutoSaveMinutes.
    // Defaults are 1 and 3, and the interval is stored as written, even 0 or -5. AutoSaveMinutes
    // clamps it to 1 through 10000, so -5 gives 1 and 2147483647 gives 10000. Section and key
    // names match in any letter case, and keys in other sections are ignored.
    const struct {
        const char* name;
        std::string_view text;  // empty: no file
        bool found;
        int32_t autoSave;
        int32_t time;
        int32_t minutes;
    } cases[] = {
        {"no file", ""sv, false, 1, 3, 3},
        {"no keys", "[DEFAULT]\nPrintPort=LPT1\n"sv, true, 1, 3, 3},
        {"zero interval", "[DEFAULT]\nAutoSave=0\nAutoSaveTime=0\n"sv, true, 0, 0, 1},
        {"negative interval", "[default]\nautosavetime=-5\n"sv, true, 1, -5, 1},
        {"set", "[DEFAULT]\nAutoSave=1\nAutoSaveTime=45\n"sv, true, 1, 45, 45},
        {"longest interval", "[DEFAULT]\nAutoSaveTime=10000\n"sv, true, 1, 10000, 10000},
        {"beyond the longest", "[DEFAULT]\nAutoSaveTime=2147483647\n"sv, true, 1, 2147483647, 10000},
        {"other section only", "[LPT1]\nAutoSaveTime=9\n"sv, true, 1, 3, 3},
        {"damaged", "\xff\xfe\x00garbage\n[["sv, true, 1, 3, 3},
    };
    for (const auto& c : cases) {
        QFile::remove(ini);
        // Built from data and size because the damaged row holds a zero byte, where a C-string
        // constructor would stop.
        if (!c.text.empty()) write(QByteArray(c.text.data(), qsizetype(c.text.size())));
        TheAppOptions().autoSave = 7;  // whatever was read before must not survive
        EXPECT_EQ(LoadAppOptions(ini), c.found) << c.name;
        EXPECT_EQ(TheAppOptions().autoSave, c.autoSave) << c.name;
        EXPECT_EQ(TheAppOptions().autoSaveTime, c.time) << c.name;
        EXPECT_EQ(TheAppOptions().AutoSaveMinutes(), c.minutes) << c.name;
    }
    // A folder in the ini's place counts as no file.
    QFile::remove(ini);
    // mkpath makes a folder at the ini path itself, and the load falls back to the default
    // interval of 3.
    ASSERT_TRUE(QDir().mkpath(ini));
    EXPECT_FALSE(LoadAppOptions(ini));
    EXPECT_EQ(TheAppOptions().autoSaveTime, 3);
}

}  // namespace app_options_test
