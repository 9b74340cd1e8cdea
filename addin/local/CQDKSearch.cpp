/*
 * Asks for a search word. The default button calls accept, which copies the box into searchText_
 * only when it is not empty, so an empty box never ends the prompt.
 */
#include "addin/local/CQDKSearch.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ui/ControlId.h"
#include "ui/UserFeedback.h"

namespace morvak {

CQDKSearch::CQDKSearch(QWidget* parent) : QDialog(parent), edit_(WithControlId(new QLineEdit(this), kEditId))
{
    SetControlId(this, kDialogId);
    setWindowTitle(QStringLiteral("请输入搜索词"));
    auto* search = WithControlId(new QPushButton(QStringLiteral("搜索"), this), 1);
    search->setDefault(true);
    connect(search, &QPushButton::clicked, this, &CQDKSearch::accept);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(edit_, 1);
    layout->addWidget(search);
    resize(362, 58);  // 207 x 31 dialog units
}

void CQDKSearch::accept()
{
    // Only exactly empty text is refused; a box holding only spaces is accepted.
    if (edit_->text().isEmpty()) {
        UserFeedback::Current().balloon(edit_, QStringLiteral("请输入搜索词！"));
        return;
    }
    searchText_ = edit_->text();
    QDialog::accept();
}

}  // namespace morvak
