/*
 * Offers the copied label's name without its extension and accepts only a name whose .vrl file
 * would be new in the target folder. accept checks that the name is not empty, that its characters
 * are allowed, that the joined path stays below the target folder, and then that no such file
 * exists. Each refusal shows a balloon on the edit and leaves resultPath_ unchanged.
 */
#include "ui/CCopyDlg.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/CFileNameEdit.h"
#include "ui/ControlId.h"
#include "ui/LabelLibrary.h"
#include "ui/UserFeedback.h"

namespace morvak {

CCopyDlg::CCopyDlg(const QString& targetFolder, const QString& fileName, QWidget* parent)
    : QDialog(parent),
      targetFolder_(targetFolder),
      fileName_(fileName),
      edit_(WithControlId(new CFileNameEdit(this), 1005)),
      ok_(WithControlId(new QPushButton(QStringLiteral("确定"), this), 1))
{
    setWindowTitle(QStringLiteral("复制标签"));
    // lastIndexOf finds the last full stop, so "a.b.vrl" starts as "a.b". A name without a full
    // stop is shown whole.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    edit_->setText(dot < 0 ? fileName : fileName.left(dot));
    edit_->selectAll();
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CCopyDlg::accept);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(edit_, 1);
    layout->addWidget(ok_);
    resize(300, sizeHint().height());
}

void CCopyDlg::accept()
{
    const QString name = edit_->text();
    if (name.isEmpty()) {
        UserFeedback::Current().balloon(edit_, QStringLiteral("请输入标签名称！"));
        return;
    }
    // ".vrl" is appended here, so the user types the bare name.
    const QString path = JoinLibraryPath(targetFolder_, name + QStringLiteral(".vrl"));
    if (!IsValidLibraryName(name) || !IsPathAtOrBelow(path, targetFolder_, false)) {
        UserFeedback::Current().balloon(edit_, CFileNameEdit::RefusedCharacterTip());
        return;
    }
    if (LibraryEntryExists(path)) {
        UserFeedback::Current().balloon(edit_, QStringLiteral("标签名称重复！"));
        return;
    }
    resultPath_ = path;
    QDialog::accept();
}

}  // namespace morvak
