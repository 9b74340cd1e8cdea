#pragma once
// Control host bound to a QWidget: repaints go to QWidget::update, DPI and screen coordinates come
// from the widget, and the modifier keys are those of the last input event the host passed on.
// The host may be null (until a view takes the manager); then nothing is repainted.

#include <QPointer>
#include <QWidget>

#include "ui/UIBaseManager.h"

namespace morvak {

class UIManager : public UIBaseManager {
public:
    explicit UIManager(QWidget* host);

    int GetDpiX() const override;
    int GetDpiY() const override;
    void InvalidateAll() override;
    void InvalidateRect(const Rect* rect) override;
    bool ClientToScreen(Point* point) const override;
    bool IsAltDown() const override;
    bool IsCtrlDown() const override;
    bool IsShiftDown() const override;

    QWidget* Host() const { return host_; }
    // The view that shows the controls; null until one does.
    void SetHost(QWidget* host) { host_ = host; }
    // The host calls this with each input event's modifiers before passing the event on.
    void SetModifiers(Qt::KeyboardModifiers modifiers) { modifiers_ = modifiers; }

private:
    QPointer<QWidget> host_;
    Qt::KeyboardModifiers modifiers_;
};

}  // namespace morvak
