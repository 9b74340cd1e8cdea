#pragma once
// The window a host dialog of the local designer or preview gives its object: a captioned dialog
// with minimise and maximise boxes that the object paints whole, with mouse tracking and keyboard
// focus, 520 × 360 dialog units.

#include <QString>
#include <cstdint>

class QDialog;

namespace morvak {

// The timer a host dialog runs for its object: id 1, every 200 ms.
inline constexpr uint32_t kLocalHostTimerId = 1;
inline constexpr int kLocalHostTimerMs = 200;

void SetUpLocalHostDialog(QDialog& dialog, const QString& caption, const QString& objectName);

}  // namespace morvak
