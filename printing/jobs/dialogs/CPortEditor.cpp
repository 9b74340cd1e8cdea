/*
 * Base of the target editors. The constructor sets the title, puts the form layout inside a
 * vertical box and sets a minimum width, and subclasses then add their rows, the remark row and
 * the buttons. Store writes through the copied PrintTargetSettings and closes with OK only when
 * the write succeeds.
 */
#include "printing/jobs/dialogs/CPortEditor.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

constexpr int kTitleBarExtras = 160;  // the window icon and the title bar's buttons

}  // namespace

CPortEditor::CPortEditor(const QString& section, int dialogId, const QString& title, QWidget* parent,
                         const PrintTargetSettings& settings)
    : QDialog(parent), settings_(settings), section_(section), form_(new QFormLayout)
{
    SetControlId(this, dialogId);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    // Wide enough for the whole title (it names the printer), within the screen.
    const int titleWidth = fontMetrics().horizontalAdvance(title) + kTitleBarExtras;
    // For example, a 400-pixel title gives a minimum width of 560 pixels, capped at the screen's
    // available width.
    setMinimumWidth(std::min(titleWidth, screen()->availableGeometry().width()));
}

QLineEdit* CPortEditor::AddNoteRow(const QString& label, const QString& note)
{
    auto* edit = WithControlId(new QLineEdit(note, this), kNoteId);
    form_->addRow(label, edit);
    return edit;
}

void CPortEditor::AddButtons()
{
    // The cast relies on the constructor's QVBoxLayout being the dialog's layout.
    static_cast<QVBoxLayout*>(layout())->addWidget(MakeOkCancelButtons(this));
}

void CPortEditor::Store(const std::vector<IniValue>& values)
{
    if (!settings_.WriteValues(section_, values)) {
        UserFeedback::Current().message(QStringLiteral("打印设置保存失败！"), this);
        return;
    }
    QDialog::accept();
}

}  // namespace morvak
