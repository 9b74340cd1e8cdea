#pragma once
// Tags that name a running process among the processes sharing a file, possibly from several
// hosts: "<host>/<boot id>/<pid>/<start time>". A record stamped with the tag of the process that
// made it can later be told to belong to a process that has ended (crashed or killed).

#include <QString>

namespace morvak {

// This process's tag; the same for every call.
QString CurrentProcessTag();
// Whether the process a tag names may still run: false only when the tag names this host and
// the process is gone (another boot, no such pid, or a pid reused by a later process). Tags of
// other hosts, and texts that are no tag, count as running.
bool ProcessTagIsAlive(const QString& tag);

}  // namespace morvak
