#pragma once
// The pixels a set of device-pixel rectangles covers under a fill rule, as bands: row ranges over
// which the covered columns stay the same.

#include <Qt>
#include <functional>
#include <span>

// [left, right) × [top, bottom) in device pixels; winding is +1 or -1 by the way the rectangle runs.
struct DeviceRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int winding = 1;
};

// Covered columns [left, right) of a band.
struct PixelSpan {
    int left = 0, right = 0;
};

using BandFn = std::function<void(int top, int bottom, std::span<const PixelSpan> spans)>;

// Calls band for each range of rows from the top down, with its covered spans sorted and apart
// (touching spans joined): a pixel is covered when the rectangles over it count odd under the
// odd-even rule, or their windings do not sum to zero under the winding rule. Rectangles given
// row by row from the left cost linear time.
void ForEachRectBand(std::span<const DeviceRect> rects, Qt::FillRule rule, const BandFn& band);
