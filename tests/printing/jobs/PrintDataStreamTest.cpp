// Print data of many serial copies streams: the expansion, the print list and the job keep the
// source records, and each copy is made as the job takes it.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "data/FlowNumbers.h"
#include "foundation/JsonStyledWriter.h"
#include "printing/jobs/PrintDataExpansion.h"
#include "printing/jobs/PrintListItems.h"
#include "printing/jobs/PrintParams.h"
#include "printing/jobs/PrintThread.h"
#include "tests/printing/jobs/RecordingContext.h"
#include "tests/support/MemoryUse.h"

namespace print_data_stream_test {

using namespace morvak;

namespace {

constexpr int kRecords = 200;
constexpr int kCopies = 10000;

// What the channel saw: labels in order with the right numbers, and the live heap at its peak.
struct Seen {
    int64_t labels = 0;
    int64_t wrong = 0;
    std::string firstWrong;
    int64_t start = 0;
    int64_t peak = 0;
};

// Whether the styled JSON text has the member with exactly this value.
bool HasMember(std::string_view data, const std::string& name, const std::string& value)
{
    const std::string member = "\"" + name + "\" : " + value;
    const size_t at = data.find(member);
    if (at == std::string_view::npos) return false;
    const size_t end = at + member.size();
    return end == data.size() || data[end] == ',' || data[end] == '\n';
}

// "P" and seven digits from 1: label k takes P and k + 1.
FlowNO SerialFactor()
{
    FlowNO flow;
    flow.FDateFormat.clear();
    flow.FIndexType = 0;
    flow.FPrefix = "P";
    flow.FIndex = 1;
    flow.FIndexMax = 9999999;
    flow.FIndexLength = 7;
    return flow;
}

// A channel that checks label k (0-based) of record k / kCopies: its copy number, page number and
// preview serial number; it samples the live heap every thousand labels.
class CheckingChannel : public PrintParams {
public:
    explicit CheckingChannel(std::shared_ptr<Seen> seen) : PrintParams(Lpt), seen_(std::move(seen)) {}

    int32_t Write(ChannelContext&, std::string_view data, int32_t) override
    {
        const int64_t k = seen_->labels++;
        char serial[32];
        std::snprintf(serial, sizeof serial, "P%07lld", static_cast<long long>(k + 1));
        const std::pair<std::string, std::string> expected[] = {
            {"名称", "\"R" + std::to_string(k / kCopies) + "\""},
            {"$流水页码$", std::to_string(k % kCopies + 1)},
            {"$流水份数$", std::to_string(kCopies)},
            {"$页码$", std::to_string(k + 1)},
            {"$总页数$", std::to_string(kRecords * kCopies)},
            {"sn", "\"" + std::string(serial) + "\""},
        };
        for (const auto& [name, value] : expected) {
            if (HasMember(data, name, value)) continue;
            if (seen_->wrong++ == 0) seen_->firstWrong = std::string(data) + " lacks " + name + " " + value;
        }
        if (k % 1000 == 0) seen_->peak = std::max(seen_->peak, qdktest::LiveHeapBytes());
        return 0;
    }

private:
    std::shared_ptr<Seen> seen_;
};

}  // namespace

TEST(PrintDataStream, TwoMillionSerialCopiesStreamInOrderWithinFiftyMegabytes)
{
    std::string text = "[";
    for (int r = 0; r < kRecords; ++r)
        text += (r > 0 ? "," : "") + std::string(R"({"名称":"R)") + std::to_string(r) + R"(","$流水份数$":)" +
                std::to_string(kCopies) + "}";
    text += "]";

    auto seen = std::make_shared<Seen>();
    seen->start = seen->peak = qdktest::LiveHeapBytes();
    ExpandedPrintData records;
    ASSERT_EQ(ExpandPrintData(text, {}, 1, records), kPrintDataOk);
    const FlowNO factor = SerialFactor();
    PrintListItems items;
    items.Assign(std::make_shared<const PrintSheets>(std::move(records), 1, [factor](Json::Value& record, int64_t index) {
        QStringList serial;
        GenerateFlowNumbersAfter(index, 1, factor, serial, 0);
        record["sn"] = serial.front().toStdString();
    }));
    ASSERT_EQ(items.Count(), kRecords * kCopies);

    auto job = std::make_unique<PrintThreadParams>();
    job->channel = std::make_unique<CheckingChannel>(seen);
    job->context = std::make_unique<qdktest::RecordingContext>();
    job->itemCount = items.Count();
    job->nextItem = [&items, next = 0](PrintJobItem& item) mutable {
        if (next >= items.Count()) return false;
        item = {next, 1, JsonStyledWriter::Write(items.Value(next)), {}};
        ++next;
        return true;
    };
    job->sleeper = [](int32_t) {};
    PrintThreadProc(std::move(job));

    EXPECT_EQ(seen->labels, int64_t{kRecords} * kCopies);
    EXPECT_EQ(seen->wrong, 0) << seen->firstWrong;
    const int64_t growth = seen->peak - seen->start;
    EXPECT_LT(growth, 50 << 20);
    std::printf("%lld labels, live heap at most %lld kB above the start\n", static_cast<long long>(seen->labels),
                static_cast<long long>(growth / 1024));
}

}  // namespace print_data_stream_test
