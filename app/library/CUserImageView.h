#pragma once
// The picture pane "我的图标": a thumbnail of every .jpg, .jpeg, .png and .bmp file in
// <data folder>/UserImages, a toolbar button that adds pictures and a context menu that deletes
// one; a picture dragged onto a designer view becomes a picture element there.
// CUserImageViewPro adds and deletes.

#include <QDockWidget>
#include <QString>
#include <cstdint>
#include <vector>

class QMenu;
class QToolBar;

namespace morvak {

class PaneIconList;

class CUserImageView : public QDockWidget {
    Q_OBJECT
public:
    enum : int32_t { kAddPictures = 145, kDeletePicture = 20008 };

    explicit CUserImageView(QWidget* parent = nullptr);

    virtual void AddPictures() = 0;
    virtual void DeleteSelectedPicture() = 0;

    // Rebuilds the list from the folder.
    void FillPictures();
    // The folder the pictures are kept in.
    static QString PictureFolder();

    // The delete menu for a right click at a point of the list's viewport on an item; none
    // elsewhere or for a request from the keyboard.
    QMenu* ContextMenuAt(QPoint viewportPoint, bool fromKeyboard);

    PaneIconList* List() const { return list_; }
    QToolBar* ToolBar() const { return toolBar_; }
    // The file of a list row; empty when there is none.
    QString PicturePath(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolBar* toolBar_;
    PaneIconList* list_;
    QMenu* menu_;
    std::vector<QString> paths_;  // by list row
};

}  // namespace morvak
