#pragma once
// Keeps the window's thread alive during a print run that runs on it: WaitPumpingMessages handles
// the thread's events for a while in rounds of one pass and a 20 ms sleep. A quit request met on
// the way (the application's Quit event, or aboutToQuit) is taken from the queue and ends the
// wait; when the pump goes, the quit is posted again so that the thread's outer loop still sees it.
// One pump per run, on the thread that owns the application object.

#include <QObject>
#include <cstdint>

namespace morvak {

class PrintRunPump : public QObject {
public:
    PrintRunPump();
    ~PrintRunPump() override;
    PrintRunPump(const PrintRunPump&) = delete;
    PrintRunPump& operator=(const PrintRunPump&) = delete;

    // Pumps for at least milliseconds (one round for 0); false as soon as a quit was requested.
    bool WaitPumpingMessages(uint32_t milliseconds);
    bool QuitRequested() const { return quit_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool quit_ = false;
};

}  // namespace morvak
