#pragma once
// Readable failure output for the data-access tests.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>
#include <ostream>
#include <string>

#include "data/DbTypes.h"
#include "tests/support/TestSupport.h"

namespace morvak {

inline void PrintTo(const DbColumn& column, std::ostream* os)
{
    *os << column.name.toStdString() << ':' << column.type;
}

}  // namespace morvak

// The SQLite ODBC driver's library, for a private driver entry.
inline QString SqliteOdbcDriverLibrary()
{
    for (const QString& folder : QDir("/usr/lib").entryList({"*-linux-gnu"}, QDir::Dirs)) {
        const QString path = "/usr/lib/" + folder + "/odbc/libsqlite3odbc.so";
        if (QFile::exists(path)) return path;
    }
    return QFile::exists("/usr/lib/odbc/libsqlite3odbc.so") ? QString("/usr/lib/odbc/libsqlite3odbc.so") : QString();
}

// Makes the driver "SQLite3" available: the system's entry, or a private odbcinst.ini in folder
// (ODBCSYSINI). Gives the reason to skip when neither is possible, else "".
inline std::string UseSqliteOdbcDriver(const QTemporaryDir& folder)
{
    QFile system("/etc/odbcinst.ini");
    if (system.open(QIODevice::ReadOnly) && system.readAll().contains("[SQLite3]")) return {};
    const char* current = std::getenv("ODBCSYSINI");  // an earlier suite's folder may be gone
    if (current != nullptr && QFile::exists(QString::fromLocal8Bit(current) + "/odbcinst.ini")) return {};
    const QString library = SqliteOdbcDriverLibrary();
    if (library.isEmpty()) return "SQLite ODBC driver (libsqliteodbc) missing";
    QFile ini(folder.filePath("odbcinst.ini"));
    if (!ini.open(QIODevice::WriteOnly)) return "cannot write odbcinst.ini";
    ini.write(("[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" + library + "\n").toUtf8());
    ini.close();
    setenv("ODBCSYSINI", folder.path().toLocal8Bit().constData(), 1);
    return {};
}

// Print data as python3's json module reads it, written back with sorted keys and raw text
// (ensure_ascii off); "<python error>" and its message when it does not parse.
inline std::string PythonJson(const std::string& text)
{
    const qdktest::CommandResult result = qdktest::RunCommand(
        qdktest::SystemPython(),
        {"-c", "import json,sys; data = json.loads(sys.stdin.buffer.read().decode('utf-8')); "
               "sys.stdout.buffer.write(json.dumps(data, ensure_ascii=False, sort_keys=True).encode('utf-8'))"},
        text);
    if (result.exitCode != 0) return "<python error> " + result.err;
    return result.out;
}
