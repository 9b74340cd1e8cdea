#include "barcode/QrEncoder.h"

#include "barcode/ReedSolomon.h"
#include "foundation/CharacterCodes.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace morvak {

namespace {

constexpr int kMaxVersion = 40;
constexpr int kMaxBits = QrEncoder::kMaxDataCodewords * 8;
// Digits of a full version 40-L symbol: no longer source fits any symbol.
constexpr size_t kMaxSourceLength = 7089;

struct BlockGroup {
    int count = 0;  // blocks
    int total = 0;  // code words per block
    int data = 0;   // data code words per block
};

struct VersionInfo {
    int totalCodewords = 0;
    std::array<int, 4> dataCodewords{};    // by level L, M, Q, H
    int alignCount = 0;                   // alignment coordinates other than 6
    std::array<int, 6> align{};           // ascending
    std::array<BlockGroup, 4> group1{};   // by level
    std::array<BlockGroup, 4> group2{};   // one data code word longer; count 0 when absent
};

// ISO/IEC 18004 error-correction table: code words per block and block count, by level and version.
constexpr int kEcPerBlock[4][kMaxVersion + 1] = {
    {0, 7, 10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0, 13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};
constexpr int kBlockCount[4][kMaxVersion + 1] = {
    {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0, 1, 1, 2, 2, 4, 4, 6, 6, 8, 8, 8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0, 1, 1, 2, 4, 4, 4, 5, 6, 8, 8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

// Modules left for code words once the function patterns are placed (ISO/IEC 18004, 6.4.10).
constexpr int RawCodewords(int version)
{
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int aligns = version / 7 + 2;
        modules -= (25 * aligns - 10) * aligns - 55;
        if (version >= 7) modules -= 36;
    }
    return modules / 8;
}

// Alignment-pattern centres: evenly spaced from size - 7 down towards 6 (ISO/IEC 18004 Annex E).
constexpr void FillAlignment(VersionInfo& info, int version)
{
    if (version == 1) return;
    const int aligns = version / 7 + 2;
    const int step = version == 32 ? 26 : (version * 4 + aligns * 2 + 1) / (aligns * 2 - 2) * 2;
    info.alignCount = aligns - 1;
    for (int i = 0; i < aligns - 1; ++i) info.align[aligns - 2 - i] = version * 4 + 10 - i * step;
}

constexpr std::array<VersionInfo, kMaxVersion + 1> MakeVersionTable()
{
    std::array<VersionInfo, kMaxVersion + 1> table{};
    for (int version = 1; version <= kMaxVersion; ++version) {
        VersionInfo& info = table[version];
        info.totalCodewords = RawCodewords(version);
        for (int level = 0; level < 4; ++level) {
            const int blocks = kBlockCount[level][version];
            const int ec = kEcPerBlock[level][version];
            const int shortBlocks = blocks - info.totalCodewords % blocks;
            const int shortTotal = info.totalCodewords / blocks;
            info.group1[level] = {shortBlocks, shortTotal, shortTotal - ec};
            if (shortBlocks < blocks)
                info.group2[level] = {blocks - shortBlocks, shortTotal + 1, shortTotal + 1 - ec};
            info.dataCodewords[level] = info.totalCodewords - blocks * ec;
        }
        FillAlignment(info, version);
    }
    return table;
}

constexpr std::array<VersionInfo, kMaxVersion + 1> kVersions = MakeVersionTable();

static_assert(kVersions[1].dataCodewords[1] == 16 && kVersions[40].dataCodewords[0] == 2956);
static_assert(kVersions[40].totalCodewords == QrEncoder::kMaxCodewords);
static_assert(kVersions[7].align[0] == 22 && kVersions[7].align[1] == 38);
static_assert(kVersions[32].align[0] == 34 && kVersions[40].align[0] == 30 && kVersions[40].align[5] == 170);
static_assert(kVersions[5].group2[2].count == 2 && kVersions[5].group2[2].data == 16);

// Character-count widths by version group (1-9, 10-26, 27-40).
constexpr int kCountWidth[3][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}};
constexpr int kModeIndicator[3] = {0x1, 0x2, 0x4};
constexpr int kGroupFirst[3] = {1, 10, 27};
constexpr int kGroupLast[3] = {9, 26, 40};
constexpr int kLevelBits[4] = {1, 0, 3, 2};

constexpr uint8_t kFunction = 0x20;
constexpr uint8_t kDarkFunction = 0x10;
constexpr uint8_t kData = 0x02;
constexpr uint8_t kMasked = 0x01;
constexpr uint8_t kDark = kDarkFunction | kMasked;

int GroupOf(int version)
{
    return version <= 9 ? 0 : version <= 26 ? 1 : 2;
}

// Value 0..44 of an alphanumeric character, -1 for any other byte.
int AlphanumericValue(uint8_t c)
{
    if (IsAsciiDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    static constexpr char kSymbols[] = " $%*+-./:";
    const char* found = c != 0 ? std::strchr(kSymbols, c) : nullptr;
    return found ? 36 + static_cast<int>(found - kSymbols) : -1;
}

// Mask conditions with i the row and j the column (ISO/IEC 18004, 7.8.2).
template <int Mask>
bool MaskCondition(int i, int j)
{
    if constexpr (Mask == 0) return (i + j) % 2 == 0;
    if constexpr (Mask == 1) return i % 2 == 0;
    if constexpr (Mask == 2) return j % 3 == 0;
    if constexpr (Mask == 3) return (i + j) % 3 == 0;
    if constexpr (Mask == 4) return (i / 2 + j / 3) % 2 == 0;
    if constexpr (Mask == 5) return (i * j) % 2 + (i * j) % 3 == 0;
    if constexpr (Mask == 6) return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    return ((i * j) % 3 + (i + j) % 2) % 2 == 0;
}

// BCH remainder of value (already shifted) by the generator of the given degree.
int BchRemainder(int value, int generator, int degree)
{
    for (int bit = 31 - __builtin_clz(static_cast<unsigned>(value | 1)); bit >= degree; --bit) {
        if (value & (1 << bit)) value ^= generator << (bit - degree);
    }
    return value;
}

}  // namespace

bool QrEncoder::EncodeData(int level, int version, bool autoExtent, int mask, const char* source)
{
    return EncodeData(level, version, autoExtent, mask, source, source ? std::strlen(source) : 0);
}

bool QrEncoder::EncodeData(int level, int version, bool autoExtent, int mask, const char* source, size_t length)
{
    if (!Prepare(level, version, autoExtent, mask, source, length)) return false;
    size_ = 4 * version_ + 17;
    PadData();
    AddErrorCorrection();
    PlaceFunctionPatterns();
    PlaceCodewords();
    ChooseAndApplyMask();
    Finish();
    return true;
}

bool QrEncoder::Fits(int level, int version, bool autoExtent, int mask, const char* source, size_t length)
{
    const bool fits = Prepare(level, version, autoExtent, mask, source, length);
    version_ = 0;
    return fits;
}

bool QrEncoder::Prepare(int level, int version, bool autoExtent, int mask, const char* source, size_t length)
{
    level_ = level;
    mask_ = mask;
    version_ = 0;
    size_ = 0;
    if (level < 0 || level > 3 || version < 0 || version > kMaxVersion || mask < -1 || mask > 7) return false;
    if (!source || length == 0 || length > kMaxSourceLength) return false;
    source_ = source;
    length_ = static_cast<int>(length);
    version_ = ChooseVersion(version, autoExtent);
    return version_ != 0;
}

BitMatrix QrEncoder::matrix() const
{
    BitMatrix result(size_, size_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) result.set(x, y, module(x, y));
    return result;
}

// The version to use, 0 when none: the first fitting version of the first group whose stream fits,
// starting with the requested version's group; a larger requested version stays.
int QrEncoder::ChooseVersion(int requested, bool autoExtent)
{
    for (int group = requested == 0 ? 0 : GroupOf(requested); group < 3; ++group) {
        CutSegments(group);
        WriteStream(group);
        if (bitCount_ < 0) continue;
        const int needed = (bitCount_ + 7) / 8;
        for (int v = kGroupFirst[group]; v <= kGroupLast[group]; ++v) {
            if (kVersions[v].dataCodewords[level_] < needed) continue;
            if (requested == 0 || requested >= v) return requested == 0 ? v : requested;
            return autoExtent ? v : 0;
        }
    }
    return 0;
}

void QrEncoder::CutSegments(int group)
{
    Classify();
    JoinNumericAlphanumeric(group);
    JoinBytes(group);
}

// One segment per run of bytes of one class; bytes 0x80 and above are 8-bit, UTF-8 included.
void QrEncoder::Classify()
{
    segments_.clear();
    segments_.reserve(static_cast<size_t>(length_));
    const auto* bytes = reinterpret_cast<const uint8_t*>(source_);
    for (int i = 0; i < length_; ++i) {
        const Mode mode = IsAsciiDigit(bytes[i]) ? kNumeric : AlphanumericValue(bytes[i]) >= 0 ? kAlphanumeric : kByte;
        if (!segments_.empty() && segments_.back().mode == mode)
            ++segments_.back().length;
        else
            segments_.push_back({mode, 1});
    }
}

int QrEncoder::Bits(Mode mode, int n, int group)
{
    const int head = 4 + kCountWidth[mode][group];
    switch (mode) {
    case kNumeric: return head + 10 * (n / 3) + (n % 3 == 0 ? 0 : n % 3 == 1 ? 4 : 7);
    case kAlphanumeric: return head + 11 * (n / 2) + 6 * (n % 2);
    default: return head + 8 * n;
    }
}

void QrEncoder::Absorb(int into, int from)
{
    segments_[into].length += segments_[from].length;
    segments_.erase(segments_.begin() + from);
}

// Numeric and alphanumeric neighbours join where one segment is shorter, into an adjacent byte
// segment when that is shorter still.
void QrEncoder::JoinNumericAlphanumeric(int group)
{
    auto count = [this] { return static_cast<int>(segments_.size()); };
    for (int i = 0; i < count() - 1;) {
        Segment& a = segments_[i];
        Segment& b = segments_[i + 1];
        const bool mixed = (a.mode == kNumeric && b.mode == kAlphanumeric) ||
                           (a.mode == kAlphanumeric && b.mode == kNumeric);
        if (!mixed) { ++i; continue; }
        const int joined = Bits(kAlphanumeric, a.length + b.length, group);
        if (Bits(a, group) + Bits(b, group) <= joined) { ++i; continue; }
        int front = 0;
        if (i >= 1 && segments_[i - 1].mode == kByte) {
            const int before = segments_[i - 1].length;
            front = Bits(kByte, before + a.length, group) + Bits(b, group);
            if (front > joined + Bits(kByte, before, group)) front = 0;
        }
        int behind = 0;
        if (i < count() - 2 && segments_[i + 2].mode == kByte) {
            const int after = segments_[i + 2].length;
            behind = Bits(a, group) + Bits(kByte, b.length + after, group);
            if (behind > joined + Bits(kByte, after, group)) behind = 0;
        }
        if (front != 0 && (behind == 0 || front < behind)) {
            Absorb(i - 1, i);
        } else if (behind != 0) {
            segments_[i + 1].mode = kByte;
            Absorb(i + 1, i + 2);
        } else {
            if (i < count() - 2 && segments_[i + 2].mode == kAlphanumeric) Absorb(i + 1, i + 2);
            segments_[i].mode = kAlphanumeric;
            Absorb(i, i + 1);
            if (i >= 1 && segments_[i - 1].mode == kAlphanumeric) Absorb(i - 1, i);
        }
    }
}

// A segment joins its neighbour into one byte segment where that is shorter, merging with byte
// segments on either side.
void QrEncoder::JoinBytes(int group)
{
    auto count = [this] { return static_cast<int>(segments_.size()); };
    const int byteHead = 4 + kCountWidth[kByte][group];
    for (int i = 0; i < count() - 1;) {
        const bool byteBefore = i >= 1 && segments_[i - 1].mode == kByte;
        const bool byteAfter = i < count() - 2 && segments_[i + 2].mode == kByte;
        const int separate = Bits(segments_[i], group) + Bits(segments_[i + 1], group);
        int joined = Bits(kByte, segments_[i].length + segments_[i + 1].length, group);
        if (byteBefore) joined -= byteHead;
        if (byteAfter) joined -= byteHead;
        if (separate <= joined) { ++i; continue; }
        if (byteBefore) {
            Absorb(i - 1, i);
            --i;
        }
        if (i < count() - 2 && segments_[i + 2].mode == kByte) Absorb(i + 1, i + 2);
        segments_[i].mode = kByte;
        Absorb(i, i + 1);
        if (i > 0) --i;
    }
}

bool QrEncoder::PutBits(uint32_t value, int count)
{
    if (bitCount_ < 0) return false;
    if (bitCount_ + count > kMaxBits) {
        bitCount_ = -1;
        return false;
    }
    for (int bit = count - 1; bit >= 0; --bit, ++bitCount_) {
        if (value & (1u << bit)) data_[bitCount_ >> 3] |= static_cast<uint8_t>(0x80 >> (bitCount_ & 7));
    }
    return true;
}

void QrEncoder::WriteStream(int group)
{
    data_.fill(0);
    bitCount_ = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(source_);
    for (const Segment& segment : segments_) {
        const int n = segment.length;
        if (!PutBits(kModeIndicator[segment.mode], 4) || !PutBits(n, kCountWidth[segment.mode][group]) ||
            !WriteSegmentData(segment.mode, bytes, n))
            return;
        bytes += n;
    }
}

// Numeric: three digits in 10 bits (two in 7, one in 4); alphanumeric: pairs in 11 bits (one in 6);
// 8-bit: each byte.
bool QrEncoder::WriteSegmentData(Mode mode, const uint8_t* p, int n)
{
    switch (mode) {
    case kNumeric:
        for (int k = 0; k < n; k += 3) {
            const int digits = std::min(3, n - k);
            int value = 0;
            for (int d = 0; d < digits; ++d) value = value * 10 + (p[k + d] - '0');
            if (!PutBits(value, digits * 3 + 1)) return false;
        }
        return true;
    case kAlphanumeric:
        for (int k = 0; k < n; k += 2) {
            const bool pair = k + 1 < n;
            const int value = pair ? 45 * AlphanumericValue(p[k]) + AlphanumericValue(p[k + 1]) : AlphanumericValue(p[k]);
            if (!PutBits(value, pair ? 11 : 6)) return false;
        }
        return true;
    case kByte:
        for (int k = 0; k < n; ++k)
            if (!PutBits(p[k], 8)) return false;
        return true;
    }
    return false;
}

// Terminator, byte alignment and the alternating pad code words.
void QrEncoder::PadData()
{
    const int capacity = kVersions[version_].dataCodewords[level_] * 8;
    bitCount_ += std::min(4, capacity - bitCount_);
    bitCount_ = (bitCount_ + 7) / 8 * 8;
    for (int i = bitCount_ / 8, pad = 0; i < capacity / 8; ++i, ++pad) data_[i] = pad % 2 == 0 ? 0xEC : 0x11;
}

// Splits the data into blocks and interleaves their data, then their error-correction code words.
void QrEncoder::AddErrorCorrection()
{
    const VersionInfo& info = kVersions[version_];
    const BlockGroup& g1 = info.group1[level_];
    const BlockGroup& g2 = info.group2[level_];
    const int blocks = g1.count + g2.count;
    const int ecCount = g1.total - g1.data;
    std::array<int, 81> start{};  // first data code word of each block
    std::array<uint8_t, 81 * kQrMaxEcCodewords> ec{};
    for (int b = 0, at = 0; b < blocks; ++b) {
        const int dataCount = b < g1.count ? g1.data : g2.data;
        start[b] = at;
        QrErrorCorrection(&data_[at], dataCount, &ec[b * kQrMaxEcCodewords], ecCount);
        at += dataCount;
    }
    int out = 0;
    for (int k = 0; k < g1.data; ++k)
        for (int b = 0; b < blocks; ++b) codewords_[out++] = data_[start[b] + k];
    for (int b = g1.count; b < blocks; ++b) codewords_[out++] = data_[start[b] + g1.data];
    for (int k = 0; k < ecCount; ++k)
        for (int b = 0; b < blocks; ++b) codewords_[out++] = ec[b * kQrMaxEcCodewords + k];
    codewordCount_ = out;
}

void QrEncoder::SetFunction(int x, int y, bool dark)
{
    cells_[Index(x, y)] = dark ? kFunction | kDarkFunction : kFunction;
}

void QrEncoder::PlaceFinder(int left, int top)
{
    for (int dy = -1; dy <= 7; ++dy) {
        for (int dx = -1; dx <= 7; ++dx) {
            const int x = left + dx;
            const int y = top + dy;
            if (x < 0 || y < 0 || x >= size_ || y >= size_) continue;
            const int ring = std::max(std::abs(dx - 3), std::abs(dy - 3));
            SetFunction(x, y, ring != 2 && ring != 4);
        }
    }
}

void QrEncoder::PlaceAlignment(int cx, int cy)
{
    if (cells_[Index(cx, cy)] & kFunction) return;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) SetFunction(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
}

void QrEncoder::PlaceVersionInformation()
{
    if (version_ < 7) return;
    const int bits = version_ << 12 | BchRemainder(version_ << 12, 0x1F25, 12);
    for (int i = 0; i < 18; ++i) {
        const bool dark = (bits >> i) & 1;
        const int a = size_ - 11 + i % 3;
        const int b = i / 3;
        SetFunction(a, b, dark);
        SetFunction(b, a, dark);
    }
}

// Both copies of the 15-bit format information and the dark module.
void QrEncoder::PlaceFormatInformation(int mask)
{
    const int data = kLevelBits[level_] << 3 | mask;
    const int bits = (data << 10 | BchRemainder(data << 10, 0x537, 10)) ^ 0x5412;
    auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
    for (int i = 0; i <= 5; ++i) SetFunction(8, i, bit(i));
    SetFunction(8, 7, bit(6));
    SetFunction(8, 8, bit(7));
    SetFunction(7, 8, bit(8));
    for (int i = 9; i < 15; ++i) SetFunction(14 - i, 8, bit(i));
    for (int i = 0; i < 8; ++i) SetFunction(size_ - 1 - i, 8, bit(i));
    for (int i = 8; i < 15; ++i) SetFunction(8, size_ - 15 + i, bit(i));
    SetFunction(8, size_ - 8, true);
}

void QrEncoder::PlaceFunctionPatterns()
{
    for (int y = 0; y < size_; ++y) std::memset(&cells_[Index(0, y)], 0, static_cast<size_t>(size_));
    PlaceFinder(0, 0);
    PlaceFinder(size_ - 7, 0);
    PlaceFinder(0, size_ - 7);
    PlaceFormatInformation(0);  // reserves the areas; written again for the mask in use
    PlaceVersionInformation();
    const VersionInfo& info = kVersions[version_];
    for (int p = -1; p < info.alignCount; ++p) {
        for (int q = -1; q < info.alignCount; ++q) {
            PlaceAlignment(p < 0 ? 6 : info.align[p], q < 0 ? 6 : info.align[q]);
        }
    }
    for (int i = 8; i <= size_ - 9; ++i) {
        SetFunction(i, 6, i % 2 == 0);
        SetFunction(6, i, i % 2 == 0);
    }
}

// Code words bit by bit in two-module columns from the bottom right, up first, skipping column 6.
void QrEncoder::PlaceCodewords()
{
    const int totalBits = codewordCount_ * 8;
    int bit = 0;
    bool upward = true;
    for (int right = size_ - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;
        for (int step = 0; step < size_; ++step) {
            const int y = upward ? size_ - 1 - step : step;
            for (int x = right; x >= right - 1; --x) {
                uint8_t& cell = cells_[Index(x, y)];
                if (cell & kFunction) continue;
                if (bit < totalBits && (codewords_[bit >> 3] & (0x80 >> (bit & 7)))) cell = kData;
                ++bit;
            }
        }
        upward = !upward;
    }
}

template <int Mask>
void QrEncoder::ApplyMaskPattern()
{
    for (int y = 0; y < size_; ++y) {
        uint8_t* row = &cells_[Index(0, y)];
        for (int x = 0; x < size_; ++x) {
            uint8_t& cell = row[x];
            if (cell & kFunction) continue;
            const bool dark = ((cell & kData) != 0) != MaskCondition<Mask>(y, x);
            cell = static_cast<uint8_t>((cell & kData) | (dark ? kMasked : 0));
        }
    }
}

void QrEncoder::ApplyMask(int mask)
{
    switch (mask) {
    case 0: ApplyMaskPattern<0>(); break;
    case 1: ApplyMaskPattern<1>(); break;
    case 2: ApplyMaskPattern<2>(); break;
    case 3: ApplyMaskPattern<3>(); break;
    case 4: ApplyMaskPattern<4>(); break;
    case 5: ApplyMaskPattern<5>(); break;
    case 6: ApplyMaskPattern<6>(); break;
    default: ApplyMaskPattern<7>(); break;
    }
    PlaceFormatInformation(mask);
}

void QrEncoder::ChooseAndApplyMask()
{
    if (mask_ < 0) {
        int best = 0;
        int bestPenalty = 0;
        for (int mask = 0; mask < 8; ++mask) {
            ApplyMask(mask);
            const int penalty = Penalty();
            if (mask == 0 || penalty < bestPenalty) {
                best = mask;
                bestPenalty = penalty;
            }
        }
        mask_ = best;
    }
    ApplyMask(mask_);
}

namespace {

constexpr int kWords = (QrEncoder::kMaxSize + 63) / 64;

// Runs of five or more and 1:1:3:1:1 finder-like patterns along one row or column of n modules,
// held as a bit set (module k in bit k % 64 of word k / 64).
int LinePenalty(const uint64_t* line, int n)
{
    std::array<int, QrEncoder::kMaxSize> runs;
    int count = 0;
    int start = 0;
    for (int w = 0; w * 64 < n; ++w) {
        const uint64_t previous = line[w] << 1 | (w > 0 ? line[w - 1] >> 63 : line[0] & 1);
        uint64_t changes = line[w] ^ previous;  // bit k: module k differs from module k - 1
        const int valid = n - w * 64;
        if (valid < 64) changes &= (uint64_t{1} << valid) - 1;
        for (; changes != 0; changes &= changes - 1) {
            const int k = w * 64 + std::countr_zero(changes);
            runs[count++] = k - start;
            start = k;
        }
    }
    runs[count++] = n - start;
    int penalty = 0;
    for (int j = 0; j < count; ++j)
        if (runs[j] >= 5) penalty += runs[j] - 2;
    // Runs alternate in colour from module 0; a light run touching an edge continues outside.
    const int firstDark = (line[0] & 1) ? 0 : 1;
    for (int j = firstDark; j + 5 <= count; j += 2) {
        if (runs[j] != 1 || runs[j + 1] != 1 || runs[j + 2] != 3 || runs[j + 3] != 1 || runs[j + 4] != 1) continue;
        const bool lightBefore = j <= 1 || runs[j - 1] >= 4;
        const bool lightAfter = j + 5 >= count - 1 || runs[j + 5] >= 4;
        if (lightBefore || lightAfter) penalty += 40;
    }
    return penalty;
}

// 2 x 2 squares of one colour between two rows held as bit sets of n modules.
int BlockPenalty(const uint64_t* a, const uint64_t* b, int n)
{
    int blocks = 0;
    for (int w = 0; w < kWords && w * 64 < n - 1; ++w) {
        const uint64_t a1 = a[w] >> 1 | (w + 1 < kWords ? a[w + 1] << 63 : 0);
        const uint64_t b1 = b[w] >> 1 | (w + 1 < kWords ? b[w + 1] << 63 : 0);
        uint64_t same = ~(a[w] ^ b[w]) & ~(a[w] ^ a1) & ~(b[w] ^ b1);
        const int valid = n - 1 - w * 64;  // squares starting at x = w*64 .. n-2
        if (valid < 64) same &= (uint64_t{1} << valid) - 1;
        blocks += std::popcount(same);
    }
    return 3 * blocks;
}

}  // namespace

int QrEncoder::Penalty() const
{
    const int n = size_;
    std::array<uint64_t, kMaxSize * kWords> rows{};
    std::array<uint64_t, kMaxSize * kWords> columns{};
    for (int y = 0; y < n; ++y) {
        const uint8_t* cells = &cells_[Index(0, y)];
        uint64_t* row = &rows[y * kWords];
        const uint64_t columnBit = uint64_t{1} << (y % 64);
        for (int x = 0; x < n; ++x) {
            if (!(cells[x] & kDark)) continue;
            row[x / 64] |= uint64_t{1} << (x % 64);
            columns[x * kWords + y / 64] |= columnBit;
        }
    }
    int penalty = 0;
    int darkCount = 0;
    for (int line = 0; line < n; ++line) {
        penalty += LinePenalty(&rows[line * kWords], n) + LinePenalty(&columns[line * kWords], n);
        for (int w = 0; w < kWords; ++w) darkCount += std::popcount(rows[line * kWords + w]);
    }
    for (int y = 0; y + 1 < n; ++y) penalty += BlockPenalty(&rows[y * kWords], &rows[(y + 1) * kWords], n);
    const int light = n * n - darkCount;
    return penalty + 10 * (std::abs(50 - 100 * light / (n * n)) / 5);
}

void QrEncoder::Finish()
{
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) cells_[Index(x, y)] = (cells_[Index(x, y)] & kDark) ? 1 : 0;
}

}  // namespace morvak
