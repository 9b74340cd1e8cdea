#pragma once
// The MDI child window holding one label document's view. Closing it closes the document, with
// its save prompt; a document that stays open keeps the window.

#include <QMdiSubWindow>
#include <cstdint>

namespace morvak {

class CQDKClientView;

class CChildFrame : public QMdiSubWindow {
public:
    static constexpr int32_t kCloseWindow = 57648;

    // Takes the view as its widget.
    explicit CChildFrame(CQDKClientView* view, QWidget* parent = nullptr);

    CQDKClientView* View() const { return view_; }
    // Close Window: true when the document closed (or there was none).
    bool OnCloseWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CQDKClientView* view_;
    bool closing_ = false;
};

}  // namespace morvak
