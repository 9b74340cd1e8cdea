// QR Code and PDF417 encoding, ours beside libzint in the same run, for a short URL, a 300-byte
// and a 1,500-byte text; prints our time per symbol over zint's for each pair.

#include "barcode/Pdf417Encoder.h"
#include "barcode/QrEncoder.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Label-like text, mostly words with a few numbers, cut to `length` bytes.
std::string LabelText(size_t length)
{
    static const char* const kWords[] = {"Order", "shipped", "to", "room", "building", "lot",     "A42",
                                         "expires", "quantity", "pieces", "batch",  "label", "printer", "ok",
                                         "fragile", "keep",     "dry",    "handle", "with",  "care"};
    std::string text;
    for (size_t i = 0; text.size() < length; ++i) {
        if (!text.empty()) text += ' ';
        text += kWords[i * 7 % (sizeof kWords / sizeof *kWords)];
    }
    text.resize(length);
    return text;
}

struct Input {
    const char* name;
    std::string text;
};

const std::vector<Input>& Inputs()
{
    static const std::vector<Input> inputs = {
        {"url", "https://example.com/item?id=12345"},
        {"300B", LabelText(300)},
        {"1500B", LabelText(1500)},
    };
    return inputs;
}

void QrOurs(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        morvak::QrEncoder qr;
        if (!qr.EncodeData(1, 0, false, -1, text.c_str())) state.SkipWithError("QR encoding failed");
        benchmark::DoNotOptimize(qr.module(0, 0));
    }
}

void Pdf417Ours(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        morvak::Pdf417Encoder pdf;
        pdf.text = text.c_str();
        pdf.options = morvak::Pdf417Encoder::kInverted;
        pdf.aspectRatio = 0.5f;
        pdf.rowHeight = 3.0f;
        pdf.Paint();
        if (pdf.error != 0) state.SkipWithError("PDF417 encoding failed");
        benchmark::DoNotOptimize(pdf.bitMatrix.data());
    }
}

// QR at level M (option_1 2), automatic version and mask; PDF417 with automatic level and columns.
void Zint(benchmark::State& state, int symbology, const std::string& text)
{
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = symbology;
        if (symbology == BARCODE_QRCODE) symbol->option_1 = 2;
        const int error =
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        if (error >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
        benchmark::DoNotOptimize(symbol->encoded_data);
        ZBarcode_Delete(symbol);
    }
}

// Console output plus, at the end, ours over zint for each symbology and input.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* symbology : {"QR", "PDF417"}) {
            for (const Input& input : Inputs()) {
                const std::string name = std::string(symbology) + "/" + input.name;
                const double ours = seconds_[name + "/ours"];
                const double zint = seconds_[name + "/zint"];
                if (ours > 0 && zint > 0) std::printf("%s: ours / zint time per symbol = %.3f\n", name.c_str(), ours / zint);
            }
        }
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv)
{
    for (const Input& input : Inputs()) {
        const std::string qr = std::string("QR/") + input.name;
        const std::string pdf = std::string("PDF417/") + input.name;
        const std::string& text = input.text;
        benchmark::RegisterBenchmark((qr + "/ours").c_str(), [&text](benchmark::State& s) { QrOurs(s, text); });
        benchmark::RegisterBenchmark((qr + "/zint").c_str(),
                                     [&text](benchmark::State& s) { Zint(s, BARCODE_QRCODE, text); });
        benchmark::RegisterBenchmark((pdf + "/ours").c_str(), [&text](benchmark::State& s) { Pdf417Ours(s, text); });
        benchmark::RegisterBenchmark((pdf + "/zint").c_str(),
                                     [&text](benchmark::State& s) { Zint(s, BARCODE_PDF417, text); });
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
