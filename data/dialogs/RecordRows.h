#pragma once
// Rows of text records kept compactly: each row's number, and the UTF-8 bytes of every cell in one
// arena addressed by offset and length. A cell never set reads as empty.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvak {

class RecordRows {
public:
    explicit RecordRows(int fieldCount = 0) : fieldCount_(fieldCount) {}

    int RowCount() const { return static_cast<int>(numbers_.size()); }
    int FieldCount() const { return fieldCount_; }

    // Makes room for rows in all and textBytes of cell text in all, so that filling them does not
    // move what is held.
    void Reserve(int rows, size_t textBytes);
    size_t TextBytes() const { return arena_.size(); }
    // Appends a row of empty cells numbered one more than the rows before it; gives its index.
    int AppendRow();
    // Moves the rows of other to the end, each numbered as AppendRow would.
    void Append(RecordRows&& other);
    // Widens every row by count empty cells.
    void AddFields(int count);
    void RemoveRow(int row);
    void Clear();

    int Number(int row) const { return numbers_[static_cast<size_t>(row)]; }
    void SetNumber(int row, int number) { numbers_[static_cast<size_t>(row)] = number; }
    std::string_view Cell(int row, int field) const;
    void SetCell(int row, int field, std::string_view utf8);

private:
    struct Span {
        uint64_t offset = 0;
        uint64_t length = 0;
    };

    size_t CellIndex(int row, int field) const
    {
        return static_cast<size_t>(row) * static_cast<size_t>(fieldCount_) + static_cast<size_t>(field);
    }

    int fieldCount_;
    std::vector<int> numbers_;
    std::vector<Span> cells_;  // row after row, FieldCount() each
    std::string arena_;
};

}  // namespace morvak
