#include "data/dialogs/CArrayEditDlg.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <json/value.h>

#include "foundation/JsonParse.h"
#include "foundation/JsonStyledWriter.h"
#include "foundation/TextConversion.h"

namespace morvak {

namespace {

// The strings in the order of their first occurrence, each once.
class DistinctStrings {
public:
    void Add(const QString& text)
    {
        if (seen_.contains(text)) return;
        seen_.insert(text);
        list_.append(text);
    }
    const QStringList& List() const { return list_; }

private:
    QSet<QString> seen_;
    QStringList list_;
};

}  // namespace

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
    text_ = text;
    DistinctStrings strings;
    Json::Value root;
    if (!text.isEmpty() && ParseJson(WideStringToUtf8(text), root) && (root.isNull() || root.isArray())) {
        for (const Json::Value& element : root)
            if (element.isString()) strings.Add(Utf8StringToWide(element.asString()));
    }
    lines_->setPlainText(strings.List().join(QLatin1Char('\n')));
}

void CArrayEditDlg::accept()
{
    DistinctStrings strings;
    const QString all = lines_->toPlainText();
    if (!all.isEmpty())
        for (const QString& line : all.split(QLatin1Char('\n'))) strings.Add(line);
    Json::Value array(Json::arrayValue);
    for (const QString& line : strings.List()) array.append(WideStringToUtf8(line));
    text_ = Utf8StringToWide(JsonStyledWriter::Write(array));
    QDialog::accept();
}

}  // namespace morvak
