#pragma once
// The print log of the preview's label in the add-in's own Logs folder ("<Logs>/<label id>.db").
// A label without an id, or with an id that is no safe file name, has no log: nothing is written,
// and nothing says so; failures to open the log are silent as well. A keyword check that needs
// the log refuses without it (printing/jobs/KeywordCheck.h).

#include <QString>
#include <cstdint>
#include <json/value.h>

namespace morvak {

class SQLiteHelper;

class LocalPrintLog {
public:
    LocalPrintLog(QString logsFolder, QString labelId);

    // The log file's path; creates the Logs folder (one level) when it is missing. False when the
    // id is empty or unsafe, or Logs is not a folder or cannot be made.
    static bool GetPrintLogPath(const QString& logsFolder, const QString& labelId, QString& path);

    // The log's store; null when the label has no log or it cannot be opened.
    SQLiteHelper* Store() const;
    // One row per record of the item (the item itself, or each object or null of a sheet), with an
    // empty keyword.
    void LogPrint(int32_t amount, const Json::Value& item) const;
    // One row per record whose member keyField is a string, keyed by that string.
    void LogPrintWithKey(int32_t amount, const QString& keyField, const Json::Value& item) const;

private:
    QString logsFolder_;
    QString labelId_;
};

}  // namespace morvak
