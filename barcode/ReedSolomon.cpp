#include "barcode/ReedSolomon.h"

#include <array>

namespace morvak {

namespace {

struct Gf256 {
    std::array<uint8_t, 512> exp{};  // doubled so that exp[log a + log b] needs no reduction
    std::array<int, 256> log{};
};

constexpr Gf256 MakeGf256()
{
    Gf256 gf;
    int value = 1;
    for (int i = 0; i < 255; ++i) {
        gf.exp[i] = static_cast<uint8_t>(value);
        gf.exp[i + 255] = static_cast<uint8_t>(value);
        gf.log[value] = i;
        value <<= 1;
        if (value & 0x100) value ^= 0x11D;
    }
    return gf;
}

constexpr Gf256 kGf = MakeGf256();

constexpr uint8_t Multiply(uint8_t a, uint8_t b)
{
    return (a == 0 || b == 0) ? 0 : kGf.exp[kGf.log[a] + kGf.log[b]];
}

// Generator coefficients of every block size, highest degree first without the leading 1.
using QrGenerators = std::array<std::array<uint8_t, kQrMaxEcCodewords>, kQrMaxEcCodewords + 1>;

constexpr QrGenerators MakeQrGenerators()
{
    QrGenerators all{};
    for (int count = 1; count <= kQrMaxEcCodewords; ++count) {
        // poly[0] is the leading coefficient; multiply by (x - a^i) one factor at a time.
        std::array<uint8_t, kQrMaxEcCodewords + 1> poly{};
        poly[0] = 1;
        for (int i = 0; i < count; ++i) {
            const uint8_t root = kGf.exp[i];
            for (int j = i + 1; j >= 1; --j) poly[j] = poly[j] ^ Multiply(poly[j - 1], root);
        }
        for (int j = 0; j < count; ++j) all[count][j] = poly[j + 1];
    }
    return all;
}

constexpr QrGenerators kQrGenerators = MakeQrGenerators();

constexpr int kGf929 = 929;
constexpr int kPdf417MaxEc = 2 << kPdf417MaxEcLevel;

// Negated coefficients (929 - c) of every level, lowest degree first without the leading 1.
using Pdf417Generators = std::array<std::array<uint32_t, kPdf417MaxEc>, kPdf417MaxEcLevel + 1>;

constexpr Pdf417Generators MakePdf417Generators()
{
    Pdf417Generators all{};
    for (int level = 0; level <= kPdf417MaxEcLevel; ++level) {
        const int count = 2 << level;
        std::array<int, kPdf417MaxEc + 1> poly{};  // lowest degree first
        poly[0] = 1;
        int root = 1;
        for (int i = 1; i <= count; ++i) {
            root = root * 3 % kGf929;
            for (int j = i; j >= 1; --j) poly[j] = (poly[j - 1] + (kGf929 - root) * poly[j]) % kGf929;
            poly[0] = (kGf929 - root) * poly[0] % kGf929;
        }
        for (int j = 0; j < count; ++j) all[level][j] = static_cast<uint32_t>((kGf929 - poly[j]) % kGf929);
    }
    return all;
}

const Pdf417Generators kPdf417Generators = MakePdf417Generators();

}  // namespace

void QrErrorCorrection(const uint8_t* data, int dataCount, uint8_t* ec, int ecCount)
{
    const auto& generator = kQrGenerators[ecCount];
    std::array<uint8_t, kQrMaxEcCodewords> remainder{};
    for (int i = 0; i < dataCount; ++i) {
        const uint8_t factor = data[i] ^ remainder[0];
        for (int j = 0; j + 1 < ecCount; ++j) remainder[j] = remainder[j + 1];
        remainder[ecCount - 1] = 0;
        if (factor == 0) continue;
        const int logFactor = kGf.log[factor];
        for (int j = 0; j < ecCount; ++j) {
            if (generator[j] != 0) remainder[j] ^= kGf.exp[kGf.log[generator[j]] + logFactor];
        }
    }
    for (int j = 0; j < ecCount; ++j) ec[j] = remainder[j];
}

// The register keeps sums of at most 2^(level+1) products below 929^2, so only the feedback term
// needs reducing while dividing.
void Pdf417ErrorCorrection(const int* data, int dataCount, int level, int* ec)
{
    const int count = 2 << level;
    const auto& negated = kPdf417Generators[level];
    std::array<uint32_t, kPdf417MaxEc> e{};
    for (int i = 0; i < dataCount; ++i) {
        const uint32_t t1 = (static_cast<uint32_t>(data[i]) + e[count - 1]) % kGf929;
        for (int j = count - 1; j >= 1; --j) e[j] = e[j - 1] + t1 * negated[j];
        e[0] = t1 * negated[0];
    }
    for (int j = 0; j < count; ++j) {
        const int r = static_cast<int>(e[count - 1 - j] % kGf929);
        ec[j] = r == 0 ? 0 : kGf929 - r;
    }
}

}  // namespace morvak
