// Precompiled for every QDK library: the standard library and the Qt headers most files use.
// Headers of a package enter only where the compiling target can see them.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#if __has_include(<QImage>)
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#endif

#if __has_include(<QtWidgets>)
#include <QtWidgets>
#endif

#if __has_include(<json/json.h>)
#include <json/json.h>
#endif
