// ApplyFormat throughput: a template over a 20-field record, a template of 10,000 {0}, and a
// small Lua format script (each evaluation builds its own sandboxed state, as printing does per
// record).
#include "foundation/ValueFormat.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

Json::Value TwentyFieldRecord()
{
    Json::Value record(Json::objectValue);
    for (int i = 0; i < 20; ++i) {
        const std::string name = "field" + std::to_string(i);
        switch (i % 4) {
        case 0: record[name] = "文本" + std::to_string(i); break;
        case 1: record[name] = i * 1000; break;
        case 2: record[name] = i + 0.25; break;
        default: record[name] = Json::Int64(6901234567892) + i; break;
        }
    }
    return record;
}

QString TwentyFieldTemplate()
{
    QString text = QStringLiteral("{0} ");
    for (int i = 1; i < 20; ++i) text += QStringLiteral("{\"field%1\"} ").arg(i);
    return text;
}

void RunTemplate(benchmark::State& state, const QString& format, const QString& field)
{
    const Json::Value record = TwentyFieldRecord();
    QString out;
    for (auto _ : state) {
        morvak::ApplyFormat(true, true, morvak::FormatType::Template, format, field, record, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ApplyFormatTemplate20Fields(benchmark::State& state)
{
    RunTemplate(state, TwentyFieldTemplate(), QStringLiteral("field0"));
}
BENCHMARK(BM_ApplyFormatTemplate20Fields);

// A template of 10,000 {0}: one pass, linear in the template.
void BM_ApplyFormatTemplate10000FieldPlaceholders(benchmark::State& state)
{
    RunTemplate(state, QStringLiteral("{0}").repeated(10000), QStringLiteral("field3"));
}
BENCHMARK(BM_ApplyFormatTemplate10000FieldPlaceholders)->Unit(benchmark::kMillisecond);

void BM_ApplyFormatLuaScript(benchmark::State& state)
{
    const Json::Value record = TwentyFieldRecord();
    const QString script = QStringLiteral(
        "function format(r) return string.format('%s-%05d', r.field0, r.field1) .. ' ' .. r.field2 * 2 end");
    QString out;
    for (auto _ : state) {
        if (!morvak::ApplyFormat(true, true, morvak::FormatType::LuaScript, script, QString(), record, out))
            state.SkipWithError("script failed");
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ApplyFormatLuaScript);

}  // namespace

BENCHMARK_MAIN();
