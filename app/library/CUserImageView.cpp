/*
 * Base of the user-picture pane: a toolbar with an add button above an icon list of thumbnails of
 * the files in the user picture folder, plus a context menu that deletes one. FillPictures keeps
 * paths_ and the list rows parallel, so PicturePath maps a row from a drag or from the current
 * item back to its file. Adding and deleting are left to a subclass, which must also call
 * FillPictures; the constructor leaves the list empty.
 */
#include "app/library/CUserImageView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QImageReader>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/library/LibraryPaneKit.h"
#include "app/library/PaneIconList.h"
#include "app/shell/LibraryDragData.h"
#include "foundation/CQDKClientData.h"
#include "ui/SymbolFonts.h"
#include "ui/UserPictures.h"

namespace morvak {

namespace {

// Picture resource of the add button, whose page 0 is used.
constexpr uint32_t kToolBarPicture = 174;

// The picture scaled into a white square, centred; white alone when the file cannot be decoded.
QPixmap Thumbnail(const QString& path)
{
    QImage square(kSymbolSize, kSymbolSize, QImage::Format_RGB32);
    square.fill(Qt::white);
    QImageReader reader(path);
    // The size is read from the file header without decoding; a format that cannot report it
    // leaves the square white.
    const QSize size = reader.size();
    if (size.width() > 0 && size.height() > 0) {
        // The longer side is scaled to kSymbolSize: with a side S, a 200×100 picture scales by
        // S/200 to S by S/2 and is drawn at (0, S/4).
        const double scale = double(kSymbolSize) / std::max(size.width(), size.height());
        // At least 1 pixel each way, so a very thin picture still has a size to decode to.
        const QSize drawn(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale)));
        // Setting the scaled size before read makes the reader decode straight to thumbnail size.
        reader.setScaledSize(drawn);
        const QImage picture = reader.read();
        if (!picture.isNull()) {
            QPainter painter(&square);
            painter.drawImage(QPoint((kSymbolSize - drawn.width()) / 2, (kSymbolSize - drawn.height()) / 2), picture);
        }
    }
    return QPixmap::fromImage(square);
}

}  // namespace

CUserImageView::CUserImageView(QWidget* parent) : QDockWidget(QStringLiteral("我的图标"), parent)
{
    setObjectName(QStringLiteral("pane135"));
    auto* client = new QWidget(this);
    toolBar_ = new QToolBar(client);
    toolBar_->setObjectName(QStringLiteral("toolbar173"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    QAction* add = toolBar_->addAction(ToolBarIcon(kToolBarPicture, 0), QStringLiteral("添加图片"));
    // The command id goes into the action's data so the action can be found by its command.
    add->setData(int(kAddPictures));
    add->setToolTip(add->text());
    connect(add, &QAction::triggered, this, [this] { AddPictures(); });

    list_ = new PaneIconList(client);
    // Row -1 means no item under the drag and gives no drag data.
    list_->dragData = [this](int row) { return row >= 0 ? MakePictureDrag(PicturePath(row)) : nullptr; };
    list_->viewport()->installEventFilter(this);
    setFocusProxy(list_);
    // The menu holds only the delete entry, so its handler ignores the command id it is given.
    menu_ = MakeCommandMenu(this, 15207, QStringLiteral("操作"), {{kDeletePicture, "删除(&D)\tCtrl+D"}},
                            [this](int32_t) { DeleteSelectedPicture(); });

    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolBar_);
    column->addWidget(list_);
    setWidget(client);
}

QString CUserImageView::PictureFolder()
{
    return CQDKClientData::Instance().UserImagesFolder();
}

void CUserImageView::FillPictures()
{
    list_->clear();
    // The list and paths_ are cleared and filled together, so row i of one always matches entry i
    // of the other.
    paths_.clear();
    const QDir folder(PictureFolder());
    for (const QString& name : UserPictureNames(PictureFolder())) {
        const QString path = folder.filePath(name);
        paths_.push_back(path);
        list_->addItem(new QListWidgetItem(QIcon(Thumbnail(path)), name));
    }
}

QString CUserImageView::PicturePath(int row) const
{
    return row >= 0 && size_t(row) < paths_.size() ? paths_[size_t(row)] : QString();
}

QMenu* CUserImageView::ContextMenuAt(QPoint viewportPoint, bool fromKeyboard)
{
    // A request from the keyboard gets no menu, as there is no clicked item to act on.
    if (fromKeyboard) return nullptr;
    QListWidgetItem* hit = list_->itemAt(viewportPoint);
    if (!hit) return nullptr;
    list_->setFocus();
    // The clicked item becomes current because DeleteSelectedPicture acts on the current row.
    list_->setCurrentItem(hit);
    return menu_;
}

bool CUserImageView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        if (QMenu* menu = ContextMenuAt(request->pos(), request->reason() == QContextMenuEvent::Keyboard))
            menu->popup(request->globalPos());
        // Consumed even when no menu is shown, so the list's own context handling never runs.
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

}  // namespace morvak
