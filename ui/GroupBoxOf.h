#pragma once
// A dialog's titled group box around one control.

#include <QString>

class QGroupBox;
class QWidget;

namespace morvak {

// A group box titled title, child of parent, whose layout holds content alone.
QGroupBox* GroupBoxOf(const QString& title, QWidget* content, QWidget* parent);

}  // namespace morvak
