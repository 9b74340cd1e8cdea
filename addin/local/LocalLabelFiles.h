#pragma once
// The local designer's label files: new, open, load, save and close the label on its design
// surface; modify, copy and delete labels and make categories in the user library; add user
// pictures; show a sample record of the data items. Every message and dialog goes through the
// designer's prompts; what the designer shows besides (the label's name, the status text, its
// trees and picture grid) it is told through hooks, each of which may be empty.
//
// At most one label is open: the surface is visible exactly then. Every way of opening or creating
// a label closes the open one first, asking to save it when it is modified; a label whose save
// failed or was cancelled stays open, and the new one is not opened.
//
// Main thread only.

#include <QString>
#include <QStringList>
#include <functional>

namespace morvak {

class LocalDesignerPrompts;
class UIBaseCanvas;

// The data folder "Files" and the two libraries the commands write into.
struct LocalLabelFolders {
    QString files;
    QString userLabels;
    QString userImages;
};

// The subject of modify, copy and delete: a tree item (text, data) or search record (title, path).
struct LibraryItem {
    QString name;
    QString path;
};

struct LocalLabelHooks {
    std::function<void(const QString&)> showLabelName;  // the open label's name ("" when none)
    std::function<void(const QString&)> showStatus;     // the status text
    std::function<void()> rebuildUserTree;
    std::function<void()> reloadUserPictures;
    std::function<void()> labelClosed;  // after the surface closed the label
};

class LocalLabelFiles {
public:
    LocalLabelFiles(UIBaseCanvas& canvas, LocalDesignerPrompts& prompts, LocalLabelFolders folders,
                    LocalLabelHooks hooks);

    bool IsLabelOpen() const;
    const LocalLabelFolders& Folders() const { return folders_; }

    // True when no label is open afterwards: nothing was open, or it was closed (saved first when
    // the user asked for it and the save succeeded).
    bool CloseLabel();
    // The paper wizard; on OK the open label is closed and an empty one shown as "新建标签".
    void NewLabel();
    // A label file from anywhere, opened without a path ("本地标签"): saving it asks for a place
    // in the library.
    void OpenLabel();
    // A label of the library trees or search: the file at path, kept as keptPath ("" for a
    // preset label, which is saved into the user library), shown as name. True when it is open.
    bool LoadLabelIntoCanvas(const QString& path, const QString& keptPath, const QString& name);
    // Writes the open label to its path, or first asks for a category and name in the user
    // library. True when it was written; a failed save leaves the label modified.
    bool SaveLabel();

    // Renames or moves a label file (not a category) through the save-label dialog; the open
    // label of that file is closed first.
    void ModifyLabel(const LibraryItem& item);
    // Copies a label under a new name with a new label id.
    void CopyLabel(const LibraryItem& item);
    // Deletes the file after asking; an open label of it stays open, the tree is left as it is.
    void DeleteLabel(const LibraryItem& item);
    // A new category directly below the user library, named in the name prompt.
    void NewCategory();
    // The category manager; the tree is rebuilt when it changed anything.
    void ManageCategories();
    // Copies chosen pictures into the user pictures under free names.
    void UploadIcons();
    // One record of the data items' field names with the values "示例数据 1", "示例数据 2" ...
    void ShowSampleRecord(const QStringList& fieldNames);
    // That record as styled JSON, keys in the writer's order; a later equal name wins.
    static QString SampleRecordText(const QStringList& fieldNames);

private:
    // Writes the label file; empty when it was written, else why not, to follow "保存失败：".
    QString WriteLabelFile(const QString& path);
    // The message of a failed write, or the saved state of a written label; true when written.
    bool FinishWrite(const QString& failure);
    bool OpenFromBytes(const QString& keptPath, const QByteArray& bytes);
    void ShowLabelName(const QString& name);
    void ShowStatus(const QString& text);
    void RebuildUserTree();

    UIBaseCanvas& canvas_;
    LocalDesignerPrompts& prompts_;
    LocalLabelFolders folders_;
    LocalLabelHooks hooks_;
};

}  // namespace morvak
