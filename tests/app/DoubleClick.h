#pragma once
// Double clicks delivered through a window, as the system delivers them.

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace qdktest {

// The first click of a double click. QTest's own release lets the double-click time pass after it,
// so this one releases at the press's time; a QTest::mousePress that follows is the second press.
inline void FirstClickOfDouble(QWindow* window, QPoint at)
{
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, false);
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        {}, QTest::lastMouseTimestamp);
    QApplication::processEvents();
}

}  // namespace qdktest
