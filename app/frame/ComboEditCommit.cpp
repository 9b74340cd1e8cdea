#include "app/frame/ComboEditCommit.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QLineEdit>

namespace morvak {

ComboEditCommit::ComboEditCommit(QComboBox* box, std::function<void(const QString&)> commit)
    : QObject(box), box_(box), commit_(std::move(commit)), editText_(box->currentText())
{
    box->installEventFilter(this);
    if (box->lineEdit()) box->lineEdit()->installEventFilter(this);
    // Text the program shows while the user is elsewhere is the box's text, not an edit.
    const auto shown = [this](const QString& text) {
        const bool focused = box_->hasFocus() || (box_->lineEdit() && box_->lineEdit()->hasFocus());
        if (focused) return;
        editText_ = text;
        // The list follows, so that leaving the box later does not pick the entry as a choice.
        const int index = box_->findText(text);
        if (index >= 0 && index != box_->currentIndex()) box_->setCurrentIndex(index);
    };
    connect(box, &QComboBox::currentTextChanged, this, shown);
    connect(box, &QComboBox::editTextChanged, this, shown);
}

void ComboEditCommit::Check()
{
    const QString text = box_->currentText();
    if (text == editText_) return;
    editText_ = text;
    qDebug().noquote() << text;
    if (commit_) commit_(text);
}

void ComboEditCommit::Take()
{
    editText_ = box_->currentText();
}

bool ComboEditCommit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) Check();
    return QObject::eventFilter(watched, event);
}

}  // namespace morvak
