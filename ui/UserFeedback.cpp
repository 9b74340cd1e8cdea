/*
 * Implements the feedback service. The static calls route to the installed service or to the
 * widget-backed default, and the show methods run on the GUI thread: directly when already there,
 * otherwise through a blocking UiBridge call on the application object. The widget service shows
 * tooltips, and message boxes titled with the application display name and owned by the given
 * parent or the active window.
 */
#include "ui/UserFeedback.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QToolTip>
#include <QWidget>
#include <atomic>
#include <functional>

#include "ui/bridge/UiBridge.h"

namespace morvak {

namespace {

// Shows real widgets.
class WidgetFeedback : public UserFeedback {
protected:
    void showBalloon(QWidget& widget, const QString& text) override
    {
        QToolTip::showText(widget.mapToGlobal(QPoint(0, widget.height())), text, &widget);
    }

    void showMessage(const QString& text, QWidget* parent) override
    {
        QMessageBox box(QMessageBox::NoIcon, Title(), text, QMessageBox::Ok, Owner(parent));
        box.exec();
    }

    bool askYesNo(const QString& text, QWidget* parent) override
    {
        QMessageBox box(QMessageBox::NoIcon, Title(), text, QMessageBox::NoButton, Owner(parent));
        // Yes is the default button (Enter) and No is the escape button, so Escape answers No.
        QPushButton* yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }

private:
    static QString Title() { return QGuiApplication::applicationDisplayName(); }
    static QWidget* Owner(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }
};

WidgetFeedback widgetFeedback;
std::atomic<UserFeedback*> installed{nullptr};

bool OnGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object every thread counts as the GUI thread, so calls run in place.
    return !app || QThread::currentThread() == app->thread();
}

// Runs fn on the GUI thread and waits for it; false when it could not run there.
bool RunOnGuiThread(const std::function<void()>& fn)
{
    if (OnGuiThread()) {
        fn();
        return true;
    }
    return UiBridge(QCoreApplication::instance()).invokeBlocking(fn);
}

}  // namespace

UserFeedback& UserFeedback::Current()
{
    UserFeedback* service = installed.load();
    return service ? *service : widgetFeedback;
}

UserFeedback* UserFeedback::Install(UserFeedback* service)
{
    return installed.exchange(service);
}

void UserFeedback::balloon(QWidget* widget, const QString& text)
{
    if (!widget) {
        message(text);
        return;
    }
    RunOnGuiThread([&] { showBalloon(*widget, text); });
}

void UserFeedback::message(const QString& text, QWidget* parent)
{
    // From a worker the parent is dropped, so the box is owned by the active window instead.
    if (!OnGuiThread()) parent = nullptr;
    RunOnGuiThread([&] { showMessage(text, parent); });
}

void UserFeedback::Tell(const QString& text, QWidget* parent)
{
    Current().message(text, parent);
}

bool UserFeedback::ask(const QString& text, QWidget* parent)
{
    if (!OnGuiThread()) parent = nullptr;
    bool yes = false;
    // yes stays false when the call could not run on the GUI thread.
    RunOnGuiThread([&] { yes = askYesNo(text, parent); });
    return yes;
}

}  // namespace morvak
