/*
 * Keeps the colour in color_ and redraws the face through UpdateFace after every change. Menu
 * choices and the colour dialog go through Pick, which emits colorChanged only when the colour
 * differs. SetColor stores a colour without emitting anything.
 */
#include "ui/ColorButton.h"

#include <QAction>
#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "platform/ColorRef.h"

namespace morvak {

namespace {

constexpr int kSwatchWidth = 36;
constexpr int kSwatchHeight = 14;

QIcon Swatch(int32_t colorRef)
{
    QPixmap pixmap(kSwatchWidth, kSwatchHeight);
    pixmap.fill(OpaqueColor(colorRef));
    QPainter painter(&pixmap);
    painter.setPen(QColor(128, 128, 128));
    // The frame is drawn at width - 1 and height - 1, so all four edges fall inside the pixmap.
    painter.drawRect(0, 0, kSwatchWidth - 1, kSwatchHeight - 1);
    return QIcon(pixmap);
}

}  // namespace

ColorButton::ColorButton(QWidget* parent) : QToolButton(parent), menu_(new QMenu(this))
{
    other_ = menu_->addAction(QStringLiteral("其他..."));
    other_->setObjectName(QStringLiteral("other"));
    connect(other_, &QAction::triggered, this, &ColorButton::ChooseOther);
    setMenu(menu_);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(kSwatchWidth, kSwatchHeight));
    setMinimumWidth(kSwatchWidth + 32);
    UpdateFace();
}

void ColorButton::SetAutomatic(const QString& text, int32_t colorRef)
{
    automaticColor_ = colorRef;
    // The entry is made only once and placed before "其他..." with a separator; later calls only
    // rename it and change its colour.
    if (!automatic_) {
        automatic_ = new QAction(text, this);
        automatic_->setObjectName(QStringLiteral("automatic"));
        menu_->insertAction(other_, automatic_);
        menu_->insertSeparator(other_);
        connect(automatic_, &QAction::triggered, this, [this] { Pick(automaticColor_); });
    }
    automatic_->setText(text);
    UpdateFace();
}

void ColorButton::SetColor(int32_t colorRef)
{
    color_ = colorRef;
    UpdateFace();
}

void ColorButton::ChooseOther()
{
    // A negative colour has no QColor, so the dialog opens on black.
    QColorDialog dialog(color_ >= 0 ? OpaqueColor(color_) : QColor(Qt::black), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(QStringLiteral("颜色"));
    if (dialog.exec() != QDialog::Accepted) return;
    Pick(ColorRefOf(dialog.currentColor()));
}

void ColorButton::Pick(int32_t colorRef)
{
    const bool changed = colorRef != color_;
    SetColor(colorRef);
    if (changed) emit colorChanged(colorRef);
}

void ColorButton::UpdateFace()
{
    if (color_ >= 0) {
        setIcon(Swatch(color_));
        setText(QString());
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        setIcon(QIcon());
        // A negative colour shows the automatic text only when it equals the automatic value. For
        // example, after SetAutomatic("无", -1), colour -1 shows "无" and colour -2 shows an empty
        // face.
        setText(automatic_ && automaticColor_ == color_ ? automatic_->text() : QString());
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
}

}  // namespace morvak
