#pragma once
// Drives a modal dialog from inside its own loop: the test arms a handler, then calls the code
// that runs the dialog. The handler gets the dialog once its loop shows it.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace qdktest {

// Calls handle with the next modal dialog of type T (within timeoutMs). A modal widget of another
// type fails the test and is closed, so that a wrong dialog cannot hang the run; the handler must
// close the dialog it gets. Modal widgets that passOver accepts (busy dialogs that end by
// themselves) are waited out instead.
template <class T>
void OnNextModal(std::function<void(T*)> handle, int timeoutMs = 5000,
                 std::function<bool(QWidget*)> passOver = {})
{
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, handle, timeoutMs, passOver] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !qobject_cast<T*>(modal) && passOver && passOver(modal)) modal = nullptr;
        if (!modal) {
            if (clock->elapsed() < timeoutMs) return;
            ADD_FAILURE() << "no modal dialog appeared";
        } else if (T* dialog = qobject_cast<T*>(modal)) {
            handle(dialog);
        } else {
            ADD_FAILURE() << "unexpected modal widget " << modal->metaObject()->className();
            modal->close();
        }
        timer->stop();
        timer->deleteLater();
    });
    timer->start(5);
}

// Runs the dialog's modal loop with act inside it, rejecting the dialog when act left it open;
// the dialog's result.
template <class T>
int RunModal(T& dialog, const std::function<void(T*)>& act, std::function<bool(QWidget*)> passOver = {})
{
    OnNextModal<T>(
        [&act](T* shown) {
            act(shown);
            if (shown->isVisible()) shown->reject();
        },
        5000, std::move(passOver));
    return dialog.exec();
}

}  // namespace qdktest
