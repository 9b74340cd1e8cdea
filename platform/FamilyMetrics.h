#pragma once
// Design metrics of a font family in one style, as the Windows font family reports them.

#include <QString>
#include <optional>

struct FamilyMetrics {
    int emHeight = 0;     // units per em (head table)
    int cellAscent = 0;   // OS/2 usWinAscent
    int cellDescent = 0;  // OS/2 usWinDescent
    int lineSpacing = 0;  // cell ascent + descent + external leading

    // Metrics of an installed family in a FontStyle; nullopt when no font of that family exists.
    // External leading = max(0, hhea lineGap - ((winAscent + winDescent) - (hhea ascender - descender))):
    // Liberation Sans gives 2048 and 1854 + 434 + 67 = 2355. Results are cached for the process.
    static std::optional<FamilyMetrics> Of(const QString& family, int style);

    friend bool operator==(const FamilyMetrics&, const FamilyMetrics&) = default;
};
