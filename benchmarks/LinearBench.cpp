// Code 128 and EAN-13 encoding, ours beside libzint in the same run; prints our time per symbol
// over zint's for each symbology, from medians of repetitions.

#include "barcode/Code128Encoder.h"
#include "barcode/EAN13Encoder.h"
#include "benchmarks/MedianRatios.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <string>
#include <vector>

namespace {

// Each iteration encodes all five texts of a list, so items processed are iterations × 5.
const std::vector<QString> kCode128Texts = {
    "1234567890", "QDK-2024-000123", "Order 55/abc 123456 x", "ABC123456789DEF", "lot:A7 exp:20261231",
};
const std::vector<QString> kEan13Texts = {
    "123456789012", "690123456789", "400638133393", "978020137962", "501234567890",
};

template <typename Encoder>
void EncodeOurs(benchmark::State& state, const std::vector<QString>& texts)
{
    // The encoder and pattern are made once, outside the timed loop.
    const Encoder encoder;
    BarcodeLib::BarPattern pattern;
    for (auto _ : state) {
        for (const QString& text : texts) {
            // Encode takes a non-const string, so a fresh copy keeps every iteration encoding the
            // same input.
            QString work = text;
            encoder.Encode(work, pattern, true);
            // Uses the pattern so the encoding cannot be optimised away. The conversion to a
            // string is part of the timed work.
            benchmark::DoNotOptimize(pattern.toString().data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

void EncodeZint(benchmark::State& state, int symbology, const std::vector<QString>& texts)
{
    std::vector<std::string> inputs;
    // Converted to UTF-8 strings before timing, so zint's side times only the encoding.
    for (const QString& text : texts) inputs.push_back(text.toStdString());
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        for (const std::string& input : inputs) {
            // One symbol is reused: it is cleared, and its symbology set again, before each
            // encode.
            ZBarcode_Clear(symbol);
            symbol->symbology = symbology;
            const int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(input.data()),
                                              static_cast<int>(input.size()));
            // Codes below ZINT_ERROR are warnings and are let through; only errors stop the
            // benchmark.
            if (error >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
            benchmark::DoNotOptimize(symbol->encoded_data);
        }
    }
    ZBarcode_Delete(symbol);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("Code128/ours", [](benchmark::State& s) {
        EncodeOurs<BarcodeLib::Code128Encoder>(s, kCode128Texts);
    });
    // Names end in /ours and /zint so that RunWithMedianRatios pairs them by their shared prefix,
    // here "Code128".
    benchmark::RegisterBenchmark("Code128/zint", [](benchmark::State& s) { EncodeZint(s, BARCODE_CODE128, kCode128Texts); });
    benchmark::RegisterBenchmark("EAN13/ours", [](benchmark::State& s) {
        EncodeOurs<BarcodeLib::EAN13Encoder>(s, kEan13Texts);
    });
    // BARCODE_EANX given 12 digits encodes an EAN-13, with zint adding the check digit.
    benchmark::RegisterBenchmark("EAN13/zint", [](benchmark::State& s) { EncodeZint(s, BARCODE_EANX, kEan13Texts); });
    return benchratio::RunWithMedianRatios(argc, argv);
}
