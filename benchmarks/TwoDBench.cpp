// QR Code and PDF417 encoding, ours beside libzint in the same run, for a short URL, a 300-byte
// and a 1,500-byte text; prints our time per symbol over zint's for each pair, from medians of
// repetitions. QR at level M on both sides; PDF417 on both sides with the error level and data
// columns our encoder chooses for the text.

#include "barcode/Pdf417Encoder.h"
#include "barcode/QrEncoder.h"
#include "benchmarks/MedianRatios.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdio>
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

// Our PDF417 record for the text as the drawing fills it: automatic error level and columns.
void RunPdf417(morvak::Pdf417Encoder& pdf, const std::string& text)
{
    pdf.text = text.c_str();
    pdf.textLength = static_cast<int>(text.size());
    pdf.options = morvak::Pdf417Encoder::kInverted;
    pdf.aspectRatio = 0.5f;
    pdf.rowHeight = 3.0f;
    pdf.Paint();
}

void Pdf417Ours(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        morvak::Pdf417Encoder pdf;
        RunPdf417(pdf, text);
        if (pdf.error != 0) state.SkipWithError("PDF417 encoding failed");
        benchmark::DoNotOptimize(pdf.bitMatrix.data());
    }
}

// zint's QR at level M (option_1 2) with automatic version and mask; its PDF417 with the given
// error level (option_1) and data columns (option_2).
void Zint(benchmark::State& state, int symbology, const std::string& text, int option1, int option2)
{
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = symbology;
        symbol->option_1 = option1;
        symbol->option_2 = option2;
        const int error =
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        if (error >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
        benchmark::DoNotOptimize(symbol->encoded_data);
        ZBarcode_Delete(symbol);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    for (const Input& input : Inputs()) {
        const std::string qr = std::string("QR/") + input.name;
        const std::string pdf = std::string("PDF417/") + input.name;
        const std::string& text = input.text;
        morvak::Pdf417Encoder shape;
        RunPdf417(shape, text);
        const int level = shape.errorLevel;
        const int columns = shape.codeColumns;
        std::printf("%s: error level %d, %d data columns on both sides\n", pdf.c_str(), level, columns);
        benchmark::RegisterBenchmark((qr + "/ours").c_str(), [&text](benchmark::State& s) { QrOurs(s, text); });
        benchmark::RegisterBenchmark((qr + "/zint").c_str(),
                                     [&text](benchmark::State& s) { Zint(s, BARCODE_QRCODE, text, 2, 0); });
        benchmark::RegisterBenchmark((pdf + "/ours").c_str(), [&text](benchmark::State& s) { Pdf417Ours(s, text); });
        benchmark::RegisterBenchmark((pdf + "/zint").c_str(), [&text, level, columns](benchmark::State& s) {
            Zint(s, BARCODE_PDF417, text, level, columns);
        });
    }
    return benchratio::RunWithMedianRatios(argc, argv);
}
