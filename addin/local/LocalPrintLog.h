#pragma once
// The print log of the preview's label in the add-in's own Logs folder ("<Logs>/<label id>.db").
// A label without an id, or with an id that is no safe file name, has no log: nothing is written,
// and nothing says so. A log that cannot be opened (its folder cannot be made, say) is a failure:
// the run counts every printed item as not logged. Unique keywords cannot be checked without a
// log, so their items are refused (JobPrintLog::CheckKeywords).

#include <QString>
#include <memory>

namespace morvak {

class JobPrintLog;

class LocalPrintLog {
public:
    LocalPrintLog(QString logsFolder, QString labelId);

    // The log file's path; creates the Logs folder (one level) when it is missing. False when the
    // id is empty or unsafe, or Logs is not a folder or cannot be made.
    static bool GetPrintLogPath(const QString& logsFolder, const QString& labelId, QString& path);

    // The log as a print run writes it (keyword claims, rows), for the label's keyword field;
    // without a log it claims and writes nothing, and tells printed items apart as not logged
    // unless the label has no log.
    std::unique_ptr<JobPrintLog> OpenJobLog(const QString& keyField) const;

private:
    QString logsFolder_;
    QString labelId_;
};

}  // namespace morvak
