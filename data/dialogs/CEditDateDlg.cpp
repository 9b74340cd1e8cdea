/*
 * Edits the pattern of a date field and previews today's date in it. The constructor keeps the
 * incoming definition and reads its pattern. exec calls OnInitDialog, which fills the help and,
 * when there is a pattern, shows it with its preview. Preview copies the edit into `pattern` and
 * formats the current date with FormatNow. accept closes only after a successful Preview, then
 * writes `definition` from `pattern`.
 */
#include "data/dialogs/CEditDateDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/DateInputDefinition.h"
#include "foundation/DateFormat.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/GroupBoxOf.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

const char* const kDefaultPattern = "YYYY-MM-DD";

}  // namespace

CEditDateDlg::CEditDateDlg(const QString& definitionText, QWidget* parent)
    : QDialog(parent),
      definition(definitionText),
      pattern(DateInputDefinition::Read(definitionText).format),
      patternEdit_(new QLineEdit(this)),
      result_(new QLabel(this)),
      help_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("编辑日期格式"));
    SetControlId(this, kDialogId);
    SetControlId(patternEdit_, kPatternEditId);
    SetControlId(result_, kResultId);
    SetControlId(help_, kHelpId);
    result_->setAlignment(Qt::AlignCenter);

    auto* preview = new QPushButton(QStringLiteral("预览"), this);
    SetControlId(preview, kPreviewId);
    auto* reset = new QPushButton(QStringLiteral("默认"), this);
    SetControlId(reset, kDefaultId);
    // Neither Default nor OK/Cancel is an auto-default button, and Preview is the default. So
    // pressing Enter in the edit previews the pattern rather than closing the dialog.
    reset->setAutoDefault(false);
    connect(preview, &QPushButton::clicked, this, [this] { Preview(); });
    connect(reset, &QPushButton::clicked, this, &CEditDateDlg::OnDefault);

    auto* top = new QHBoxLayout;
    top->addWidget(patternEdit_, 1);
    top->addWidget(preview);
    top->addWidget(reset);

    QDialogButtonBox* buttons = MakeOkCancelButtons(this);
    for (QAbstractButton* button : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
    preview->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(GroupBoxOf(QStringLiteral("结果预览"), result_, this));
    layout->addWidget(GroupBoxOf(QStringLiteral("格式说明"), help_, this));
    layout->addWidget(buttons);
}

QString CEditDateDlg::TokenHelp()
{
    static const char* const kLines[] = {
        "M —— 月份（1 2 ... 11 12）",
        "MM —— 月份（01 02 ... 11 12）",
        "MMM —— 月份（Jan Feb ... Nov Dec）",
        "MMMM —— 月份（January February ... November December）",
        "D —— 日期（1 2 ... 30 31）",
        "DD —— 日期（01 02 ... 30 31）",
        "Do —— 日期（1st 2nd ... 30th 31st）",
        "d —— 星期（0 1 ... 5 6）",
        "ddd —— 星期（Sun Mon ... Fri Sat）",
        "dddd —— 星期（Sunday Monday ... Friday Saturday）",
        "YY —— 年份（70 71 ... 29 30）",
        "YYYY —— 年份（1970 1971 ... 2029 2030）",
    };
    QString help;
    // Every line, including the last, ends in a line break.
    for (const char* line : kLines) help += QString::fromUtf8(line) + QLatin1Char('\n');
    return help;
}

int CEditDateDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CEditDateDlg::OnInitDialog()
{
    help_->setText(TokenHelp());
    result_->clear();
    patternEdit_->clear();
    // With no pattern, the edit stays empty and no preview runs, so no warning is shown when the
    // dialog opens.
    if (pattern.isEmpty()) return;
    patternEdit_->setText(pattern);
    Preview();
}

bool CEditDateDlg::Preview()
{
    if (patternEdit_->text().isEmpty()) {
        UserFeedback::Current().balloon(patternEdit_, QStringLiteral("请输入格式串！"));
        return false;
    }
    // `pattern` takes the edit text before the format check, so a failed preview still changes
    // `pattern`. `definition`, however, is written only in accept.
    pattern = patternEdit_->text();
    QString now;
    // If FormatNow refuses the pattern, the previous preview text stays in the result label.
    if (!FormatNow(pattern, now)) {
        UserFeedback::Current().message(QStringLiteral("日期格式不正确！"), this);
        return false;
    }
    result_->setText(now);
    return true;
}

void CEditDateDlg::OnDefault()
{
    // The default pattern replaces whatever was typed and is previewed at once.
    patternEdit_->setText(QString::fromLatin1(kDefaultPattern));
    Preview();
}

void CEditDateDlg::accept()
{
    // Preview reads the edit again here, so the definition always holds the text on screen, not an
    // older preview.
    if (!Preview()) return;
    definition = DateInputDefinition{pattern}.Write();
    QDialog::accept();
}

}  // namespace morvak
