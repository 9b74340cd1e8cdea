/*
 * Configures a host QDialog for a local object: its caption, object name, title-bar buttons, input
 * attributes and starting size.
 */
#include "addin/local/LocalHostDialog.h"

#include <QDialog>

namespace morvak {

void SetUpLocalHostDialog(QDialog& dialog, const QString& caption, const QString& objectName)
{
    dialog.setWindowTitle(caption);
    dialog.setObjectName(objectName);
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint);
    // WA_OpaquePaintEvent tells Qt that the widget paints all of its pixels, so the background is
    // not erased before each paint.
    dialog.setAttribute(Qt::WA_OpaquePaintEvent);
    dialog.setAttribute(Qt::WA_InputMethodEnabled);
    dialog.setMouseTracking(true);
    dialog.setFocusPolicy(Qt::StrongFocus);
    dialog.resize(780, 585);  // 520 × 360 dialog units
}

}  // namespace morvak
