#pragma once
// The window one label document is drawn and operated in. It owns no model: it paints the
// document's control manager into a back buffer, passes mouse, wheel and keys to the manager, runs
// the one-second timer (auto-save check, control timers, tooltips), shows the edit menu, takes
// pictures dropped from the library panes and print data sent by other programs.
//
// Without a document every handler only does the default handling. Main thread only.

#include <QByteArray>
#include <QImage>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/Geometry.h"

class QMenu;

namespace morvak {

class CQDKProDoc;

class CQDKClientView : public QWidget {
public:
    static constexpr int32_t ViewTimerId = 66666;
    static constexpr int32_t kTimerMs = 1000;
    static constexpr int32_t kEditMenuId = 119;
    // Menu commands and the quick-entry commands.
    enum : int32_t {
        kCut = 32815,
        kCopy = 32816,
        kPaste = 33847,
        kDelete = 32814,
        kToBack = 32907,
        kToFront = 32908,
        kEditProperties = 32956,
        kRfid = 32843,
        kQuickEntry = 32946,
        kQuickEntryToolbar = 32817,
    };

    // doc may be null; it must outlive the view.
    explicit CQDKClientView(CQDKProDoc* doc, QWidget* parent = nullptr);
    ~CQDKClientView() override;

    CQDKProDoc* Document() const { return doc_; }
    // The manager draws into this view, sized to it; the document is titled by its label name; the
    // timer starts.
    void OnInitialUpdate();
    // One timer step; the auto-save check runs only for ViewTimerId.
    void OnTimerStep(int32_t timerId);
    // Commands of the edit menu go to commandHandler, else to the document; quick entry is handled
    // by the view itself.
    void OnCommand(int32_t command);
    std::function<void(int32_t)> commandHandler;

    // A picture released at a screen point becomes a picture element centred there. False, with
    // nothing inserted, without a document or when the point lies outside the paper.
    bool DropImage(const QImage& image, QPoint screenPoint);
    // A symbol released at a screen point becomes a path element (colours 0 and -1) of the path's
    // size, centred there; the same refusals.
    bool DropSymbol(const QPainterPath& symbol, QPoint screenPoint);
    // Print data from another program (UTF-8 JSON array of records). Always answers true.
    bool OnCopyData(const QByteArray& bytes);
    // The token another program addresses its print data to: this view's id.
    int32_t WindowToken() const { return token_; }
    // Print data from the instance socket for the view with this token. Data that arrives while
    // the view's print window is open waits until it closes; answer is called once each piece was
    // handled (at once for an unknown token).
    static void RoutePrintData(int32_t token, const QByteArray& bytes, std::function<void()> answer);

    // The edit menu as shown by the context-menu events (owned by the view).
    QMenu* EditMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Pictures and glyphs dragged from the library panes of this process.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ShowEditMenu(QPoint screenPoint);
    // The design-unit box of a dropped thing of this pixel size centred on the release point;
    // false without a document or outside the paper.
    bool PlaceDrop(QPoint screenPoint, int32_t width, int32_t height, Rect& bounds) const;

    CQDKProDoc* doc_;
    QTimer timer_;
    QMenu* menu_ = nullptr;
    int32_t token_;
    struct SentData {
        QByteArray bytes;
        std::function<void()> answer;
    };
    std::deque<SentData> sentQueue_;
    bool printingSent_ = false;
};

}  // namespace morvak
