/*
 * Lets the thread that owns the application object handle its events while a print run waits. The
 * constructor filters the application's events and watches aboutToQuit, the filter takes a Quit
 * event off the queue and records it in quit_, WaitPumpingMessages stops on that record, and the
 * destructor posts Quit again.
 */
#include "addin/local/PrintRunPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

namespace morvak {

namespace {

constexpr unsigned long kRoundSleepMs = 20;

}  // namespace

PrintRunPump::PrintRunPump()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    app->installEventFilter(this);
    connect(app, &QCoreApplication::aboutToQuit, this, [this] { quit_ = true; });
}

PrintRunPump::~PrintRunPump()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    app->removeEventFilter(this);
    if (quit_) QCoreApplication::postEvent(app, new QEvent(QEvent::Quit));
}

bool PrintRunPump::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
        quit_ = true;
        return true;
    }
    return false;
}

bool PrintRunPump::WaitPumpingMessages(uint32_t milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (quit_) return false;
        QThread::msleep(kRoundSleepMs);
    } while (static_cast<uint64_t>(clock.elapsed()) < milliseconds);
    return true;
}

}  // namespace morvak
