#pragma once
// The OK/Cancel row of a dialog: "确定" (id 1) and "取消" (id 2) wired to the dialog's accept()
// and reject(). The caller puts the box into its layout.

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QWidget;

namespace morvak {

QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog);

// A command button named for id that Return does not press (only the default button takes it).
QPushButton* MakeCommandButton(const QString& text, int id, QWidget* parent);

}  // namespace morvak
