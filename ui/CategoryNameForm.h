#pragma once
// The body shared by the category editor and the save-label dialog: the header band, a group box
// "属性(P)" with a folder row (caption, read-only edit, "选择" button) and a "名称：" row, then OK
// and Cancel. The dialog must have no layout yet.

#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;

namespace morvak {

class CFileNameEdit;

void BuildCategoryNameForm(QDialog* dialog, const QString& title, const QString& subtitle, const QString& folderCaption,
                           QLineEdit* folderEdit, QPushButton* chooseButton, CFileNameEdit* nameEdit);

}  // namespace morvak
