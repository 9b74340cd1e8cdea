#pragma once
// Tests on the program's print-settings ini: QDK_HOME points at a temporary data root for the
// test's duration, and the ini's bytes can be set and read.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/AppFolders.h"

namespace qdktest {

class SettingsIniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        hadHome = qEnvironmentVariableIsSet("QDK_HOME");
        savedHome = qgetenv("QDK_HOME");
        qputenv("QDK_HOME", dir.path().toUtf8());
        ini = morvak::GetAppIniPath();
    }
    void TearDown() override
    {
        if (hadHome)
            qputenv("QDK_HOME", savedHome);
        else
            qunsetenv("QDK_HOME");
    }

    void WriteIni(const QByteArray& bytes) const
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray IniBytes() const
    {
        QFile file(ini);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    QString ini;
    QByteArray savedHome;
    bool hadHome = false;
};

}  // namespace qdktest
