#pragma once
// Toolbar customisation: shows or hides the toolbars and panes, makes user toolbars (ids 59432 to
// 59451) and puts commands on them, optionally with a picture of the user images. The commands are
// listed by category: all of them, or those of one of the four toolbars (its buttons, then the
// commands of its picture table that it has no button for). Like the rest of the layout, what is
// made here lasts until the program ends.

#include <QDialog>
#include <cstdint>
#include <vector>

class QComboBox;
class QListWidget;
class QPushButton;
class QToolBar;

namespace morvak {

class CMainFrame;

class CustomizeToolbarsDlg : public QDialog {
public:
    explicit CustomizeToolbarsDlg(CMainFrame& frame);

    QListWidget* Bars() const { return bars_; }
    QComboBox* CategoryBox() const { return categories_; }
    QListWidget* CommandList() const { return commands_; }
    QComboBox* ImageBox() const { return images_; }

    // A user toolbar of that name, listed and chosen; null when all 20 exist.
    QToolBar* NewToolbar(const QString& name);
    // Puts the chosen command on the chosen user toolbar, with the chosen user image; false when
    // no user toolbar or no command is chosen.
    bool AddChosenCommand();

private:
    void FillBars();
    void FillCategories();
    // The commands of the chosen category.
    void FillCommands();
    std::vector<int32_t> CategoryCommands() const;
    QToolBar* ChosenUserToolbar() const;

    CMainFrame& frame_;
    QListWidget* bars_;
    QComboBox* categories_;
    QListWidget* commands_;
    QComboBox* images_;
    QPushButton* newButton_;
};

}  // namespace morvak
