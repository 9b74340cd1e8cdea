/*
 * Draws its text on one line in labelFont and textColor, repainting only when the text changes.
 */
#include "ui/UILabel.h"

#include "platform/ColorRef.h"
#include "platform/LogFont.h"

namespace morvak {

UILabel::UILabel(UIBaseManager* manager) : UIControl(manager)
{
    labelFont.lfHeight = 13;
    SetFaceName(labelFont, QStringLiteral("宋体"));
}

void UILabel::SetText(const QString& text)
{
    if (text == text_) return;
    text_ = text;
    Invalidate();
}

void UILabel::DrawContent(QPainter& dc, const Rect& rect)
{
    if (text_.isEmpty()) return;
    int flags = Qt::TextSingleLine;
    // Right wins over centre and bottom over vertical centre, so alignment 0x6 gives AlignRight.
    flags |= (alignment & kAlignRight) ? Qt::AlignRight : (alignment & kAlignCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= (alignment & kAlignBottom)    ? Qt::AlignBottom
             : (alignment & kAlignVCenter) ? Qt::AlignVCenter
                                           : Qt::AlignTop;
    // Saved and restored so the font and pen do not carry over to what is drawn afterwards.
    dc.save();
    dc.setFont(LogFontToQFont(labelFont));
    dc.setPen(OpaqueColor(static_cast<int32_t>(textColor)));
    dc.drawText(ToQRect(Deflated(rect, padding)), flags, text_);
    dc.restore();
}

}  // namespace morvak
