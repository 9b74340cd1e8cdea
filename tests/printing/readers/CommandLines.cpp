/*
 * Holds the reading position at_ over the stream, together with the current command's line_,
 * fields_ and binary data_. A reader calls AtCommand, then TakeLine or TakeGraphic, then the check
 * and drawing helpers on what was taken. A malformed graphic moves at_ to the end, so the next
 * AtCommand returns false and reading stops.
 */
#include "tests/printing/readers/CommandLines.h"

#include <algorithm>

#include "tests/printing/readers/CommaFields.h"
#include "tests/printing/readers/TurnedField.h"

namespace printout {

bool CommandLines::AtCommand()
{
    while (at_ < stream_.size() && (stream_[at_] == '\r' || stream_[at_] == '\n')) ++at_;
    return at_ < stream_.size();
}

void CommandLines::TakeLine(size_t parametersAt, Escape escape)
{
    const size_t end = stream_.find('\n', at_);
    std::string_view line = stream_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_);
    // at_ moves past the LF; a last line without one ends the stream.
    at_ = end == std::string_view::npos ? stream_.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line_ = std::string(line);
    fields_.clear();
    // A line no longer than parametersAt has no parameters, and fields_ stays empty.
    if (parametersAt < line.size()) fields_ = CommaFields(line.substr(parametersAt), escape);
}

bool CommandLines::TakeGraphic(size_t parametersAt, int numbers)
{
    // The numbers are read straight from the stream, not from a line, because binary data follows
    // the last comma.
    size_t p = at_ + parametersAt;
    fields_.clear();
    for (int i = 0; i < numbers; ++i) {
        const size_t comma = stream_.find(',', p);
        if (comma == std::string_view::npos)
            return Malformed(std::string(stream_.substr(at_, 16)) + ": numbers missing");
        fields_.emplace_back(stream_.substr(p, comma - p));
        p = comma + 1;
    }
    line_ = std::string(stream_.substr(at_, p - at_));
    // Fields 2 and 3 are read here, so numbers must be at least 4.
    const std::optional<int> bytes = Integer(fields_[2]), rows = Integer(fields_[3]);
    if (!bytes || !rows || *bytes <= 0 || *rows <= 0) return Malformed(line_ + ": bad width or height");
    // For example, 3 bytes per row and 2 rows need 6 data bytes after the last number's comma.
    const size_t count = static_cast<size_t>(*bytes) * static_cast<size_t>(*rows);
    if (count > stream_.size() - p) return Malformed(line_ + ": fewer data bytes than width × rows");
    data_ = stream_.substr(p, count);
    p += count;
    // A missing line end is reported, but reading goes on from just after the data.
    if (stream_.substr(p, 2) == "\r\n")
        p += 2;
    else if (stream_.substr(p, 1) == "\n")
        p += 1;
    else
        out_.Problem(line_ + ": no line end after the data");
    at_ = p;
    return true;
}

bool CommandLines::Malformed(const std::string& what)
{
    out_.Problem(what);
    // Moving at_ to the end makes AtCommand false, so the rest of the stream is not read.
    at_ = stream_.size();
    return false;
}

bool CommandLines::Numbers(size_t from, size_t count, std::vector<int>& values)
{
    values.clear();
    for (size_t i = from; i < from + count; ++i) {
        const std::optional<int> value = i < fields_.size() ? Integer(fields_[i]) : std::nullopt;
        if (!value) {
            // Parameters are counted from 1 in the message, and a missing field is reported the
            // same way as a non-number.
            out_.Problem(line_ + ": parameter " + std::to_string(i + 1) + " is not a whole number");
            return false;
        }
        values.push_back(*value);
    }
    return true;
}

bool CommandLines::FieldCount(size_t least, size_t most)
{
    if (fields_.size() >= least && fields_.size() <= most) return true;
    out_.Problem(line_ + ": " + std::to_string(fields_.size()) + " parameters");
    return false;
}

void CommandLines::Placed(const Rect& box, int x, int y)
{
    if (x < 0 || y < 0)
        out_.Problem(line_ + ": negative position");
    else
        CheckOnLabel(out_, box, line_);
}

void CommandLines::Frame(const Rect& outer, int thickness)
{
    // The thickness is capped at the outer width and height, so a frame thicker than half the box
    // fills it. The four fills overlap at the corners.
    const int t = std::min({thickness, outer.Width(), outer.Height()});
    out_.Fill({outer.left, outer.top, outer.right, outer.top + t});
    out_.Fill({outer.left, outer.bottom - t, outer.right, outer.bottom});
    out_.Fill({outer.left, outer.top, outer.left + t, outer.bottom});
    out_.Fill({outer.right - t, outer.top, outer.right, outer.bottom});
}

void CommandLines::Whiten(const Rect& r)
{
    const Rect on = r.Intersected({0, 0, out_.width, out_.height});
    for (int y = on.top; y < on.bottom; ++y)
        std::fill(out_.label.scanLine(y) + on.left, out_.label.scanLine(y) + on.right, uchar{255});
}

void CommandLines::StampRows(Point at, int bytes, int rows, RowMode mode, int x, int y)
{
    Rect ink;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < bytes * 8; ++column) {
            // data_ must hold bytes × rows bytes. Row r, column c reads byte r × bytes + c / 8 at
            // bit 7 − c % 8, so the byte 0x7F prints only its leftmost dot.
            const auto byte = static_cast<unsigned char>(data_[static_cast<size_t>(row * bytes + column / 8)]);
            const int dx = at.x + column, dy = at.y + row;
            // Or leaves the dots under 1 bits as they were, Overwrite whitens them, and Xor passes
            // true to Dot for the printed bits.
            if (((byte >> (7 - column % 8)) & 1) == 0) {
                out_.Dot(dx, dy, mode == RowMode::Xor);
                ink = ink.IsEmpty() ? Rect{dx, dy, dx + 1, dy + 1}
                                    : Rect{std::min(ink.left, dx), std::min(ink.top, dy), std::max(ink.right, dx + 1),
                                           std::max(ink.bottom, dy + 1)};
            } else if (mode == RowMode::Overwrite) {
                Whiten({dx, dy, dx + 1, dy + 1});
            }
        }
    // Only printed dots extend ink, so white padding past the label's edge raises no problem.
    Placed(ink, x, y);
}

std::map<char, int> CommandLines::LetterOptions(size_t first, std::string_view takesTwoMore)
{
    std::map<char, int> options;
    // The last field is the content, so the loop stops before it.
    for (size_t i = first; i + 1 < fields_.size(); ++i) {
        const std::string& f = fields_[i];
        const std::optional<int> value = f.size() > 1 ? Integer(std::string_view(f).substr(1)) : std::nullopt;
        if (!value) {
            out_.Problem(line_ + ": option " + f + " not read");
            continue;
        }
        // A repeated letter keeps its last value.
        options[f[0]] = *value;
        // The two fields after such a letter are skipped unread.
        if (takesTwoMore.find(f[0]) != std::string_view::npos) i += 2;
    }
    return options;
}

}  // namespace printout
