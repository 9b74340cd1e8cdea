/*
 * Implements the Qt side of the control host. DPI queries, repaint requests, client-to-screen
 * mapping and modifier-key tests are answered from the host widget or from the stored modifiers,
 * with screen-level fallbacks while no host is set.
 */
#include "ui/UIManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "ui/UIGeometry.h"

namespace morvak {

namespace {

// Rounds the primary screen's DPI reading to the nearest integer. Without a primary screen it
// answers 96.
int ScreenDpi(qreal (QScreen::*dpi)() const)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround((screen->*dpi)())) : 96;
}

}  // namespace

UIManager::UIManager(QWidget* host) : host_(host) {}

int UIManager::GetDpiX() const
{
    return host_ ? host_->logicalDpiX() : ScreenDpi(&QScreen::logicalDotsPerInchX);
}

int UIManager::GetDpiY() const
{
    return host_ ? host_->logicalDpiY() : ScreenDpi(&QScreen::logicalDotsPerInchY);
}

void UIManager::InvalidateAll()
{
    if (paintEnabled && host_) host_->update();
}

void UIManager::InvalidateRect(const Rect* rect)
{
    if (!paintEnabled || !host_) return;
    // A null rect repaints the whole host; an empty one requests nothing.
    if (rect == nullptr) {
        host_->update();
    } else if (!rect->IsEmpty()) {
        host_->update(ToQRect(*rect));
    }
}

bool UIManager::ClientToScreen(Point* point) const
{
    if (!host_ || point == nullptr) return false;
    const QPoint global = host_->mapToGlobal(QPoint(point->x, point->y));
    *point = Point{global.x(), global.y()};
    return true;
}

bool UIManager::IsAltDown() const
{
    return modifiers_.testFlag(Qt::AltModifier);
}

bool UIManager::IsCtrlDown() const
{
    return modifiers_.testFlag(Qt::ControlModifier);
}

bool UIManager::IsShiftDown() const
{
    return modifiers_.testFlag(Qt::ShiftModifier);
}

}  // namespace morvak
