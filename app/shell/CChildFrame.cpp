/*
 * Ties closing the MDI sub-window to closing its document. closeEvent asks OnCloseWindow, and once
 * that agrees, closing_ lets later close events pass without asking again.
 */
#include "app/shell/CChildFrame.h"

#include <QCloseEvent>

#include "app/shell/CQDKClientView.h"
#include "app/shell/CQDKProDoc.h"

namespace morvak {

CChildFrame::CChildFrame(CQDKClientView* view, QWidget* parent) : QMdiSubWindow(parent), view_(view)
{
    setWidget(view);
}

bool CChildFrame::OnCloseWindow()
{
    // No view or no document counts as closed.
    CQDKProDoc* doc = view_ ? view_->Document() : nullptr;
    return !doc || doc->OnCloseDocument();
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (closing_ || OnCloseWindow()) {
        closing_ = true;
        QMdiSubWindow::closeEvent(event);
    } else {
        event->ignore();
    }
}

}  // namespace morvak
