#pragma once
// The print log of the preview's label in the add-in's own Logs folder ("<Logs>/<label id>.db").
// A label without an id, or with an id that is no safe file name, has no log: it is neither
// checked nor written, and nothing says so. Failures to open the log are silent as well.

#include <QString>
#include <json/value.h>
#include <string>
#include <vector>

namespace morvak {

class SQLiteHelper;

class LocalPrintLog {
public:
    LocalPrintLog(QString logsFolder, QString labelId);

    // The log file's path; creates the Logs folder (one level) when it is missing. False when the
    // id is empty or unsafe, or Logs is not a folder or cannot be made.
    static bool GetPrintLogPath(const QString& logsFolder, const QString& labelId, QString& path);

    // Whether any keyword (UTF-8) is logged already; false without a log.
    bool IsKeyPrinted(const std::vector<std::string>& keys) const;
    // One row per record of the item (the item itself, or each object or null of a sheet), with an
    // empty keyword.
    void LogPrint(int32_t amount, const Json::Value& item) const;
    // One row per record whose member keyField is a string, keyed by that string.
    void LogPrintWithKey(int32_t amount, const QString& keyField, const Json::Value& item) const;

private:
    SQLiteHelper* Store() const;

    QString logsFolder_;
    QString labelId_;
};

}  // namespace morvak
