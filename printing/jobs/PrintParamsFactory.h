#pragma once
// Builds the output channel of a print target from the print-settings ini: the target's kind
// ("LPT", "COM", "NETWORK", "USB", "LOCAL", "FILE", compared exactly) and its section name.
// The job's own values (copiesMultiplier, printDefaultValue, uniqueKey) are the caller's to set.

#include "foundation/CIniFile.h"
#include "printing/jobs/PrintParams.h"

#include <QString>
#include <memory>

namespace morvak {

enum class ChannelSetup {
    Created,
    UnknownKind,  // not a kind this window prints to
    BadSettings,  // the target's settings cannot make a channel (a network port outside 1..65535)
};

ChannelSetup CreatePrintParams(const CIniFile& ini, const QString& kind, const QString& section,
                               std::unique_ptr<PrintParams>& channel);

}  // namespace morvak
