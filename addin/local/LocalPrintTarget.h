#pragma once
// The preview's print target as the add-in's ini names it: "PrintPort" of [DEFAULT] is the
// target and its section; the kind is "PrintPortType", or the section's "Type" when that is
// empty. The kind picks the output channel: the port writers, the system printer, or the PDF and
// picture files of the FILE section.

#include <QString>
#include <memory>

namespace morvak {

class PrintParams;
class PrintTargetSettings;

struct LocalPrintTarget {
    QString port;
    QString kind;

    static LocalPrintTarget Read(const PrintTargetSettings& settings);

    // The channel of the kind (names compared exactly, case included) with the section's
    // settings; null for any other kind.
    std::unique_ptr<PrintParams> CreateChannel(const PrintTargetSettings& settings) const;
    // Whether the channel writes files, whose Begin may fail.
    static bool WritesFiles(const PrintParams& channel);
};

}  // namespace morvak
