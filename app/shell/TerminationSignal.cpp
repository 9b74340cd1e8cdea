/*
 * Uses a self-pipe: the signal handler only writes one byte to a socket pair, and a notifier on
 * the GUI thread reads it and emits Requested. The pair is process-wide and made once, so later
 * instances reuse it.
 */
#include "app/shell/TerminationSignal.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace morvak {

namespace {

int g_pipe[2] = {-1, -1};

void OnSignal(int)
{
    // write is async-signal-safe, unlike emitting a Qt signal from the handler.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
}

}  // namespace

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent)
{
    // When the pair cannot be made, no handler is installed and the signals keep their default
    // action.
    if (g_pipe[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) return;
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = read(g_pipe[0], &byte, 1);
        emit Requested();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls the signal interrupted.
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) signal(number, SIG_DFL);
}

}  // namespace morvak
