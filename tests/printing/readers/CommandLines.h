#pragma once
// What the readers of line-based label languages share: the stream taken one command line at a time
// (a graphic command with its binary rows by their count), its comma-separated parameters, and the
// checks every command makes on them. A reader derives from it and reads into out_.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/printing/readers/Printout.h"

namespace printout {

class CommandLines {
protected:
    using Escape = size_t (*)(std::string_view, size_t);

    explicit CommandLines(std::string_view stream) : stream_(stream) {}

    // Skips line ends; false at the end of the stream.
    bool AtCommand();
    // The stream from the current command on.
    std::string_view Rest() const { return stream_.substr(at_); }
    // Takes the command line: line_ without its line end, fields_ from parametersAt on.
    void TakeLine(size_t parametersAt, Escape escape);
    // Takes a graphic command: numbers comma-ended fields from parametersAt, then fields 2 × 3 bytes
    // (bytes per row × rows) into data_, then the line end. False, and the rest of the stream left
    // unread, when the numbers or the bytes are missing.
    bool TakeGraphic(size_t parametersAt, int numbers);

    // fields_[from] to fields_[from + count - 1] as whole numbers; a problem and false otherwise.
    bool Numbers(size_t from, size_t count, std::vector<int>& values);
    // A problem and false unless the command has least to most parameters.
    bool FieldCount(size_t least, size_t most);
    // A problem for a negative (x, y) or, else, for box reaching off the label.
    void Placed(const Rect& box, int x, int y);
    // The lines of a frame between outer's edges, thickness dots thick inwards.
    void Frame(const Rect& outer, int thickness);
    // The white dots of a rectangle, clipped to the label.
    void Whiten(const Rect& r);

    // How a graphic's rows meet what lies under them.
    enum class RowMode { Or, Overwrite, Xor };
    // data_ as rows of bytes per row at at: the leftmost dot in the high bit, a 0 bit printed. A
    // problem for a negative (x, y) or, else, for printed dots off the label (white padding bits
    // past its edge print nothing there).
    void StampRows(Point at, int bytes, int rows, RowMode mode, int x, int y);

    // Options written as a letter and a whole number ("E4"), from fields_[first] up to the content
    // (the last field); a letter in takesTwoMore also takes the two fields after it. A problem for
    // any other field.
    std::map<char, int> LetterOptions(size_t first, std::string_view takesTwoMore = {});

    Printout out_;
    std::string line_;
    std::vector<std::string> fields_;
    std::string_view data_;

private:
    bool Malformed(const std::string& what);

    std::string_view stream_;
    size_t at_ = 0;
};

}  // namespace printout
