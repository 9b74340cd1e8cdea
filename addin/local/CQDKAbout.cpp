#include "addin/local/CQDKAbout.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "ui/ControlId.h"
#include "ui/ResourceTable.h"

namespace morvak {

namespace {

// The picture's background, left out when it is drawn.
constexpr QRgb kPictureKey = qRgb(212, 208, 200);
// Height reserved at the top of the layout, because the picture is painted there rather than
// placed in a widget.
constexpr int kPictureHeight = 135;

// The product version the build gives the add-in library; the dialog's own text without one.
QString VersionText()
{
#ifdef QDK_PRO_VERSION_MAJOR
    // The fourth part of the version is always 0.
    return QStringLiteral("QDK设计器 %1.%2.%3.%4 版")
        .arg(QDK_PRO_VERSION_MAJOR)
        .arg(QDK_PRO_VERSION_MINOR)
        .arg(QDK_PRO_BUILD_NUMBER)
        .arg(0);
#else
    return QStringLiteral("QDK设计器 3.7.0 版");
#endif
}

QLabel* CentredLabel(const QString& text, int id, QWidget* parent)
{
    auto* label = WithControlId(new QLabel(text, parent), id);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

CQDKAbout::CQDKAbout(QWidget* parent)
    : QDialog(parent),
      version_(CentredLabel(VersionText(), kVersionId, this)),
      notice_(CentredLabel(QStringLiteral("版权所有 © 2009-%1").arg(QDate::currentDate().year()), kNoticeId, this))
{
    SetControlId(this, kDialogId);
    setWindowTitle(QStringLiteral("关于 QDK"));
    auto* ok = WithControlId(new QPushButton(QStringLiteral("确定"), this), 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CQDKAbout::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    // Keeps the labels below the painted picture; if the picture is taller than this, it overlaps
    // them.
    layout->addSpacing(kPictureHeight);
    layout->addWidget(version_);
    layout->addWidget(notice_);
    layout->addLayout(buttons);
    resize(376, 268);  // 215 x 143 dialog units
}

void CQDKAbout::paintEvent(QPaintEvent* event)
{
    // The base paint runs first so the picture lands on top of the dialog background.
    QDialog::paintEvent(event);
    const QImage picture = LoadBitmapResource(kPictureId);
    // Without the resource the dialog shows only its text and button.
    if (picture.isNull()) return;
    QPainter painter(this);
    // Centres horizontally: a 300-pixel-wide picture in the 376-pixel dialog starts at x = (376 −
    // 300) / 2 = 38. A picture wider than the dialog gets a negative x and is clipped evenly on
    // both sides.
    const int x = static_cast<int>(std::lround((width() - picture.width()) / 2.0));
    painter.drawImage(QPoint(x, 0), WithTransparentKey(picture, kPictureKey));
}

}  // namespace morvak
