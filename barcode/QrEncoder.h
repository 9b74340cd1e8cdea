#pragma once
// QR Code model 2 encoder: a byte string to the module matrix of versions 1 to 40, levels L, M, Q, H.

#include "barcode/BitMatrix.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvak {

class QrEncoder {
public:
    static constexpr int kMaxSize = 177;
    static constexpr int kMaxDataCodewords = 2956;
    static constexpr int kMaxCodewords = 3706;

    // level 0..3 (L, M, Q, H); version 0 = smallest that holds the data, 1..40 = that version;
    // autoExtent grows a requested version that is too small; mask -1 = by penalty, 0..7 = that one;
    // source holds `length` bytes, NUL included. False, with no result, for an empty source, data
    // that no version up to 40 holds at the level, or a requested version too small without autoExtent.
    bool EncodeData(int level, int version, bool autoExtent, int mask, const char* source, size_t length);
    // The same for a NUL-terminated source (the bytes before its first NUL).
    bool EncodeData(int level, int version, bool autoExtent, int mask, const char* source);
    // Whether EncodeData would succeed, without building the symbol (no result either way).
    bool Fits(int level, int version, bool autoExtent, int mask, const char* source, size_t length);

    int version() const { return version_; }
    int mask() const { return mask_; }
    int symbolSize() const { return size_; }
    // Dark module at column x, row y of the last successful encoding.
    bool module(int x, int y) const { return cells_[Index(x, y)] != 0; }
    BitMatrix matrix() const;

    // No kanji mode: callers pass UTF-8, whose byte pairs read back as Shift JIS would change the text.
    enum Mode : uint8_t { kNumeric, kAlphanumeric, kByte };
    struct Segment {
        Mode mode;
        int length;  // input bytes
        bool operator==(const Segment&) const = default;
    };
    // The mode segments of the last encoding's stream.
    const std::vector<Segment>& segments() const { return segments_; }

private:

    static int Index(int x, int y) { return y * kMaxSize + x; }

    // Checks the arguments and chooses the version of the data's stream; false when EncodeData fails.
    bool Prepare(int level, int version, bool autoExtent, int mask, const char* source, size_t length);
    int ChooseVersion(int requested, bool autoExtent);
    void CutSegments(int group);
    void Classify();
    void JoinNumericAlphanumeric(int group);
    void JoinBytes(int group);
    static int Bits(Mode mode, int length, int group);
    int Bits(const Segment& segment, int group) const { return Bits(segment.mode, segment.length, group); }
    void Absorb(int into, int from);
    void WriteStream(int group);
    bool WriteSegmentData(Mode mode, const uint8_t* p, int n);
    bool PutBits(uint32_t value, int count);
    void PadData();
    void AddErrorCorrection();
    void PlaceFunctionPatterns();
    void PlaceFinder(int left, int top);
    void PlaceAlignment(int cx, int cy);
    void PlaceVersionInformation();
    void PlaceFormatInformation(int mask);
    void SetFunction(int x, int y, bool dark);
    void PlaceCodewords();
    template <int Mask>
    void ApplyMaskPattern();
    void ApplyMask(int mask);
    void ChooseAndApplyMask();
    int Penalty() const;
    void Finish();

    int level_ = 0;
    int version_ = 0;
    int mask_ = -1;
    int size_ = 0;
    const char* source_ = nullptr;
    int length_ = 0;
    // Cells while building: 0x20 function, 0x10 dark function, 0x02 data bit, 0x01 masked data bit.
    std::array<uint8_t, kMaxSize * kMaxSize> cells_{};
    int bitCount_ = 0;  // -1 after an overflow
    std::array<uint8_t, kMaxDataCodewords> data_{};
    std::vector<Segment> segments_;  // at most one per input byte
    int codewordCount_ = 0;
    std::array<uint8_t, kMaxCodewords> codewords_{};
};

}  // namespace morvak
