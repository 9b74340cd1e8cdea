#pragma once
// Stored Windows colour values (0x00BBGGRR; negative means none) as Qt colours.

#include <QColor>
#include <cstdint>

// A stored colour 0x00BBGGRR at full opacity (ARGB 0xFFRRGGBB).
QColor OpaqueColor(int32_t colorRef);

// The stored form 0x00BBGGRR of a colour's red, green and blue; alpha is dropped.
int32_t ColorRefOf(const QColor& color);
