#pragma once
// A local object of the base class for tests: it keeps its status text and can be given a context
// menu that takes every right press. Also: an empty file made with its folders.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include "addin/local/UILocalExample.h"

namespace addintest {

inline void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

class StatusLocal : public morvak::UILocalExample {
public:
    explicit StatusLocal(int32_t mode, int32_t id = 7) : UILocalExample(id, mode) {}

    void SetStatusText(const char16_t* text) override
    {
        status = QString::fromUtf16(text);
        ++statusCount;
    }
    bool OnContextMenu(Point* point) override
    {
        if (point != nullptr) menuPoint = *point;
        return hasContextMenu ? true : UILocalExample::OnContextMenu(point);
    }

    QString status;
    int statusCount = 0;
    bool hasContextMenu = false;
    Point menuPoint{-1, -1};
};

}  // namespace addintest
