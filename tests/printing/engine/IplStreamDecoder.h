#pragma once
// An IPL stream read back: its control records (STX … ETX), and graphic records painted onto a
// page. Written from the byte format alone: 0x21, x, base line, then one code per column, each
// column's cells running up from the base line's row; numbers are 0x80 | n, or (n / 128) | 0x40
// followed by 0x80 | (n mod 128).

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace ipltest {

// The records between STX and ETX, in order; a failure when bytes lie outside records or a record
// is not closed.
inline std::vector<std::string> Records(const std::string& stream)
{
    std::vector<std::string> records;
    size_t at = 0;
    while (at < stream.size()) {
        if (stream[at] != '\x02') {
            ADD_FAILURE() << "byte outside a record at " << at;
            return records;
        }
        const size_t end = stream.find('\x03', at + 1);
        if (end == std::string::npos) {
            ADD_FAILURE() << "record at " << at << " is not closed";
            return records;
        }
        records.push_back(stream.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return records;
}

inline bool IsGraphic(const std::string& record)
{
    return !record.empty() && record[0] == '\x21';
}

// One graphic: its left column, base line (the row of each column's first cell), and the black
// cells of each column, bottom-up.
struct Graphic {
    int x = 0, base = 0;
    std::vector<std::vector<bool>> columns;

    int Height() const
    {
        size_t h = 0;
        for (const auto& column : columns) h = std::max(h, column.size());
        return static_cast<int>(h);
    }
    bool Black(int column, int cell) const
    {
        const auto& c = columns[static_cast<size_t>(column)];
        return cell < static_cast<int>(c.size()) && c[static_cast<size_t>(cell)];
    }
    // Painted black onto page (cells outside it are ignored).
    void PaintOn(QImage& page) const
    {
        for (size_t c = 0; c < columns.size(); ++c)
            for (size_t k = 0; k < columns[c].size(); ++k) {
                const int px = x + static_cast<int>(c), py = base - static_cast<int>(k);
                if (columns[c][k] && px >= 0 && py >= 0 && px < page.width() && py < page.height())
                    page.setPixel(px, py, qRgb(0, 0, 0));
            }
    }
};

class GraphicReader {
public:
    explicit GraphicReader(const std::string& record) : bytes_(record) {}

    // False, with a failure recorded, for anything the format does not allow.
    bool Read(Graphic& g)
    {
        if (!Take(0x21) || !Number(g.x) || !Number(g.base)) return Fail("header");
        std::vector<bool> previous;
        bool havePrevious = false;
        while (at_ < bytes_.size()) {
            const uint8_t code = Next();
            std::vector<bool> column;
            int a = 0, b = 0;
            switch (code) {
                case 0x24:
                    if (!havePrevious || !Number(a) || a < 1) return Fail("repeat");
                    for (int i = 0; i < a; ++i) g.columns.push_back(previous);
                    continue;
                case 0x22:
                    break;
                case 0x25:
                    if (!Number(a) || !Take(0x22)) return Fail("black run");
                    column.assign(static_cast<size_t>(a), true);
                    break;
                case 0x26:
                    if (!Number(a) || !Number(b) || !Take(0x22)) return Fail("gap and run");
                    column.assign(static_cast<size_t>(a), false);
                    column.resize(static_cast<size_t>(a + b), true);
                    break;
                case 0x27:
                    while (at_ < bytes_.size() && Peek() != 0x22) {
                        const uint8_t bits = Next();
                        if ((bits & 0x80) == 0) return Fail("bit byte");
                        for (int k = 0; k < 7; ++k) column.push_back((bits >> k) & 1);
                    }
                    if (!Take(0x22)) return Fail("bits end");
                    break;
                default:
                    return Fail("column code");
            }
            g.columns.push_back(column);
            previous = column;
            havePrevious = true;
        }
        return true;
    }

private:
    uint8_t Peek() const { return static_cast<uint8_t>(bytes_[at_]); }
    uint8_t Next() { return static_cast<uint8_t>(bytes_[at_++]); }
    bool Take(uint8_t byte)
    {
        if (at_ >= bytes_.size() || Peek() != byte) return false;
        ++at_;
        return true;
    }
    bool Number(int& n)
    {
        if (at_ >= bytes_.size()) return false;
        const uint8_t first = Next();
        if (first & 0x80) {
            n = first & 0x7F;
            return true;
        }
        if ((first & 0xC0) != 0x40 || at_ >= bytes_.size() || (Peek() & 0x80) == 0) return false;
        n = (first & 0x3F) * 128 + (Next() & 0x7F);
        return true;
    }
    bool Fail(const char* what)
    {
        ADD_FAILURE() << "graphic: bad " << what << " near byte " << at_;
        return false;
    }

    const std::string& bytes_;
    size_t at_ = 0;
};

inline std::vector<Graphic> Graphics(const std::string& stream)
{
    std::vector<Graphic> graphics;
    for (const std::string& record : Records(stream)) {
        if (!IsGraphic(record)) continue;
        Graphic g;
        if (GraphicReader(record).Read(g)) graphics.push_back(g);
    }
    return graphics;
}

// Every graphic of the stream painted on a white page of width × height.
inline QImage Page(const std::string& stream, int width, int height)
{
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (const Graphic& g : Graphics(stream)) g.PaintOn(page);
    return page;
}

}  // namespace ipltest
