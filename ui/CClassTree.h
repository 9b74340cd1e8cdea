#pragma once
// The category chooser's frame "请选择所属类别": a tree (id 1000) with OK and Cancel. OK and a
// double-click on an item call ChooseSelected; the subclass fills the tree when it opens.

#include <QDialog>

class QTreeWidget;

namespace morvak {

class CClassTree : public QDialog {
    Q_OBJECT
public:
    explicit CClassTree(QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return tree_; }

    void accept() override;

protected:
    virtual void FillFolderTree() = 0;
    virtual void ChooseSelected() = 0;
    // Ends the modal run with OK.
    void Finish() { QDialog::accept(); }
    void showEvent(QShowEvent* event) override;

private:
    QTreeWidget* tree_;
    bool filled_ = false;
};

}  // namespace morvak
