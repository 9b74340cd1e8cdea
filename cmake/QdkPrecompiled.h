// Precompiled for every QDK target: the standard library and the Qt headers most files use.
// Headers of a library enter only where the target can see them.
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

#ifdef QT_WIDGETS_LIB
#include <QtWidgets>
#endif

#if __has_include(<json/json.h>)
#include <json/json.h>
#endif

#if __has_include(<gtest/gtest.h>) && defined(QDK_PCH_TESTS)
#include <gtest/gtest.h>
#endif
