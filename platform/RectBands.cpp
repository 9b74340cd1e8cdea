#include "platform/RectBands.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

bool LeftFirst(const DeviceRect& a, const DeviceRect& b)
{
    return a.left < b.left;
}

void AddSpan(std::vector<PixelSpan>& spans, int left, int right)
{
    if (!spans.empty() && spans.back().right == left)
        spans.back().right = right;
    else
        spans.push_back({left, right});
}

// The spans rectangles that overlap cover: the count (odd-even) or the winding at each edge.
void OverlappingSpans(const std::vector<DeviceRect>& active, Qt::FillRule rule, std::vector<PixelSpan>& spans)
{
    std::vector<std::pair<int, int>> edges;  // x and the change there
    edges.reserve(2 * active.size());
    for (const DeviceRect& r : active) {
        const int step = rule == Qt::OddEvenFill ? 1 : r.winding;
        edges.emplace_back(r.left, step);
        edges.emplace_back(r.right, -step);
    }
    std::sort(edges.begin(), edges.end());
    int count = 0, start = 0;
    bool inside = false;
    for (size_t i = 0; i < edges.size();) {
        const int x = edges[i].first;
        for (; i < edges.size() && edges[i].first == x; ++i) count += edges[i].second;
        const bool now = rule == Qt::OddEvenFill ? (count & 1) != 0 : count != 0;
        if (now && !inside) start = x;
        if (!now && inside) AddSpan(spans, start, x);
        inside = now;
    }
}

// The spans of the active rectangles, sorted by left.
void CoveredSpans(const std::vector<DeviceRect>& active, Qt::FillRule rule, std::vector<PixelSpan>& spans)
{
    spans.clear();
    int reach = INT_MIN;
    for (const DeviceRect& r : active) {
        if (r.left < reach) {
            spans.clear();
            OverlappingSpans(active, rule, spans);
            return;
        }
        reach = r.right;
        AddSpan(spans, r.left, r.right);
    }
}

// Rectangles bucketed by their top row, in the order given.
class RowBuckets {
public:
    explicit RowBuckets(std::span<const DeviceRect> rects)
    {
        for (const DeviceRect& r : rects) {
            if (r.left >= r.right || r.top >= r.bottom) continue;
            top_ = std::min(top_, r.top);
            bottom_ = std::max(bottom_, r.bottom);
        }
        if (top_ >= bottom_) return;
        const size_t rows = static_cast<size_t>(bottom_ - top_);
        offsets_.assign(rows + 1, 0);
        for (const DeviceRect& r : rects)
            if (r.left < r.right && r.top < r.bottom) ++offsets_[static_cast<size_t>(r.top - top_) + 1];
        for (size_t i = 0; i < rows; ++i) offsets_[i + 1] += offsets_[i];
        sorted_.resize(offsets_.back());
        std::vector<size_t> fill(offsets_.begin(), offsets_.end() - 1);
        for (const DeviceRect& r : rects)
            if (r.left < r.right && r.top < r.bottom) sorted_[fill[static_cast<size_t>(r.top - top_)]++] = r;
        nextStart_.assign(rows + 1, bottom_);
        for (size_t i = rows; i-- > 0;)
            nextStart_[i] = offsets_[i + 1] > offsets_[i] ? top_ + static_cast<int>(i) : nextStart_[i + 1];
    }

    int Top() const { return top_; }
    int Bottom() const { return bottom_; }
    std::span<const DeviceRect> StartingAt(int y) const
    {
        const size_t i = static_cast<size_t>(y - top_);
        return std::span<const DeviceRect>(sorted_).subspan(offsets_[i], offsets_[i + 1] - offsets_[i]);
    }
    // The first row at or after y where rectangles start; Bottom() when none does.
    int NextStart(int y) const { return nextStart_[static_cast<size_t>(y - top_)]; }

private:
    int top_ = INT_MAX, bottom_ = INT_MIN;
    std::vector<size_t> offsets_;
    std::vector<DeviceRect> sorted_;
    std::vector<int> nextStart_;
};

// Rectangles given from the left and apart, with few distinct tops and bottoms (bars of a few
// heights), banded straight from those rows. False, with nothing called, when they are not such.
bool FewHeights(std::span<const DeviceRect> rects, const BandFn& band)
{
    constexpr size_t kMaxRows = 8;
    std::vector<int> rows;  // tops and bottoms
    int reach = INT_MIN;
    for (const DeviceRect& r : rects) {
        if (r.left >= r.right || r.top >= r.bottom) continue;
        if (r.left < reach) return false;
        reach = r.right;
        for (const int y : {r.top, r.bottom})
            if (std::find(rows.begin(), rows.end(), y) == rows.end()) {
                if (rows.size() == kMaxRows) return false;
                rows.push_back(y);
            }
    }
    std::sort(rows.begin(), rows.end());
    std::vector<PixelSpan> spans;
    spans.reserve(rects.size());
    for (size_t k = 0; k + 1 < rows.size(); ++k) {
        spans.clear();
        for (const DeviceRect& r : rects)
            if (r.left < r.right && r.top <= rows[k] && r.bottom >= rows[k + 1]) AddSpan(spans, r.left, r.right);
        if (!spans.empty()) band(rows[k], rows[k + 1], spans);
    }
    return true;
}

}  // namespace

void ForEachRectBand(std::span<const DeviceRect> rects, Qt::FillRule rule, const BandFn& band)
{
    if (FewHeights(rects, band)) return;
    const RowBuckets buckets(rects);
    std::vector<DeviceRect> active, starting, merged;
    std::vector<PixelSpan> spans;
    for (int y = buckets.Top(); y < buckets.Bottom();) {
        std::erase_if(active, [y](const DeviceRect& r) { return r.bottom <= y; });
        const std::span<const DeviceRect> start = buckets.StartingAt(y);
        starting.assign(start.begin(), start.end());
        if (!std::is_sorted(starting.begin(), starting.end(), LeftFirst))
            std::stable_sort(starting.begin(), starting.end(), LeftFirst);
        merged.clear();
        std::merge(active.begin(), active.end(), starting.begin(), starting.end(), std::back_inserter(merged),
                   LeftFirst);
        active.swap(merged);
        if (active.empty()) {
            y = buckets.NextStart(y);
            continue;
        }
        int next = y + 1 < buckets.Bottom() ? buckets.NextStart(y + 1) : buckets.Bottom();
        for (const DeviceRect& r : active) next = std::min(next, r.bottom);
        CoveredSpans(active, rule, spans);
        if (!spans.empty()) band(y, next, spans);
        y = next;
    }
}
