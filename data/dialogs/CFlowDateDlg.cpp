/*
 * Lets the user type and test a FormatTime pattern against FlowClockNow. exec copies the public
 * `format` into the edit and fills the help each time it runs. PreviewFormat copies the edit back
 * into `format` and formats the current time into the result label. accept closes only when that
 * preview succeeds, so after Accepted, `format` is a pattern that formatted.
 */
#include "data/dialogs/CFlowDateDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/FlowNumbers.h"
#include "foundation/DateFormat.h"
#include "ui/ControlId.h"
#include "ui/GroupBoxOf.h"
#include "ui/UserFeedback.h"

namespace morvak {

CFlowDateDlg::CFlowDateDlg(QWidget* parent)
    : QDialog(parent), edit_(new QLineEdit(this)), result_(new QLabel(this)), help_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("日期格式编辑"));
    SetControlId(this, kDialogId);
    SetControlId(edit_, kFormatEditId);
    SetControlId(result_, kResultId);
    SetControlId(help_, kHelpId);
    result_->setAlignment(Qt::AlignCenter);

    auto* preview = new QPushButton(QStringLiteral("预览"), this);
    SetControlId(preview, kPreviewId);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    SetControlId(ok, 1);
    // OK is not auto-default and Preview is the default, so Enter in the edit runs a preview
    // instead of accepting.
    ok->setAutoDefault(false);
    preview->setDefault(true);
    connect(preview, &QPushButton::clicked, this, [this] { PreviewFormat(); });
    connect(ok, &QPushButton::clicked, this, &CFlowDateDlg::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(edit_, 1);
    top->addWidget(preview);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(GroupBoxOf(QStringLiteral("结果预览"), result_, this));
    layout->addWidget(GroupBoxOf(QStringLiteral("格式说明"), help_, this), 1);
    layout->addLayout(bottom);
}

QString CFlowDateDlg::HelpText()
{
    static const char* const kLines[] = {
        "%a —— 星期（缩写英文），如Fri； ",
        "%A —— 星期（全写英文），如Friday",
        "%b —— 月份（缩写英文），如Oct",
        "%B —— 月份（全写英文），如 October",
        "%c —— 月/日/年 时:分:秒，如 10/13/06 19:17:17",
        "%d —— 日期（1 ~31）",
        "%H —— 时（24小时制）（0 ~23）",
        "%I —— 时（12小时制）（0 ~12）",
        "%j —— 一年当中的第几天，（1 ~366）",
        "%m —— 月份（数字 1 ~12）",
        "%M —— 分（0 ~59）",
        "%p —— 12小时中的AM/PM指示，或者AM，或者PM",
        "%S —— 秒（0 ~59）",
        "%U —— 一年中的第几周，星期日作为每周的第一天（0 ~53）",
        "%w —— 星期（数字表示，0 ~6，0代表星期日）",
        "%W —— 一年中的第几周，星期一作为每周的第一天（0 ~53）",
        "%x —— 月/日/年，%c的前半段",
    };
    QStringList lines;
    for (const char* line : kLines) lines << QString::fromUtf8(line);
    // Unlike a per-line append, join leaves no line break after the last line.
    return lines.join(QLatin1Char('\n'));
}

int CFlowDateDlg::exec()
{
    // Unlike the other editors, exec does not preview the incoming pattern; the result stays empty
    // until Preview or OK.
    edit_->setText(format);
    help_->setText(HelpText());
    return QDialog::exec();
}

bool CFlowDateDlg::PreviewFormat()
{
    if (edit_->text().isEmpty()) {
        UserFeedback::Current().balloon(edit_, QStringLiteral("请输入格式串！"));
        return false;
    }
    // `format` changes even when formatting then fails. The opener reads it only after Accepted,
    // when the last preview succeeded.
    format = edit_->text();
    QString text;
    if (!FormatTime(FlowClockNow(), format, text)) {
        UserFeedback::Current().message(QStringLiteral("日期格式不正确！"), this);
        return false;
    }
    result_->setText(text);
    return true;
}

void CFlowDateDlg::accept()
{
    // On failure the user has already been told, and the dialog stays open.
    if (PreviewFormat()) QDialog::accept();
}

}  // namespace morvak
