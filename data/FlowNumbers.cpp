#include "data/FlowNumbers.h"

#include <ctime>

#include "foundation/DateFormat.h"

namespace morvak {

namespace {

bool LocalBreakdown(int64_t time, std::tm& local)
{
    const std::time_t t = static_cast<std::time_t>(time);
    return localtime_r(&t, &local) != nullptr;
}

// The current time moved by the factor's date offset.
int64_t ShiftedTime(int64_t now, const FlowNO& flow)
{
    const int64_t offset = flow.FDateOffset;
    if (offset == 0) return now;
    switch (flow.FDateOffsetType) {
    case 0: return AddYears(now, flow.FDateOffset);
    case 1: return AddMonths(now, flow.FDateOffset);
    case 2: return now + offset * 86400;
    case 3: return now + offset * 3600;
    case 4: return now + offset * 60;
    default: return now;
    }
}

QString DatePart(const FlowNO& flow, int64_t now)
{
    QString text;
    if (flow.FDateFormat.isEmpty()) return text;
    if (!FormatTime(ShiftedTime(now, flow), flow.FDateFormat, text)) text.clear();
    return text;
}

int64_t StartIndex(const FlowNO& flow, int64_t now)
{
    const bool outOfRange = flow.FIndex > flow.FIndexMax || flow.FIndex < flow.FIndexMin;
    if (!outOfRange && !FlowPeriodMovedOn(now, flow)) return flow.FIndex;
    return flow.FIndexStep < 0 ? flow.FIndexMax : flow.FIndexMin;
}

// One step on; past the maximum wraps to the minimum, below the minimum to the maximum.
int64_t NextIndex(int64_t index, const FlowNO& flow)
{
    if (flow.FIndexStep == 0) return index;
    index += flow.FIndexStep;
    if (index > flow.FIndexMax) index = flow.FIndexMin;
    if (index < flow.FIndexMin) index = flow.FIndexMax;
    return index;
}

// The index `steps` steps on from an index that NextIndex keeps within [FIndexMin, FIndexMax]:
// up to the end of the range, then round it from the other end.
int64_t AdvanceIndex(int64_t index, int64_t steps, const FlowNO& flow)
{
    const int64_t step = flow.FIndexStep;
    const int64_t low = flow.FIndexMin;
    const int64_t high = flow.FIndexMax;
    if (step == 0 || steps <= 0) return index;
    if (low > high || index < low || index > high) {
        // No such range: NextIndex settles on one index within a few steps.
        for (; steps > 0; --steps) {
            const int64_t next = NextIndex(index, flow);
            if (next == index) break;
            index = next;
        }
        return index;
    }
    const int64_t stride = step > 0 ? step : -step;
    const int64_t toWrap = (step > 0 ? high - index : index - low) / stride + 1;
    if (steps < toWrap) return index + steps * step;
    const int64_t round = (high - low) / stride + 1;
    return (step > 0 ? low : high) + (steps - toWrap) % round * step;
}

// The rightmost `length` characters of the index after seventeen zeros ("000-5" for -5 at 5).
QString IndexText(int64_t index, int32_t length)
{
    return (QStringLiteral("00000000000000000") + QString::number(index)).right(length);
}

QString PeriodText(const std::tm& t, int32_t type)
{
    const int year = t.tm_year + 1900;
    switch (type) {
    case 1: return QString::asprintf("%d", year);
    case 2: return QString::asprintf("%d-%02d", year, t.tm_mon + 1);
    case 4: return QString::asprintf("%d-%02d-%02d", year, t.tm_mon + 1, t.tm_mday);
    case 8: return QString::asprintf("%d-%02d-%02d %02d", year, t.tm_mon + 1, t.tm_mday, t.tm_hour);
    case 16:
        return QString::asprintf("%d-%02d-%02d %02d:%02d", year, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
    default: return QString();
    }
}

// Whether text starts as shape does, digit for digit and separator for separator: two such texts
// compare in time order.
bool HasTimeShape(const QString& text, const QString& shape)
{
    if (text.size() < shape.size()) return false;
    for (qsizetype i = 0; i < shape.size(); ++i) {
        const bool digit = shape[i].isDigit();
        if (digit ? !text[i].isDigit() : text[i] != shape[i]) return false;
    }
    return true;
}

}  // namespace

int32_t GenerateFlowNumbers(int32_t count, const FlowNO& flow, QStringList& texts, int64_t now)
{
    return GenerateFlowNumbersAfter(0, count, flow, texts, now);
}

int32_t GenerateFlowNumbersAfter(int64_t taken, int32_t count, const FlowNO& flow, QStringList& texts, int64_t now)
{
    texts.clear();
    if (count < 1) return flow.FIndex;
    const QString base = flow.FPrefix + DatePart(flow, now) + flow.FInfix;
    if (flow.FIndexLength < 1) {
        const QString text = base + flow.FSuffix;
        for (int32_t i = 0; i < count; ++i) texts.append(text);
        return flow.FIndex;
    }
    int64_t index = AdvanceIndex(StartIndex(flow, now), taken, flow);
    for (int32_t i = 0; i < count; ++i) {
        texts.append(base + IndexText(index, flow.FIndexLength) + flow.FSuffix);
        index = NextIndex(index, flow);
    }
    return static_cast<int32_t>(index);  // within [FIndexMin, FIndexMax] or one of them
}

int32_t GenerateFlowNumbers(int32_t count, const FlowNO& flow, QStringList& texts)
{
    return GenerateFlowNumbers(count, flow, texts, FlowClockNow());
}

bool FlowPeriodMovedOn(int64_t now, const FlowNO& flow)
{
    std::tm local{};
    if (!LocalBreakdown(now, local)) return false;  // no period to compare: keep counting
    const QString period = PeriodText(local, flow.FIndexType);
    if (period.isEmpty()) return false;
    if (!HasTimeShape(flow.FUpdateTime, period)) return true;
    return period > flow.FUpdateTime.left(period.size());
}

QString FlowTimeText(int64_t time)
{
    std::tm t{};
    if (!LocalBreakdown(time, t)) return QString();
    return QString::asprintf("%d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                             t.tm_min, t.tm_sec);
}

QString FlowTakeTime(int64_t now, const FlowNO& flow)
{
    const QString text = FlowTimeText(now);
    const bool storedLater = HasTimeShape(flow.FUpdateTime, text) && flow.FUpdateTime.left(text.size()) > text;
    return storedLater ? flow.FUpdateTime.left(text.size()) : text;
}

int64_t FlowClockNow()
{
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace morvak
