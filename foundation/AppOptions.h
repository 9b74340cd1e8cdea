#pragma once
// The program's own options, auto-save on or off and its interval, kept in [DEFAULT] of an ini
// file ("AutoSave", "AutoSaveTime"). One process-wide set, read at start and again by the
// options dialog; the designer's view and documents read it.

#include <QString>
#include <algorithm>
#include <cstdint>

namespace morvak {

struct AppOptions {
    static constexpr int32_t kDefaultAutoSave = 1;
    static constexpr int32_t kDefaultAutoSaveTime = 3;
    // The intervals the options dialog offers, in minutes.
    static constexpr int32_t kMinAutoSaveTime = 1;
    static constexpr int32_t kMaxAutoSaveTime = 10000;

    int32_t autoSave = kDefaultAutoSave;          // non-zero: auto-save on
    int32_t autoSaveTime = kDefaultAutoSaveTime;  // minutes, as stored

    // The interval auto-save uses: the stored minutes within the options dialog's range.
    int32_t AutoSaveMinutes() const { return std::clamp(autoSaveTime, kMinAutoSaveTime, kMaxAutoSaveTime); }
};

// The process-wide options.
AppOptions& TheAppOptions();

// Reads both options from [DEFAULT] of the ini file into TheAppOptions(). A missing file, or a
// folder of that name, gives the defaults and false; a key missing or empty gives its default.
bool LoadAppOptions(const QString& iniPath);
// Writes TheAppOptions() into [DEFAULT] as decimal integers, keeping every other line; false
// when the file cannot be written.
bool SaveAppOptions(const QString& iniPath);

}  // namespace morvak
