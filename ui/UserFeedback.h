#pragma once
// How dialogs and tasks tell the user something: a balloon tip at an edit for an input error, a
// message box, a Yes/No question. Code reports through UserFeedback::Current(); the default
// service shows real widgets, and a test installs a FeedbackRecorder instead.
//
// Calls may come from any thread: from a worker they are carried to the GUI thread and the worker
// waits there until the user has answered (as a message box raised on a worker does). A caller
// that must not outlive its window hops with its own UiBridge instead and calls from the GUI thread.

#include <QString>

class QWidget;

namespace morvak {

class UserFeedback {
public:
    virtual ~UserFeedback() = default;

    // The installed service, or the one that shows widgets.
    static UserFeedback& Current();
    // Makes service current (null: the widget one again) and gives back the one it replaces.
    static UserFeedback* Install(UserFeedback* service);

    // Text as a tooltip at the widget, no title, no icon. Without a widget: a message box.
    void balloon(QWidget* widget, const QString& text);
    // A message box with OK only. parent centres it (GUI thread only; workers pass none).
    void message(const QString& text, QWidget* parent = nullptr);
    // message() of the current service.
    static void Tell(const QString& text, QWidget* parent = nullptr);
    // A question with Yes and No; true for Yes. False when no GUI thread can answer.
    bool ask(const QString& text, QWidget* parent = nullptr);

protected:
    // Run on the GUI thread only.
    virtual void showBalloon(QWidget& widget, const QString& text) = 0;
    virtual void showMessage(const QString& text, QWidget* parent) = 0;
    virtual bool askYesNo(const QString& text, QWidget* parent) = 0;
};

}  // namespace morvak
