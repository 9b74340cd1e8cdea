#include "ui/IpAddressEdit.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace morvak {

IpAddressEdit::IpAddressEdit(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) layout->addWidget(new QLabel(QStringLiteral("."), this));
        auto* field = new QLineEdit(this);
        field->setValidator(new QIntValidator(0, 255, field));
        field->setMaxLength(3);
        field->setAlignment(Qt::AlignCenter);
        field->setFrame(false);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (text.size() == 3 && i + 1 < fields_.size()) FocusField(static_cast<int>(i + 1));
        });
        layout->addWidget(field);
        fields_[i] = field;
    }
    setFocusProxy(fields_[0]);
}

bool IpAddressEdit::IsBlank() const
{
    for (const QLineEdit* field : fields_)
        if (!field->text().isEmpty()) return false;
    return true;
}

QString IpAddressEdit::Address() const
{
    QStringList parts;
    for (const QLineEdit* field : fields_) parts << QString::number(field->text().toInt());
    return parts.join(QLatin1Char('.'));
}

void IpAddressEdit::SetAddress(const QString& address)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    for (size_t i = 0; i < fields_.size(); ++i) {
        const QString part = i < static_cast<size_t>(parts.size()) ? parts[static_cast<qsizetype>(i)].trimmed() : QString();
        bool ok = false;
        const int value = part.toInt(&ok);
        fields_[i]->setText(ok && value >= 0 && value <= 255 ? QString::number(value) : QString());
    }
}

bool IpAddressEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        for (size_t i = 0; i + 1 < fields_.size(); ++i) {
            if (watched == fields_[i] && key->text() == QLatin1String(".")) {
                FocusField(static_cast<int>(i + 1));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void IpAddressEdit::FocusField(int index)
{
    QLineEdit* field = Field(index);
    field->setFocus();
    field->selectAll();
}

}  // namespace morvak
