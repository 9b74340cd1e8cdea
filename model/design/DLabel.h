#pragma once
// A text on the label: the shown text laid out in a box, in one font, with alignment, optional
// background, inversion and auto-size. The two kinds, single-line and multi-line, differ in how
// they lay out, resize and draw. Lengths are 0.01 mm; the font's lfHeight is the line height.
//
// The element keeps the text as entered (rawContent, stored in the label file) and the text
// shown (content): the entered text, or the result of `format` applied to a sample record.

#include <json/value.h>

#include <QString>
#include <cstdint>
#include <memory>

#include "model/design/DElement.h"
#include "model/design/ElementText.h"
#include "model/design/LayoutCache.h"
#include "model/file/TextRecord.h"
#include "platform/LOGFONTW.h"

namespace morvak {

class DLabel : public DElement {
public:
    friend bool operator==(const DLabel&, const DLabel&) = default;
    // A new text of the record's kind with the record's fields (version 6 or 7). A bound version-7
    // text shows its format applied to namedValues; the text is then laid out without fitting.
    static std::unique_ptr<DLabel> FromRecord(DPaper& paper, const TextRecord& record, int version,
                                              const Json::Value& namedValues = Json::Value());
    TextRecord ToRecord() const;

    // Lays out content and sets the text rectangle; fit lets the box follow the text.
    virtual void LayoutText(bool fit) = 0;
    virtual bool IsSingleLine() const = 0;
    // The property window's height (0.01 mm, at least 200); false when nothing changes.
    virtual bool SetTextHeight(int32_t height) = 0;

    // False when text equals content; else shows it and lays out (fitting with autoSize).
    bool SetText(const QString& text);
    // False when all 92 bytes equal the current font; else takes it and lays out (fitting with autoSize).
    bool SetFont(const LOGFONTW& newFont);
    // The text shown for a sample record: the format applied to it, or rawContent without a format.
    QString ShownText(const Json::Value& sample) const;

    bool HasDataSource() const override;
    QString GetDisplayName() const override;
    Rect GetBounds() const override;
    // Inside the laid-out text with autoSize, else inside the box; edges included.
    bool ContainsPoint(Point point, float scale) const override;
    // The box turned by angle about its top-left corner: background, text, then the highlight frame
    // (around the measured text for an auto-sized multi-line text). The text is laid out again only
    // when it, its font, style, device box or the scale changed since the last draw.
    void Draw(QPainter& graphics, bool selected, bool hovered, float scale) const override;
    // How the text sits in its box.
    TextBlockStyle BlockStyle() const;

    bool invert = false;
    bool autoSize = false;
    bool boxBackground = false;  // the background fills the box, not only the text
    bool autoSerial = false;
    bool shrinkToFit = false;
    bool previewEditable = false;
    uint8_t formatType = 0;  // FormatType of `format`
    bool keyword = false;
    uint8_t editType = 0;  // 0 plain text, 1 list, 2 date
    int32_t width = 0;
    int32_t height = 0;
    int32_t hAlign = 0;  // 0 left, 1 centre, 2 right
    int32_t vAlign = 0;  // 0 top, 1 centre, 2 bottom (multi-line)
    int32_t foreColor = 0;
    int32_t backColor = -1;   // negative = none
    int32_t lineSpacing = 0;  // per cent of the line distance (multi-line); 0 and 100 = normal
    LOGFONTW font = DefaultTextFont();
    int32_t textWidth = 0;  // the laid-out text, placed at (textOffsetX, textOffsetY) in the box
    int32_t textHeight = 0;
    int32_t textOffsetX = 0;
    int32_t textOffsetY = 0;
    QString dataSource;
    QString format;
    QString content;
    QString rawContent;
    QString serialFactorId;
    QString serialFactorName;
    QString editOptions;

protected:
    // The least height of a text box, in design units.
    static constexpr int32_t kMinTextHeight = 200;
    // A measured length in whole units, at least 1.
    static int32_t MeasuredLength(float length);

    DLabel(DPaper& paper, ElementType type);
    DLabel(const DLabel&) = default;

    // The font for layout (one unit is 0.01 mm).
    GdiFont LayoutFont() const;

private:
    void CopyFromRecord(const TextRecord& record, int version, const Json::Value& namedValues);

    LayoutCache<TextDrawKey, TextBlock> drawn_;  // the text as last drawn
};

}  // namespace morvak
