#include "app/frame/CMFCToolBarFontComboBoxEx.h"

#include "app/frame/ComboEditCommit.h"

namespace morvak {

CMFCToolBarFontComboBoxEx::CMFCToolBarFontComboBoxEx(QWidget* parent) : QFontComboBox(parent)
{
    setEditable(true);
    setFontFilters(QFontComboBox::AllFonts);
    commit_ = new ComboEditCommit(this, [this](const QString&) { emit commandSent(kCommand); });
    connect(this, &QComboBox::activated, this, [this] {
        commit_->Take();
        emit commandSent(kCommand);
    });
}

const QString& CMFCToolBarFontComboBoxEx::EditText() const
{
    return commit_->EditText();
}

}  // namespace morvak
