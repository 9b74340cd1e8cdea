#pragma once
// One line of text in its own font and colour, aligned inside the control.

#include <QString>

#include "ui/UIControl.h"

namespace morvak {

class UILabel : public UIControl {
public:
    // Alignment bits; none means left and top. Right wins over centre, bottom over vertical centre.
    static constexpr int32_t kAlignRight = 0x2;
    static constexpr int32_t kAlignCenter = 0x4;
    static constexpr int32_t kAlignBottom = 0x10;
    static constexpr int32_t kAlignVCenter = 0x20;

    explicit UILabel(UIBaseManager* manager);

    // Repaints only when the text changes.
    void SetText(const QString& text);
    const QString& Text() const { return text_; }

    // The text inside rect less the padding, on one line.
    void DrawContent(QPainter& dc, const Rect& rect) override;

    int32_t alignment = 0;
    LOGFONTW labelFont;  // height 13, "宋体"
    uint32_t textColor = 0;

private:
    QString text_;
};

}  // namespace morvak
