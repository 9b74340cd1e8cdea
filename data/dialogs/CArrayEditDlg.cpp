/*
 * Lists the strings of a JSON array one per line and, on OK, rebuilds the array from the edited
 * lines in text_.
 */
#include "data/dialogs/CArrayEditDlg.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <json/value.h>

#include "data/ValueSet.h"
#include "foundation/JsonStyledWriter.h"
#include "foundation/TextConversion.h"

namespace morvak {

CArrayEditDlg::CArrayEditDlg(QWidget* parent) : QDialog(parent), lines_(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("集合 - 一行代表一个元素"));
    lines_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CArrayEditDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CArrayEditDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lines_);
    layout->addWidget(buttons);
    resize(360, 300);
}

void CArrayEditDlg::SetText(const QString& text)
{
    // Kept as given, so Text() after Cancel returns exactly the text that was set.
    text_ = text;
    QStringList strings;
    ParseValueSet(text, strings);
    lines_->setPlainText(strings.join(QLatin1Char('\n')));
}

void CArrayEditDlg::accept()
{
    const QString all = lines_->toPlainText();
    Json::Value array(Json::arrayValue);
    // Splitting an empty text gives one empty string, so without this check an emptied list would
    // become an array holding "" instead of an empty array.
    if (!all.isEmpty())
        for (const QString& line : DistinctTexts(all.split(QLatin1Char('\n')))) array.append(WideStringToUtf8(line));
    text_ = Utf8StringToWide(JsonStyledWriter::Write(array));
    QDialog::accept();
}

}  // namespace morvak
