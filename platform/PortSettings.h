#pragma once
// Where the port names lead and how long a port or socket may keep a job waiting. The roots are
// parameters so that tests can use a tree of their own.

#include <QString>

namespace morvak {

struct PortSettings {
    QString devRoot = QStringLiteral("/dev");
    QString sysRoot = QStringLiteral("/sys");
    // "COMn" opens <devRoot>/<serialPrefix><n-1>.
    QString serialPrefix = QStringLiteral("ttyS");
    int connectMs = 5000;
    int sendMs = 30000;
    int receiveMs = 30000;
};

// "LPTn" → <dev>/lp<n-1>, "COMn" → <dev>/<serialPrefix><n-1> (n ≥ 1, any letter case); any other
// name is a path and taken as given.
QString ResolvePortPath(const QString& name, const PortSettings& settings);

}  // namespace morvak
