#pragma once
// Integer and float geometry with Windows semantics: a Rect's right and bottom are exclusive
// edges (width = right - left), unlike QRect's inclusive right().

#include <cstdint>
#include <string>

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
    std::string toString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
    std::string toString() const { return std::to_string(cx) + " x " + std::to_string(cy); }
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // Left and top edges inside, right and bottom outside.
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // The common part; an empty Rect {} when there is none.
    Rect Intersected(const Rect& o) const
    {
        const Rect r{left > o.left ? left : o.left, top > o.top ? top : o.top, right < o.right ? right : o.right,
                     bottom < o.bottom ? bottom : o.bottom};
        return r.IsEmpty() ? Rect{} : r;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
    std::string toString() const
    {
        // Appended piece by piece: g++ 12 at -O2 misreads a literal plus a temporary string.
        std::string text = "{";
        for (const int32_t edge : {left, top, right, bottom}) {
            if (text.size() > 1) text += ", ";
            text += std::to_string(edge);
        }
        text += "}";
        return text;
    }
};

struct PointF {
    float x = 0;
    float y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

// x, y, width, height, as GDI+ RectF.
struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const RectF&, const RectF&) = default;
};
