#pragma once
// The window a host dialog of the local designer or preview gives its object: a captioned dialog
// with minimise and maximise boxes that the object paints whole, with mouse tracking and keyboard
// focus, 520 × 360 dialog units.

#include <QString>

class QDialog;

namespace morvak {

void SetUpLocalHostDialog(QDialog& dialog, const QString& caption, const QString& objectName);

}  // namespace morvak
