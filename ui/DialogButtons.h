#pragma once
// The OK/Cancel row of a dialog: "确定" (id 1) and "取消" (id 2) wired to the dialog's accept()
// and reject(). The caller puts the box into its layout.

class QDialog;
class QDialogButtonBox;

namespace morvak {

QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog);

}  // namespace morvak
