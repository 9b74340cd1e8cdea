#pragma once
// The numberings of element kinds: the designer's in-memory type code and the record type that
// the label file stores. The writer maps the first to the second.

#include <cstddef>
#include <cstdint>

namespace morvak {

// Size of a fixed text field of a record: at most 49 bytes of UTF-8 and a NUL.
constexpr size_t kFixedTextSize = 50;

enum class ElementType : int32_t {
    Select = 0,  // rubber-band selection, never stored
    Line = 1,
    Image = 2,
    SingleLineText = 3,
    MultiLineText = 4,
    Ellipse = 5,
    Box = 6,
    Table = 7,
    Barcode2D = 8,
    Barcode = 9,
    Diamond = 10,
    Path = 11,
    WordArt = 12,
    SerialNumber = 13,
    Grid = 14,
    Triangle = 15,
};

enum class RecordType : int32_t {
    None = 0,  // no record (never stored)
    Line = 1,
    Ellipse = 2,
    Box = 3,
    Diamond = 4,
    Table = 5,
    Image = 6,
    Text = 7,
    Barcode = 8,
    Barcode2D = 9,
    Path = 10,
    WordArt = 11,
    SerialNumber = 12,
    Grid = 13,
    Triangle = 14,
};

// The record type that stores an element kind; RecordType::None for the selection and unknown codes.
constexpr RecordType RecordTypeFor(ElementType type)
{
    switch (type) {
    case ElementType::Line: return RecordType::Line;
    case ElementType::Image: return RecordType::Image;
    case ElementType::SingleLineText:
    case ElementType::MultiLineText: return RecordType::Text;
    case ElementType::Ellipse: return RecordType::Ellipse;
    case ElementType::Box: return RecordType::Box;
    case ElementType::Table: return RecordType::Table;
    case ElementType::Barcode2D: return RecordType::Barcode2D;
    case ElementType::Barcode: return RecordType::Barcode;
    case ElementType::Diamond: return RecordType::Diamond;
    case ElementType::Path: return RecordType::Path;
    case ElementType::WordArt: return RecordType::WordArt;
    case ElementType::SerialNumber: return RecordType::SerialNumber;
    case ElementType::Grid: return RecordType::Grid;
    case ElementType::Triangle: return RecordType::Triangle;
    default: return RecordType::None;
    }
}

// True for the fourteen record types a label file can hold; readers skip records of other types.
constexpr bool IsKnownRecordType(int32_t code)
{
    return code >= static_cast<int32_t>(RecordType::Line) && code <= static_cast<int32_t>(RecordType::Triangle);
}

}  // namespace morvak
