#pragma once
// The window list of the main frame: the open labels by title; the chosen one is activated or
// closed (through its save prompt).

#include <QDialog>

class QListWidget;
class QPushButton;

namespace morvak {

class CMainFrame;

class WindowListDlg : public QDialog {
public:
    explicit WindowListDlg(CMainFrame& frame);

    QListWidget* List() const { return list_; }
    // Activates the chosen label and closes the dialog.
    void ActivateChosen();
    // Closes the chosen labels; those whose save prompt was cancelled stay listed.
    void CloseChosen();

private:
    void Fill();

    CMainFrame& frame_;
    QListWidget* list_;
};

}  // namespace morvak
