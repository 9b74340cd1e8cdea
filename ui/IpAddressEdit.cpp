/*
 * Builds four validated number fields in a row with dot labels, all watched by one event filter.
 * When typing fills a field to three digits, focus moves to the next field and advancedTo_ records
 * it. The filter takes over the "." key, the paste keys and the context menu, and any other key or
 * click clears advancedTo_, so only a dot typed right after an automatic advance is swallowed.
 * Dotted pastes are spread over the fields by PasteText, and SetAddress and Address convert
 * between the fields and dotted text.
 */
#include "ui/IpAddressEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace morvak {

namespace {

// A field's text for one part of a dotted text: empty unless the part is a number from 0 to 255.
QString FieldText(const QString& part)
{
    bool ok = false;
    // trimmed lets " 7 " fill a field; toInt rejects "1a" and empty text, and "007" comes back as
    // "7".
    const int value = part.trimmed().toInt(&ok);
    return ok && value >= 0 && value <= 255 ? QString::number(value) : QString();
}

}  // namespace

IpAddressEdit::IpAddressEdit(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) layout->addWidget(new QLabel(QStringLiteral("."), this));
        auto* field = new QLineEdit(this);
        // The validator only limits typing; text set by SetAddress and PasteText is screened by
        // FieldText instead.
        field->setValidator(new QIntValidator(0, 255, field));
        field->setMaxLength(3);
        field->setAlignment(Qt::AlignCenter);
        field->setFrame(false);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            // Only textEdited, which fires for user edits, advances. For example, typing "192" in
            // field 0 focuses and selects field 1, and the last field never advances.
            if (text.size() < 3 || i + 1 >= fields_.size()) return;
            FocusField(static_cast<int>(i + 1));
            advancedTo_ = static_cast<int>(i + 1);
        });
        layout->addWidget(field);
        fields_[i] = field;
    }
    // Giving the control focus focuses the first field.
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
    // Missing parts clear their fields and parts after the fourth are ignored; "1.2.x" gives 1, 2,
    // empty, empty.
    for (size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->setText(i < static_cast<size_t>(parts.size()) ? FieldText(parts[static_cast<qsizetype>(i)])
                                                                  : QString());
}

bool IpAddressEdit::eventFilter(QObject* watched, QEvent* event)
{
    const int index = IndexOf(watched);
    // Events of objects other than the four fields go to the base filter.
    if (index < 0) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == QLatin1String(".")) {
            TypeDot(index);
            return true;
        }
        // Any other key ends the moment in which a "." would be swallowed.
        advancedTo_ = -1;
        if (key->matches(QKeySequence::Paste)) {
            PasteText(index, QGuiApplication::clipboard()->text());
            return true;
        }
    } else if (event->type() == QEvent::ContextMenu) {
        return ShowContextMenu(index, static_cast<QContextMenuEvent*>(event)->globalPos());
    } else if (event->type() == QEvent::MouseButtonPress) {
        advancedTo_ = -1;
    }
    return QWidget::eventFilter(watched, event);
}

int IpAddressEdit::IndexOf(const QObject* field) const
{
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == field) return static_cast<int>(i);
    return -1;
}

void IpAddressEdit::TypeDot(int index)
{
    // After "192" moved focus to field 1, the next "." there only clears advancedTo_, and a second
    // "." moves on to field 2; a "." in the last field never moves.
    const bool justAdvanced = advancedTo_ == index;
    advancedTo_ = -1;
    if (!justAdvanced && index + 1 < static_cast<int>(fields_.size())) FocusField(index + 1);
}

void IpAddressEdit::PasteText(int index, const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    // Text without a dot is pasted into the field as usual, validator included.
    if (parts.size() < 2) {
        Field(index)->paste();
        return;
    }
    // A four-part text fills all fields, whichever field had focus.
    if (parts.size() == static_cast<qsizetype>(fields_.size())) {
        SetAddress(text.trimmed());
        FocusField(static_cast<int>(fields_.size()) - 1);
        return;
    }
    int last = index;
    // Other dotted texts fill from the pasted-into field onward and drop parts past the last
    // field; "5.6" pasted in field 2 sets fields 2 and 3 and focuses field 3.
    for (qsizetype i = 0; i < parts.size() && index + i < static_cast<qsizetype>(fields_.size()); ++i) {
        last = index + static_cast<int>(i);
        Field(last)->setText(FieldText(parts[i]));
    }
    FocusField(last);
}

// The field's own menu, its paste going through PasteText.
bool IpAddressEdit::ShowContextMenu(int index, const QPoint& globalPos)
{
    // The menu is deleted on return; if there is none, false lets the field handle the event
    // itself.
    const std::unique_ptr<QMenu> menu(Field(index)->createStandardContextMenu());
    if (!menu) return false;
    // The paste entry is the one that shows the paste keys after its text.
    const QString pasteKeys = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (!action->text().endsWith(pasteKeys)) continue;
        // Removing the action's existing connections stops the field's own paste, so only
        // PasteText runs.
        action->disconnect();
        connect(action, &QAction::triggered, this,
                [this, index] { PasteText(index, QGuiApplication::clipboard()->text()); });
    }
    menu->exec(globalPos);
    return true;
}

void IpAddressEdit::FocusField(int index)
{
    QLineEdit* field = Field(index);
    field->setFocus();
    // Selecting everything lets the next digits replace the field's content.
    field->selectAll();
}

}  // namespace morvak
