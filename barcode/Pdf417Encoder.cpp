#include "barcode/Pdf417Encoder.h"

#include "barcode/Pdf417Patterns.h"
#include "barcode/ReedSolomon.h"
#include "foundation/CharacterCodes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace morvak {

namespace {

constexpr int kLatchText = 900;
constexpr int kLatchByte = 901;
constexpr int kLatchNumeric = 902;
constexpr int kByteShift = 913;
constexpr int kLatchByteSix = 924;
constexpr int kPad = 900;
constexpr int kMaxColumns = 30;
constexpr int kMinRows = 3;
constexpr int kMaxRows = 90;
constexpr uint32_t kStartPattern = 0x1FEA8;  // 11111111010101000
constexpr uint32_t kStopPattern = 0x3FA29;   // 111111101000101001

struct Segment {
    char kind;  // 'T' text, 'N' numeric, 'B' byte
    int start;
    int end;  // exclusive
    int length() const { return end - start; }
};

bool IsTextByte(uint8_t c)
{
    return (c >= 0x20 && c <= 0x7E) || c == '\r' || c == '\n' || c == '\t';
}

// Text compaction sub-modes, also used as the class bits of a byte.
enum SubMode : uint8_t { kUpper = 1, kLower = 2, kMixed = 4, kPunctuation = 8 };

struct TextTables {
    uint8_t classes[256]{};
    int8_t mixed[256]{};
    int8_t punctuation[256]{};
};

// ISO/IEC 15438 text compaction sets; a character's value is its place in the set.
constexpr TextTables MakeTextTables()
{
    constexpr char kMixedSet[] = "0123456789&\r\t,:#-.$/+%*=^";
    constexpr char kPunctuationSet[] = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";
    TextTables t;
    for (int c = 'A'; c <= 'Z'; ++c) t.classes[c] = kUpper;
    for (int c = 'a'; c <= 'z'; ++c) t.classes[c] = kLower;
    t.classes[' '] = kUpper | kLower | kMixed;
    t.mixed[' '] = 26;
    for (int i = 0; kMixedSet[i] != 0; ++i) {
        const auto c = static_cast<uint8_t>(kMixedSet[i]);
        t.classes[c] |= kMixed;
        t.mixed[c] = static_cast<int8_t>(i);
    }
    for (int i = 0; kPunctuationSet[i] != 0; ++i) {
        const auto c = static_cast<uint8_t>(kPunctuationSet[i]);
        t.classes[c] |= kPunctuation;
        t.punctuation[c] = static_cast<int8_t>(i);
    }
    return t;
}

constexpr TextTables kText = MakeTextTables();

int TextValue(uint8_t c, SubMode mode)
{
    switch (mode) {
    case kUpper: return c == ' ' ? 26 : c - 'A';
    case kLower: return c == ' ' ? 26 : c - 'a';
    case kMixed: return kText.mixed[c];
    default: return kText.punctuation[c];
    }
}

// Runs of text bytes ('T') and of other bytes ('B') in bytes[from, to).
void AddTextAndByteRuns(const uint8_t* bytes, int from, int to, std::vector<Segment>& segments)
{
    for (int i = from; i < to;) {
        const bool text = IsTextByte(bytes[i]);
        int j = i + 1;
        while (j < to && IsTextByte(bytes[j]) == text) ++j;
        segments.push_back({text ? 'T' : 'B', i, j});
        i = j;
    }
}

// A single byte between two texts of three or more bytes in all joins them into one text.
bool MergeByteBetweenTexts(std::vector<Segment>& s)
{
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i].kind == 'B' && s[i].length() == 1 && s[i - 1].kind == 'T' && s[i + 1].kind == 'T' &&
            s[i - 1].length() + s[i + 1].length() >= 3) {
            s[i - 1].end = s[i + 1].end;
            s.erase(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(i) + 2);
            return true;
        }
    }
    return false;
}

// Segment i of kind `kind` absorbs its left, then its right neighbour where `takes` allows.
template <typename Takes>
bool AbsorbNeighbours(std::vector<Segment>& s, size_t i, Takes takes)
{
    bool merged = false;
    if (i > 0 && takes(s[i - 1])) {
        s[i].start = s[i - 1].start;
        s.erase(s.begin() + static_cast<long>(i) - 1);
        --i;
        merged = true;
    }
    if (i + 1 < s.size() && takes(s[i + 1])) {
        s[i].end = s[i + 1].end;
        s.erase(s.begin() + static_cast<long>(i) + 1);
        merged = true;
    }
    return merged;
}

// A text of five or more bytes takes in neighbouring texts and single bytes.
bool MergeIntoLongText(std::vector<Segment>& s)
{
    auto takes = [](const Segment& n) { return n.kind == 'T' || (n.kind == 'B' && n.length() == 1); };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].kind == 'T' && s[i].length() >= 5 && AbsorbNeighbours(s, i, takes)) return true;
    }
    return false;
}

// Bytes take in neighbouring bytes and texts shorter than five.
bool MergeIntoBytes(std::vector<Segment>& s)
{
    auto takes = [](const Segment& n) { return n.kind == 'B' || (n.kind == 'T' && n.length() < 5); };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].kind == 'B' && AbsorbNeighbours(s, i, takes)) return true;
    }
    return false;
}

// Digit runs of 13 or more are numeric; the rest is cut into text and byte runs, then merged.
std::vector<Segment> CutSegments(const uint8_t* bytes, int length)
{
    std::vector<Segment> segments;
    int pending = 0;
    for (int i = 0; i < length;) {
        if (!IsAsciiDigit(bytes[i])) {
            ++i;
            continue;
        }
        int j = i;
        while (j < length && IsAsciiDigit(bytes[j])) ++j;
        if (j - i >= 13) {
            AddTextAndByteRuns(bytes, pending, i, segments);
            segments.push_back({'N', i, j});
            pending = j;
        }
        i = j;
    }
    AddTextAndByteRuns(bytes, pending, length, segments);
    while (MergeByteBetweenTexts(segments)) {}
    while (MergeIntoLongText(segments)) {}
    while (MergeIntoBytes(segments)) {}
    if (segments.size() == 1 && segments[0].kind == 'T' && length >= 8 &&
        std::all_of(bytes, bytes + length, IsAsciiDigit))
        segments[0].kind = 'N';
    return segments;
}

// Text compaction values of one segment: sub-mode latches and shifts as the bytes ask; a byte
// that no sub-mode holds goes as 913 and the byte. byteShifts counts those.
std::vector<int> TextValues(const uint8_t* bytes, int length, int& byteShifts)
{
    std::vector<int> values;
    values.reserve(static_cast<size_t>(length) * 2 + 2);
    auto classAt = [&](int p) { return p < length ? kText.classes[bytes[p]] : 0; };
    auto nextTwo = [&](int p, uint8_t mode) { return (classAt(p + 1) & mode) && (classAt(p + 2) & mode); };
    SubMode mode = kUpper;
    for (int p = 0; p < length; ++p) {
        const uint8_t c = bytes[p];
        const uint8_t cls = kText.classes[c];
        if (cls & mode) {
            values.push_back(TextValue(c, mode));
            continue;
        }
        if (cls == 0) {
            if (values.size() % 2 == 1) {
                values.push_back(29);
                if (mode == kPunctuation) mode = kUpper;
            }
            values.insert(values.end(), {kByteShift, c});
            ++byteShifts;
            continue;
        }
        auto toPunctuation = [&](bool fromMixed) {
            if (nextTwo(p, kPunctuation)) {
                if (!fromMixed) values.push_back(28);
                values.insert(values.end(), {25, TextValue(c, kPunctuation)});
                mode = kPunctuation;
            } else {
                values.insert(values.end(), {29, TextValue(c, kPunctuation)});
            }
        };
        switch (mode) {
        case kUpper:
            if (cls & kLower) {
                values.insert(values.end(), {27, TextValue(c, kLower)});
                mode = kLower;
            } else if (cls & kMixed) {
                values.insert(values.end(), {28, TextValue(c, kMixed)});
                mode = kMixed;
            } else {
                toPunctuation(false);
            }
            break;
        case kLower:
            if (cls & kUpper) {
                if (nextTwo(p, kUpper)) {
                    values.insert(values.end(), {28, 28, TextValue(c, kUpper)});
                    mode = kUpper;
                } else {
                    values.insert(values.end(), {27, TextValue(c, kUpper)});
                }
            } else if (cls & kMixed) {
                values.insert(values.end(), {28, TextValue(c, kMixed)});
                mode = kMixed;
            } else {
                toPunctuation(false);
            }
            break;
        case kMixed:
            if (cls & kLower) {
                values.insert(values.end(), {27, TextValue(c, kLower)});
                mode = kLower;
            } else if (cls & kUpper) {
                values.insert(values.end(), {28, TextValue(c, kUpper)});
                mode = kUpper;
            } else {
                toPunctuation(true);
            }
            break;
        case kPunctuation:
            values.push_back(29);
            mode = kUpper;
            --p;  // the same byte again, from upper
            break;
        }
    }
    if (values.size() % 2 == 1) values.push_back(29);
    return values;
}

// Largest level n (8 down to 1, else 0) whose 2^(n+1) code words fit in `room`.
int LargestLevel(int room)
{
    for (int n = kPdf417MaxEcLevel; n >= 1; --n)
        if ((2 << n) <= room) return n;
    return 0;
}

}  // namespace

void Pdf417Encoder::Paint()
{
    error = kNone;
    bitMatrix.clear();
    if (options & kRawCodewords) {
        if (!RawCodewordsValid()) {
            error = kInvalidCodewords;
            return;
        }
    } else {
        const auto* bytes = reinterpret_cast<const uint8_t*>(text);
        const size_t length = !bytes ? 0 : textLength >= 0 ? static_cast<size_t>(textLength) : std::strlen(text);
        if (length > kMaxTextLength || !Compact(bytes, static_cast<int>(length))) {
            error = kTextTooBig;
            return;
        }
    }
    ChooseErrorLevel();
    Finish(ChooseSize());
    PaintRows();
}

bool Pdf417Encoder::RawCodewordsValid() const
{
    if (codeWordCount < 1 || codeWordCount > kMaxDataCodewords || codeWords[0] != codeWordCount) return false;
    return std::all_of(codeWords.begin(), codeWords.begin() + codeWordCount, [](int w) { return w >= 0 && w <= 928; });
}

// Code words from position 1 on, one latch and compaction per segment; [0] is the length.
bool Pdf417Encoder::Compact(const uint8_t* bytes, int length)
{
    const std::vector<Segment> segments = CutSegments(bytes, length);
    cursor_ = 1;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        const uint8_t* p = bytes + segment.start;
        const int n = segment.length();
        bool ok = false;
        switch (segment.kind) {
        case 'B':
            Put(n % 6 == 0 ? kLatchByteSix : kLatchByte);
            ok = ByteCompaction(p, n);
            break;
        case 'N':
            Put(kLatchNumeric);
            ok = NumericCompaction(p, n);
            break;
        default:
            if (i > 0) Put(kLatchText);
            ok = TextCompaction(p, n);
            break;
        }
        if (!ok) return false;
    }
    codeWordCount = cursor_;
    codeWords[0] = cursor_;
    return true;
}

bool Pdf417Encoder::TextCompaction(const uint8_t* bytes, int length)
{
    int byteShifts = 0;
    const std::vector<int> values = TextValues(bytes, length, byteShifts);
    if ((static_cast<int>(values.size()) + 2 * byteShifts) / 2 + cursor_ > kMaxDataCodewords) return false;
    for (size_t k = 0; k < values.size(); k += 2) {
        if (values[k] == kByteShift) {
            Put(kByteShift);
            Put(values[k + 1]);
        } else {
            Put(30 * values[k] + values[k + 1]);
        }
    }
    return true;
}

// Groups of 44 digits, each with a leading 1, in base 900.
bool Pdf417Encoder::NumericCompaction(const uint8_t* digits, int length)
{
    const int rest = length % 44;
    if (length / 44 * 15 + (rest == 0 ? 0 : rest / 3 + 1) + cursor_ > kMaxDataCodewords) return false;
    for (int at = 0; at < length; at += 44) {
        const int g = std::min(44, length - at);
        std::array<int, 16> limbs{1};  // base 900, least significant first
        int used = 1;
        for (int k = 0; k < g; ++k) {
            int carry = digits[at + k] - '0';
            for (int l = 0; l < used; ++l) {
                const int v = limbs[l] * 10 + carry;
                limbs[l] = v % 900;
                carry = v / 900;
            }
            if (carry != 0) limbs[used++] = carry;
        }
        for (int l = g / 3; l >= 0; --l) Put(limbs[l]);
    }
    return true;
}

// Six bytes as five base-900 code words; the remaining bytes one code word each.
bool Pdf417Encoder::ByteCompaction(const uint8_t* bytes, int length)
{
    if (length - length / 6 + cursor_ > kMaxDataCodewords) return false;
    int at = 0;
    for (; length - at >= 6; at += 6) {
        uint64_t value = 0;
        for (int k = 0; k < 6; ++k) value = value << 8 | bytes[at + k];
        int words[5];
        for (int k = 4; k >= 0; --k, value /= 900) words[k] = static_cast<int>(value % 900);
        for (int w : words) Put(w);
    }
    for (; at < length; ++at) Put(bytes[at]);
    return true;
}

void Pdf417Encoder::ChooseErrorLevel()
{
    const int fits = LargestLevel(kMaxCodewords - codeWordCount);
    if (!(options & kGivenErrorLevel)) {
        const int n = codeWordCount;
        errorLevel = n <= 40 ? 2 : n <= 160 ? 3 : n <= 320 ? 4 : 5;
    }
    errorLevel = std::clamp(errorLevel, 0, fits);
}

namespace {

// Data columns for the wanted aspect ratio: b = 73a - 4 and 68aTh in single precision, the rest
// in double.
int ColumnsForAspect(float aspect, float rowHeight, int total)
{
    float a = aspect;
    if (!(a >= 0.001f)) a = 0.001f;
    if (a > 1000.0f) a = 1000.0f;
    const float b = 73.0f * a - 4.0f;
    const float product = 68.0f * a * static_cast<float>(total) * rowHeight;
    const double bd = b;
    const double columns = (std::sqrt(bd * bd + static_cast<double>(product)) - bd) / (34.0 * a) + 0.5;
    if (!(columns >= 1.0)) return 1;
    return columns >= kMaxColumns ? kMaxColumns : static_cast<int>(columns);
}

void ClampToLargestSymbol(int& columns, int& rows)
{
    columns = columns < 22 ? 16 : 29;
    rows = columns == 16 ? 58 : 32;
}

}  // namespace

// Columns and rows for the data and error correction; returns the code words of the symbol.
int Pdf417Encoder::ChooseSize()
{
    codeColumns = std::clamp(codeColumns, 1, kMaxColumns);
    codeRows = std::clamp(codeRows, kMinRows, kMaxRows);
    const int needed = codeWordCount + (2 << errorLevel);
    bool columnDriven = !(options & kFixedRows);
    if (options & kFixedRectangle) {
        const int total = codeColumns * codeRows;
        if (total > kMaxCodewords) {
            ClampToLargestSymbol(codeColumns, codeRows);
            return kMaxCodewords;
        }
        if (total >= needed) return total;
    } else if (!(options & (kFixedColumns | kFixedRows))) {
        codeColumns = ColumnsForAspect(aspectRatio, rowHeight, needed);
        columnDriven = true;
    }
    if (columnDriven) {
        codeRows = std::max(kMinRows, (needed - 1) / codeColumns + 1);
        if (codeRows > kMaxRows) {
            codeRows = kMaxRows;
            codeColumns = (needed - 1) / kMaxRows + 1;
        }
    } else {
        codeColumns = (needed - 1) / codeRows + 1;
        if (codeColumns > kMaxColumns) {
            codeColumns = kMaxColumns;
            codeRows = (needed - 1) / kMaxColumns + 1;
        }
    }
    return codeRows * codeColumns;
}

// The error correction grows to fill the symbol; pad code words fill the rest of the data.
void Pdf417Encoder::Finish(int total)
{
    if (total > kMaxCodewords) {
        ClampToLargestSymbol(codeColumns, codeRows);
        total = kMaxCodewords;
    }
    errorLevel = LargestLevel(total - codeWordCount);
    const int ecCount = 2 << errorLevel;
    std::fill(codeWords.begin() + codeWordCount, codeWords.begin() + (total - ecCount), kPad);
    codeWordCount = total - ecCount;
    codeWords[0] = codeWordCount;
    Pdf417ErrorCorrection(codeWords.data(), codeWordCount, errorLevel, codeWords.data() + codeWordCount);
    codeWordCount = total;
}

// Start, left indicator, data, right indicator and stop in every row, cluster r mod 3.
void Pdf417Encoder::PaintRows()
{
    bitColumns = 17 * codeColumns + 69;
    const int stride = bytesPerRow();
    bitMatrix.assign(static_cast<size_t>(codeRows) * stride, 0);
    const int rowsPart = (codeRows - 1) / 3;
    const int levelPart = 3 * errorLevel + (codeRows - 1) % 3;
    const int columnsPart = codeColumns - 1;
    for (int r = 0; r < codeRows; ++r) {
        uint8_t* row = &bitMatrix[static_cast<size_t>(r) * stride];
        int bit = 0;
        auto put = [&](uint32_t pattern, int count) {
            for (int i = count - 1; i >= 0; --i, ++bit)
                if ((pattern >> i) & 1) row[bit >> 3] |= static_cast<uint8_t>(0x80 >> (bit & 7));
        };
        const int cluster = r % 3;
        const int k = 30 * (r / 3);
        const int left = k + (cluster == 0 ? rowsPart : cluster == 1 ? levelPart : columnsPart);
        const int right = k + (cluster == 0 ? columnsPart : cluster == 1 ? rowsPart : levelPart);
        const uint32_t* patterns = kPdf417Patterns[cluster];
        put(kStartPattern, 17);
        put(patterns[left], 17);
        for (int c = 0; c < codeColumns; ++c) put(patterns[codeWords[r * codeColumns + c]], 17);
        put(patterns[right], 17);
        put(kStopPattern, 18);
    }
    if (options & kInverted)
        for (uint8_t& byte : bitMatrix) byte = static_cast<uint8_t>(~byte);
}

BitMatrix Pdf417Encoder::modules() const
{
    if (bitMatrix.empty()) return {};
    BitMatrix result(bitColumns, codeRows);
    const int stride = bytesPerRow();
    const bool inverted = (options & kInverted) != 0;
    for (int r = 0; r < codeRows; ++r) {
        for (int c = 0; c < bitColumns; ++c) {
            const bool set = (bitMatrix[static_cast<size_t>(r) * stride + c / 8] >> (7 - c % 8)) & 1;
            result.set(c, r, set != inverted);
        }
    }
    return result;
}

}  // namespace morvak
