/*
 * Records each balloon, message and question as an Entry of its kind, the control's objectName and
 * the text, instead of showing anything. Questions take their answers from the answers queue.
 * Construction installs the recorder through UserFeedback::Install and keeps what that returned,
 * and the destructor installs that back.
 */
#include "ui/FeedbackRecorder.h"

#include <QWidget>

namespace morvak {

namespace {

QString NameOf(const QWidget* widget)
{
    return widget ? widget->objectName() : QString();
}

}  // namespace

FeedbackRecorder::FeedbackRecorder() : previous_(UserFeedback::Install(this)) {}

FeedbackRecorder::~FeedbackRecorder()
{
    UserFeedback::Install(previous_);
}

QStringList FeedbackRecorder::Texts() const
{
    QStringList texts;
    for (const Entry& e : entries) texts << e.text;
    return texts;
}

void FeedbackRecorder::showBalloon(QWidget& widget, const QString& text)
{
    entries.push_back({Kind::Balloon, widget.objectName(), text});
}

void FeedbackRecorder::showMessage(const QString& text, QWidget* parent)
{
    entries.push_back({Kind::Message, NameOf(parent), text});
}

bool FeedbackRecorder::askYesNo(const QString& text, QWidget* parent)
{
    entries.push_back({Kind::Ask, NameOf(parent), text});
    // Once the queue is empty, every further question gets No.
    if (answers.empty()) return false;
    bool yes = answers.front();
    answers.pop_front();
    return yes;
}

}  // namespace morvak
