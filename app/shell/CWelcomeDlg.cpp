/*
 * Builds a frameless welcome dialog: the constructor loads the welcome bitmap, draws four text
 * lines onto that pixmap once, and fixes the dialog to its size; paintEvent then draws the pixmap
 * over the whole rect. A single-shot timer accepts the dialog after durationMs. When the bitmap
 * fails to load, no texts are drawn, Lines stays empty and nothing is painted.
 */
#include "app/shell/CWelcomeDlg.h"

#include "app/shell/AppVersion.h"
#include "app/shell/ShellResources.h"
#include "app/shell/LoadPngBitmap.h"
#include "app/shell/ShellTexts.h"
#include "platform/FontResolver.h"
#include "ui/ControlId.h"

#include <QPainter>
#include <QTimer>

namespace morvak {

namespace {

constexpr QRgb kTextColor = 0x262626;
constexpr int kTextPixelHeight = 14;
constexpr int kTextLeft = 30;

}  // namespace

CWelcomeDlg::CWelcomeDlg(QWidget* parent, int durationMs) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    SetControlId(this, kDialogId);
    EnsureShellResources();
    const QImage image = LoadPngBitmap(kBitmapId);
    if (!image.isNull()) {
        picture_ = QPixmap::fromImage(image);
        DrawTexts();
        setFixedSize(picture_.size());
    }
    // Started even without a picture, so the dialog always closes itself.
    QTimer::singleShot(durationMs, this, &QDialog::accept);
}

void CWelcomeDlg::DrawTexts()
{
    const AppVersion version = ProgramVersion();
    const QString versionLine =
        QStringLiteral("QDK专业版  V%1.%2 Build %3").arg(version.major).arg(version.minor).arg(version.build);
    // The order here matches the indexes drawn below, top to bottom.
    lines_ = {versionLine, SloganLine(), NoticeLine(), WebAddress()};

    QPainter painter(&picture_);
    painter.setPen(QColor::fromRgb(kTextColor));
    QString family = FontResolver::Instance().Resolve(QStringLiteral("宋体"));
    // Falls back when the "宋体" family cannot be resolved on this system.
    if (family.isEmpty()) family = FontResolver::FallbackFamily();
    QFont font(family);
    font.setPixelSize(kTextPixelHeight);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    // A point gives the text's baseline, so adding the pixel height puts the top of the text near
    // the given y; the first baseline is at 387.
    painter.drawText(QPoint(kTextLeft, 373 + kTextPixelHeight), lines_[0]);
    painter.drawText(QPoint(kTextLeft, 393 + kTextPixelHeight), lines_[1]);
    painter.drawText(QPoint(kTextLeft, 423 + kTextPixelHeight), lines_[2]);
    // The web address is centered across the full picture width in an 18-pixel band starting at y
    // 455.
    const QRect band(0, 455, picture_.width(), kTextPixelHeight + 4);
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignTop, lines_[3]);
}

void CWelcomeDlg::paintEvent(QPaintEvent*)
{
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(rect(), picture_);
}

}  // namespace morvak
