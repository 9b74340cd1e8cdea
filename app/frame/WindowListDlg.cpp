/*
 * Dialog that lists the frame's open documents by title, with buttons to activate the current
 * entry or close every selected one. Each list item carries its document's pointer in
 * Qt::UserRole. Fill rebuilds the items from CMainFrame::OpenDocuments and runs again after
 * closing, so the list follows the frame.
 */
#include "app/frame/WindowListDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/frame/CMainFrame.h"
#include "app/shell/CQDKProDoc.h"

namespace morvak {

namespace {

// The pointer is valid only while the document stays open; the items are rebuilt after closing so
// a stale one is not read.
CQDKProDoc* DocumentOf(const QListWidgetItem* item)
{
    return static_cast<CQDKProDoc*>(item->data(Qt::UserRole).value<void*>());
}

}  // namespace

WindowListDlg::WindowListDlg(CMainFrame& frame) : QDialog(&frame), frame_(frame), list_(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("窗口"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* activate = new QPushButton(QStringLiteral("激活(&A)"), this);
    auto* closeWindows = new QPushButton(QStringLiteral("关闭窗口(&C)"), this);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    connect(activate, &QPushButton::clicked, this, &WindowListDlg::ActivateChosen);
    connect(closeWindows, &QPushButton::clicked, this, &WindowListDlg::CloseChosen);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_, &QListWidget::itemDoubleClicked, this, &WindowListDlg::ActivateChosen);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {activate, closeWindows, ok}) buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    Fill();
}

void WindowListDlg::Fill()
{
    list_->clear();
    CQDKProDoc* active = frame_.ActiveDocument();
    for (CQDKProDoc* doc : frame_.OpenDocuments()) {
        auto* item = new QListWidgetItem(doc->Title(), list_);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(doc)));
        // The frame's active document becomes the current item; with no active document no item is
        // current.
        if (doc == active) list_->setCurrentItem(item);
    }
}

void WindowListDlg::ActivateChosen()
{
    QListWidgetItem* item = list_->currentItem();
    // Activation follows the current item, not the whole extended selection.
    if (!item) return;
    frame_.ActivateDocument(DocumentOf(item));
    accept();
}

void WindowListDlg::CloseChosen()
{
    // The selected documents are gathered before any is closed; Fill then drops the closed ones
    // and keeps those whose close was cancelled.
    std::vector<CQDKProDoc*> chosen;
    for (QListWidgetItem* item : list_->selectedItems()) chosen.push_back(DocumentOf(item));
    for (CQDKProDoc* doc : chosen) frame_.CloseDocument(doc);
    Fill();
}

}  // namespace morvak
