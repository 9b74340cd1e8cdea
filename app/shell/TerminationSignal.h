#pragma once
// SIGTERM, SIGINT and SIGHUP turned into a signal on the GUI thread, so that the program ends
// through its normal shutdown.

#include <QObject>

class QSocketNotifier;

namespace morvak {

class TerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

signals:
    void Requested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace morvak
