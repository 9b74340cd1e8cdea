#pragma once
// A device node opened for exclusive writing: read-write, no controlling terminal, closed on exec,
// never created, and locked with flock so that a second job cannot share it. Writes wait with
// poll, so a port that stops taking data ends the write at its time-out instead of hanging.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace morvak {

class DevicePort {
public:
    DevicePort() = default;
    ~DevicePort();
    DevicePort(const DevicePort&) = delete;
    DevicePort& operator=(const DevicePort&) = delete;

    // False when the node is missing, cannot be opened or is locked by another open handle.
    bool Open(const QString& path);
    // False when the device reports an error as it is closed (data it had not written out yet).
    bool Close();
    int Handle() const { return fd_; }

    // Writes every byte; false on an error or when the device takes nothing for timeoutMs.
    bool WriteAll(const uint8_t* bytes, size_t length, int timeoutMs);

private:
    int fd_ = -1;
};

// Waits until fd is ready for events or the time is up; false on time-out or error.
bool WaitForFd(int fd, short events, int timeoutMs);

}  // namespace morvak
