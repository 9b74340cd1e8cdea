#pragma once
// A serial number as the label file gives it: one line of text in one font with an optional
// background; the box is as wide as the measured text and as high as the font's line height.
// It has no data source; its definition is only carried from the file back to the file.

#include <QString>
#include <cstdint>
#include <string>

#include "model/design/DElement.h"
#include "model/design/ElementText.h"
#include "model/design/LayoutCache.h"
#include "model/file/SerialNumberRecord.h"
#include "platform/LOGFONTW.h"
#include "platform/TextLayout.h"

namespace morvak {

class DVariable : public DElement {
public:
    explicit DVariable(DPaper& paper);
    DVariable(const DVariable&) = default;  // keeps the id
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DVariable>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DVariable&, const DVariable&) = default;

    // Takes the record's fields; the box as stored, without measuring.
    void FromRecord(const SerialNumberRecord& record);
    SerialNumberRecord ToRecord() const;

    QString GetDisplayName() const override;
    Rect GetBounds() const override;
    // Takes the position and the height (at least 200) as the font's line height, then measures
    // the width; the rectangle's width is not used, and an unchanged height changes no size.
    void SetBounds(const Rect& bounds) override;
    // Background as wide as the text and as high as the box, the text, then the highlight frame.
    void Draw(QPainter& graphics, bool selected, bool hovered, float scale) const override;

    // width = the measured width of text ("i" when empty), at least 1; height = the line height.
    void MeasureText();

    bool inverse = false;
    uint8_t secondFlag = 0;  // kept as stored
    int32_t width = 2000;
    int32_t height = 2000;
    int32_t textColor = 0;
    int32_t backColor = -1;  // negative = none
    LOGFONTW font = DefaultTextFont();
    QString text;
    std::string definition;  // bytes as stored

private:
    LayoutCache<TextDrawKey, TextLayout> drawn_;  // the text as last drawn
};

}  // namespace morvak
