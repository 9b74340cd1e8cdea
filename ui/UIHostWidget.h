#pragma once
// A QWidget that hosts one control tree through its UIManager: it passes its input, timer and resize
// events to the manager (Qt's implicit mouse grab stands for the capture) and paints the tree on
// white into Qt's backing store.

#include <QBasicTimer>
#include <QWidget>
#include <memory>

#include "ui/UIControl.h"
#include "ui/UIManager.h"

namespace morvak {

class UIHostWidget : public QWidget {
public:
    // The timer ticks every timerIntervalMs: 1000 in the designer view, 200 in other hosts.
    explicit UIHostWidget(int timerIntervalMs = 200, QWidget* parent = nullptr);
    ~UIHostWidget() override;

    UIManager& Manager() { return manager_; }
    // Makes root the manager's root control, owned by this widget, and lays it out at the client size.
    void SetRootControl(std::unique_ptr<UIControl> root);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    UIManager manager_;
    std::unique_ptr<UIControl> root_;  // declared after the manager: goes first
    QBasicTimer timer_;
};

}  // namespace morvak
