/*
 * Draws the white title band at the top of dialogs, and lays a dialog out as that band above a
 * body with margins. The widget keeps its title and subtitle and repaints through the static
 * Paint, which draws into any painter, so the same picture can be produced without a widget. AddTo
 * gives the dialog its outer layout, so it must be called before any other layout is set on the
 * dialog.
 */
#include "ui/HeaderBand.h"

#include <QPainter>
#include <QVBoxLayout>

#include "platform/LogFont.h"

namespace morvak {

namespace {

constexpr int kFontHeight = 14;

QFont BandFont(int weight)
{
    LOGFONTW lf;
    lf.lfHeight = kFontHeight;
    lf.lfWeight = weight;
    SetFaceName(lf, QStringLiteral("Arial"));
    return LogFontToQFont(lf);
}

// Text drawn unclipped with its top-left corner at (x, y).
void DrawTextAt(QPainter& painter, int x, int y, const QFont& font, const QString& text)
{
    painter.setFont(font);
    // Measures the text's box from (x, y) so that drawing into it puts the text's top-left corner
    // there; TextDontClip lets glyphs spill past the measured box instead of being cut.
    const QRect bounds = painter.fontMetrics().boundingRect(QRect(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    painter.drawText(bounds, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

}  // namespace

HeaderBand::HeaderBand(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent), title_(title), subtitle_(subtitle)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QVBoxLayout* HeaderBand::AddTo(QWidget* dialog, const QString& title, const QString& subtitle)
{
    auto* outer = new QVBoxLayout(dialog);
    // Zero margins and spacing let the band reach the dialog's edges, while the body gets 11 px
    // margins of its own.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new HeaderBand(title, subtitle, dialog));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(11, 11, 11, 11);
    // Stretch 1 gives all extra height to the body, and the band keeps its fixed height.
    outer->addLayout(body, 1);
    return body;
}

void HeaderBand::Paint(QPainter& painter, int width, const QString& title, const QString& subtitle)
{
    painter.fillRect(QRect(0, 0, width, kHeight), Qt::white);
    painter.setPen(Qt::black);
    DrawTextAt(painter, 20, 10, BandFont(700), title);
    DrawTextAt(painter, 40, 30, BandFont(400), subtitle);
}

QSize HeaderBand::sizeHint() const
{
    // Keeps the width QWidget suggests but reports the fixed band height.
    return {QWidget::sizeHint().width(), kHeight};
}

void HeaderBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, width(), title_, subtitle_);
}

}  // namespace morvak
