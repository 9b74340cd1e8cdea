#pragma once
// Composition of serial-number texts from a factor. Time values are seconds since 1970 read in
// local time (the process's TZ).

#include <QString>
#include <QStringList>
#include <cstdint>

#include "data/FlowNO.h"

namespace morvak {

// Fills texts with count texts of the factor taken at `now` and gives the index the next take
// starts from. An index outside [FIndexMin, FIndexMax], or a reset period that has moved on since
// FUpdateTime, starts again at FIndexMin (FIndexMax when counting down). All texts share one date
// part; a date pattern FormatTime refuses gives an empty one. Below 1, count gives no texts and
// FIndex back; an FIndexLength below 1 gives count equal texts without an index and FIndex back.
int32_t GenerateFlowNumbers(int32_t count, const FlowNO& flow, QStringList& texts, int64_t now);
// The same at the current time.
int32_t GenerateFlowNumbers(int32_t count, const FlowNO& flow, QStringList& texts);
// The texts GenerateFlowNumbers would give at `now` after `taken` numbers were taken at that time
// (a preview of numbers further on), and the index after them.
int32_t GenerateFlowNumbersAfter(int64_t taken, int32_t count, const FlowNO& flow, QStringList& texts, int64_t now);

// Whether the factor's reset period (FIndexType) at `now` is a later one than that of FUpdateTime.
// A clock set back into an earlier period keeps counting, so that no number is issued twice. False
// for a factor that never resets; true for an FUpdateTime that is empty or no time text.
bool FlowPeriodMovedOn(int64_t now, const FlowNO& flow);

// A time as FUpdateTime holds it: "2026-03-07 09:05:00" (local time).
QString FlowTimeText(int64_t time);
// The FUpdateTime a take at `now` stores: the time of now, or the factor's own when that is later
// (a clock set back), so that the stored period never goes back.
QString FlowTakeTime(int64_t now, const FlowNO& flow);

// Seconds since 1970 now.
int64_t FlowClockNow();

}  // namespace morvak
