/*
 * Points HOME, QDK_HOME, the XDG data, config and runtime variables and QDK_SYSTEM_CONFIG at
 * folders under one temporary directory for as long as the object lives. Set records each
 * variable's earlier value before overwriting it, and the destructor puts the values back in
 * reverse order, unsetting any variable that had no value before.
 */
#pragma once
// A user of our own for one test: home, data root, XDG folders, the runtime folder and the
// machine-wide configuration folder in a temporary folder, restored afterwards.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace qdktest {

class ScratchUser {
public:
    ScratchUser()
    {
        Set("HOME", Path("home"));
        Set("QDK_HOME", Path("root"));
        Set("XDG_DATA_HOME", Path("home/.local/share"));
        Set("XDG_CONFIG_HOME", Path("home/.config"));
        Set("XDG_RUNTIME_DIR", Path("run"));
        Set("QDK_SYSTEM_CONFIG", Path("etc/xdg/QDK"));
        QDir().mkpath(Path("home/Desktop"));
        QDir().mkpath(Path("run"));
        // Owner-only access, the mode the XDG base directory rules require of the runtime folder.
        QFile::setPermissions(Path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~ScratchUser()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second.isNull()) qunsetenv(it->first);
            else qputenv(it->first, it->second);
        }
    }
    // Not copyable: a copy would restore the environment a second time.
    ScratchUser(const ScratchUser&) = delete;
    ScratchUser& operator=(const ScratchUser&) = delete;

    QString Path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }
    QString Root() const { return Path("root"); }

private:
    void Set(const char* name, const QString& value)
    {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, value.toUtf8());
    }

    // Removed with its contents when the object is destroyed, after the destructor has restored
    // the variables.
    QTemporaryDir dir_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

}  // namespace qdktest
