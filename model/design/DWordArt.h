#pragma once
// Word art: one line of text drawn as glyph outlines, shaped by one of eight effects inside its box
// and filled with one colour, or stroked with a pen of that colour. The shaping is WordArtLayout's,
// run at the drawing scale.

#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <vector>

#include "model/design/DElement.h"
#include "model/design/ElementText.h"
#include "model/design/LayoutCache.h"
#include "model/file/WordArtRecord.h"
#include "platform/LOGFONTW.h"

namespace morvak {

class DWordArt : public DElement {
public:
    explicit DWordArt(DPaper& paper);
    DWordArt(const DWordArt&) = default;  // keeps the id
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DWordArt>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DWordArt&, const DWordArt&) = default;

    // The effect's name; every code outside 1–7 is "自由拉伸", drawn as the stretched whole text.
    static QString EffectName(int32_t effect);
    int32_t GetEffect() const { return effect; }

    void FromRecord(const WordArtRecord& record);
    WordArtRecord ToRecord() const;

    QString GetDisplayName() const override;
    Rect GetBounds() const override;
    // Takes the rectangle as the box, without a minimum; the font keeps its size.
    void SetBounds(const Rect& bounds) override;
    // Nothing for an empty text; else the shaped text turned about the box's top-left corner,
    // then the highlight frame.
    void Draw(QPainter& graphics, bool selected, bool hovered, float scale) const override;

    bool outline = false;
    int32_t width = 2000;
    int32_t height = 2000;
    int32_t effect = 0;
    int32_t color = 0;  // COLORREF 0x00BBGGRR, fill and pen
    int32_t circleStep = 20;  // degrees between the glyphs of the circle
    int32_t outlineWidth = 10;  // pen width of outline, 0.01 mm
    LOGFONTW font;  // lfHeight is the line height in 0.01 mm
    QString text;

private:
    LayoutCache<TextDrawKey, std::vector<QPainterPath>> drawn_;  // the shaped text as last drawn
};

}  // namespace morvak
