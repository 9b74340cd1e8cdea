#pragma once
// Asks a host over TCP whether it is a printer: the network print header with the identify
// command and no data; a printer answers with the 104-byte reply, result code 0 and its name.
// Connecting and reading each take at most timeoutMs, so a dead address costs seconds, not minutes.

#include <QString>
#include <cstdint>

namespace morvak {

struct PrinterIdentity {
    enum class Result { Printer, ConnectFailed, SendFailed, NotPrinter };
    Result result = Result::ConnectFailed;
    QString name;  // for a printer: its name, safe as an ini value
};

inline constexpr int kIdentifyTimeoutMs = 5000;

PrinterIdentity IdentifyPrinter(const QString& address, uint16_t port, int timeoutMs = kIdentifyTimeoutMs);

}  // namespace morvak
