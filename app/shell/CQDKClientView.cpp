/*
 * Ties one label document's control manager to a Qt widget. The view paints the manager through an
 * off-screen buffer, hands it mouse, wheel and key input with the current modifiers, and ticks it
 * once a second. It turns library drops into picture or path elements centred on the release point
 * and builds the edit menu once. Each view takes a token from a process-wide counter and stays in
 * a token map while it lives. RoutePrintData uses that map to queue sent print data per view and
 * drain the queue, and a flag keeps a nested print window from starting a second drain.
 * OnInitialUpdate must run before the manager draws here, and the destructor unhooks the view only
 * if it is still the manager's host.
 */
#include "app/shell/CQDKClientView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <atomic>
#include <map>

#include "app/shell/CQDKProDoc.h"
#include "app/shell/LibraryDragData.h"
#include "platform/GdiPath.h"
#include "ui/UIBaseCanvas.h"
#include "ui/UIManager.h"
#include "ui/VirtualKey.h"

namespace morvak {

namespace {

// Tokens start at 1 and rise by one per view, so no two views made in one run share a token.
std::atomic<int32_t> nextToken{1};

// The views by token (main thread only).
std::map<int32_t, CQDKClientView*>& Views()
{
    // A function-local static, so the map exists on first use whatever the order of static
    // initialisation.
    static std::map<int32_t, CQDKClientView*> views;
    return views;
}

Point ToPoint(QPointF p)
{
    // Truncates toward zero, so (12.7, -0.5) becomes (12, 0).
    return {static_cast<int32_t>(p.x()), static_cast<int32_t>(p.y())};
}

struct MenuEntry {
    int32_t command;  // 0: separator
    const char* text;
};

// Listed in menu order; each command-0 entry becomes a separator.
constexpr MenuEntry kEditMenu[] = {
    {CQDKClientView::kCut, "剪切(&T)\tCtrl+X"},
    {CQDKClientView::kCopy, "复制(&C)\tCtrl+C"},
    {CQDKClientView::kPaste, "粘贴(P)"},
    {CQDKClientView::kDelete, "删除(&D)\tCtrl+D"},
    {0, nullptr},
    {CQDKClientView::kToBack, "置于底层(B)"},
    {CQDKClientView::kToFront, "置于顶层(F)"},
    {0, nullptr},
    {CQDKClientView::kEditProperties, "编辑属性(E)"},
    {0, nullptr},
    {CQDKClientView::kRfid, "RFID工具(R)"},
};

}  // namespace

CQDKClientView::CQDKClientView(CQDKProDoc* doc, QWidget* parent)
    : QWidget(parent), doc_(doc), token_(nextToken.fetch_add(1))
{
    // paintEvent covers the whole widget with its buffer, so Qt need not erase the background;
    // mouse tracking lets moves without a button reach the manager.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    timer_.setInterval(kTimerMs);
    // The timer always reports ViewTimerId, so every tick also runs the document's auto-save
    // check.
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { OnTimerStep(ViewTimerId); });
    Views()[token_] = this;
}

CQDKClientView::~CQDKClientView()
{
    // Unregistered first so RoutePrintData can no longer queue here; each piece still queued is
    // then answered without being printed.
    Views().erase(token_);
    for (SentData& data : sentQueue_)
        if (data.answer) data.answer();
    // Another view of the same document may have become the host since, and is left in place.
    if (doc_ && doc_->Manager().Host() == this) doc_->Manager().SetHost(nullptr);
}

void CQDKClientView::OnInitialUpdate()
{
    if (!doc_) return;
    doc_->Manager().SetHost(this);
    doc_->Manager().SetSize(width(), height());
    doc_->SetTitleToLabelName();
    timer_.start();
}

void CQDKClientView::OnTimerStep(int32_t timerId)
{
    if (!doc_) return;
    if (timerId == ViewTimerId) doc_->OnAutoSaveTimer();
    // The manager gets every timer id, ViewTimerId included, together with its current tick.
    doc_->Manager().OnTimer(static_cast<uint32_t>(timerId), doc_->Manager().CurrentTick());
}

void CQDKClientView::OnCommand(int32_t command)
{
    if (command == kQuickEntry || command == kQuickEntryToolbar) {
        // The view's token is the key RoutePrintData looks views up by.
        if (doc_) doc_->QuickEntry(token_);
        return;
    }
    // When commandHandler is set, it takes every other command and the document gets none.
    if (commandHandler)
        commandHandler(command);
    else if (doc_)
        doc_->OnCommand(command);
}

// Example: release at (300,200) in the view, window origin (10,10), work area at (20,30) gives
// (270,160); a 100x40 picture then starts at (220,140) before conversion to design units. Only the
// release point is tested against the paper, so a large drop can reach past its edge.
bool CQDKClientView::PlaceDrop(QPoint screenPoint, int32_t width, int32_t height, Rect& bounds) const
{
    if (!doc_) return false;
    const UIBaseCanvas& canvas = doc_->Canvas();
    const QPoint release = mapFromGlobal(screenPoint);
    const Point origin = canvas.LocalToWindow(0, 0);
    // paperRect and WindowToDesign are relative to the work area.
    const Point inWork{release.x() - origin.x - canvas.workRect.left, release.y() - origin.y - canvas.workRect.top};
    if (!canvas.paperRect.Contains(inWork)) return false;
    Point at{inWork.x - width / 2, inWork.y - height / 2};
    canvas.WindowToDesign(at.x, at.y);
    canvas.PixelsToDesign(width, height);
    bounds = {at.x, at.y, at.x + width, at.y + height};
    return true;
}

bool CQDKClientView::DropImage(const QImage& image, QPoint screenPoint)
{
    Rect bounds;
    // doc_ is checked inside PlaceDrop, so it is dereferenced below only after PlaceDrop
    // succeeded.
    if (image.isNull() || !PlaceDrop(screenPoint, image.width(), image.height(), bounds)) return false;
    return doc_->Canvas().InsertPicture(image, bounds);
}

void CQDKClientView::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags that are not library drags stay unaccepted, so no drop follows.
    if (doc_ && IsLibraryDrag(*event->mimeData())) event->acceptProposedAction();
}

void CQDKClientView::dragMoveEvent(QDragMoveEvent* event)
{
    if (doc_ && IsLibraryDrag(*event->mimeData())) event->acceptProposedAction();
    else event->ignore();
}

void CQDKClientView::dropEvent(QDropEvent* event)
{
    // Converted to screen coordinates because PlaceDrop maps the point back into the view itself.
    const QPoint screenPoint = mapToGlobal(event->position().toPoint());
    QString path;
    QPainterPath glyph;
    bool dropped = false;
    // A picture drag is tried first; the symbol reader runs only when the drag is not a picture.
    if (ReadPictureDrag(*event->mimeData(), path)) {
        QImageReader reader(path);
        // The && short-circuits, so the file is read only when it is an existing regular file; an
        // unreadable one gives a null image and DropImage refuses it.
        dropped = QFileInfo(path).isFile() && DropImage(reader.read(), screenPoint);
    } else if (ReadSymbolDrag(*event->mimeData(), glyph)) {
        dropped = DropSymbol(glyph, screenPoint);
    }
    if (dropped) event->acceptProposedAction();
    else event->ignore();
}

bool CQDKClientView::DropSymbol(const QPainterPath& symbol, QPoint screenPoint)
{
    // A path whose points give an empty extent is refused before any placement.
    const Rect extent = GdiPointBounds(GdiPathDataOf(symbol).points);
    Rect bounds;
    if (extent.IsEmpty() || !PlaceDrop(screenPoint, extent.Width(), extent.Height(), bounds)) return false;
    return doc_->Canvas().InsertIconPath(symbol, bounds);
}

bool CQDKClientView::OnCopyData(const QByteArray& bytes)
{
    // Answers true even without a document, when the data is dropped.
    if (doc_) doc_->PrintSentData(bytes);
    return true;
}

// Printing can open a modal print window whose event loop delivers more data for the same view.
// That data only joins the queue, and the outer loop below prints it when the window closes. An
// unknown token is answered at once.
void CQDKClientView::RoutePrintData(int32_t token, const QByteArray& bytes, std::function<void()> answer)
{
    const auto found = Views().find(token);
    if (found == Views().end()) {
        if (answer) answer();
        return;
    }
    CQDKClientView* view = found->second;
    view->sentQueue_.push_back({bytes, std::move(answer)});
    if (view->printingSent_) return;  // the open print window's handler takes it next
    // The view can be destroyed while OnCopyData's window runs; the QPointer ends the loop then,
    // and the destructor answers what is still queued.
    QPointer<CQDKClientView> alive(view);
    view->printingSent_ = true;
    while (alive && !alive->sentQueue_.empty()) {
        // Taken out of the queue before printing, so the destructor cannot answer this piece a
        // second time; its answer still runs from the local copy.
        SentData data = std::move(alive->sentQueue_.front());
        alive->sentQueue_.pop_front();
        alive->OnCopyData(data.bytes);
        if (data.answer) data.answer();
    }
    // Cleared only if the view survived, since a destroyed view's flag is gone.
    if (alive) alive->printingSent_ = false;
}

QMenu* CQDKClientView::EditMenu()
{
    // Built on first use and cached; parented to the view, so the view deletes it.
    if (menu_) return menu_;
    menu_ = new QMenu(this);
    for (const MenuEntry& entry : kEditMenu) {
        if (entry.command == 0) {
            menu_->addSeparator();
            continue;
        }
        QAction* action = menu_->addAction(QString::fromUtf8(entry.text));
        action->setData(entry.command);
        // Copied into the lambda so each action reports its own command.
        const int32_t command = entry.command;
        QObject::connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    }
    return menu_;
}

void CQDKClientView::ShowEditMenu(QPoint screenPoint)
{
    EditMenu()->popup(screenPoint);
}

void CQDKClientView::paintEvent(QPaintEvent* event)
{
    if (!doc_) return;
    // The whole view is drawn off-screen, then copied in one step.
    QImage buffer(size() * devicePixelRatio(), QImage::Format_RGB32);
    buffer.setDevicePixelRatio(devicePixelRatio());
    // White underneath, since the opaque-paint attribute leaves no erased background.
    buffer.fill(Qt::white);
    {
        QPainter offscreen(&buffer);
        const Rect client{0, 0, width(), height()};
        // The whole client area is repainted every time, not just the event's region.
        doc_->Manager().Paint(offscreen, client, client);
    }
    QPainter target(this);
    target.drawImage(0, 0, buffer);
    event->accept();
}

void CQDKClientView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (doc_) doc_->Manager().SetSize(width(), height());
}

void CQDKClientView::mouseMoveEvent(QMouseEvent* event)
{
    if (doc_) {
        doc_->Manager().SetModifiers(event->modifiers());
        // On every move with the left button up, EndLostPress runs before OnMouseMove sees the
        // point.
        if (!(event->buttons() & Qt::LeftButton)) doc_->Manager().EndLostPress();
        doc_->Manager().OnMouseMove(ToPoint(event->position()));
    }
    QWidget::mouseMoveEvent(event);
}

void CQDKClientView::mousePressEvent(QMouseEvent* event)
{
    // No explicit grab: a press may open a modal wizard, which must get the mouse. Qt's implicit
    // grab still follows a drag outside the view.
    if (doc_ && event->button() == Qt::LeftButton) {
        // Focus is taken on the press so the following keys reach this view.
        setFocus();
        doc_->Manager().SetModifiers(event->modifiers());
        doc_->Manager().OnLButtonDown(ToPoint(event->position()));
    }
    QWidget::mousePressEvent(event);
}

void CQDKClientView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && doc_) {
        doc_->Manager().SetModifiers(event->modifiers());
        doc_->Manager().OnLButtonUp(ToPoint(event->position()));
    } else if (event->button() == Qt::RightButton && doc_) {
        // The right button opens the edit menu on release and is never passed to the manager.
        ShowEditMenu(event->globalPosition().toPoint());
    }
    QWidget::mouseReleaseEvent(event);
}

void CQDKClientView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (doc_ && event->button() == Qt::LeftButton) {
        doc_->Manager().SetModifiers(event->modifiers());
        doc_->Manager().OnLButtonDblClk(ToPoint(event->position()));
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CQDKClientView::wheelEvent(QWheelEvent* event)
{
    if (doc_) {
        doc_->Manager().SetModifiers(event->modifiers());
        const uint32_t flags = MouseKeyFlagsFromQt(event->buttons(), event->modifiers());
        // Only the vertical wheel delta is passed, in Qt's eighths of a degree (120 per notch).
        doc_->Manager().OnMouseWheel(flags, event->angleDelta().y(), ToPoint(event->position()));
    }
    QWidget::wheelEvent(event);
}

void CQDKClientView::keyPressEvent(QKeyEvent* event)
{
    if (doc_) {
        doc_->Manager().SetModifiers(event->modifiers());
        const uint32_t key = VirtualKeyFromQt(event->key(), event->modifiers());
        // Keys with no virtual-key mapping (0) never reach the manager; the base handler still
        // runs.
        if (key != 0) doc_->Manager().OnKeyDown(key, ShiftStateFromQt(event->modifiers()));
    }
    QWidget::keyPressEvent(event);
}

void CQDKClientView::keyReleaseEvent(QKeyEvent* event)
{
    if (doc_) {
        doc_->Manager().SetModifiers(event->modifiers());
        const uint32_t key = VirtualKeyFromQt(event->key(), event->modifiers());
        if (key != 0) doc_->Manager().OnKeyUp(key, ShiftStateFromQt(event->modifiers()));
    }
    QWidget::keyReleaseEvent(event);
}

void CQDKClientView::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click shows the menu on release; this serves the menu key.
    if (doc_ && event->reason() != QContextMenuEvent::Mouse) ShowEditMenu(event->globalPos());
    else QWidget::contextMenuEvent(event);
}

}  // namespace morvak
