/*
 * Lays out the barcode editor dialog and keeps its tree, tabs, pages and preview in step. A
 * subclass adds pages with AddPage and then calls Start, which selects the symbology before it
 * connects the tree, so that first selection runs no type rules. Each later choice goes through
 * OnTreeSelection to the subclass's Symbology, ApplyTypeRules and DrawSymbol.
 */
#include "designer/editors/BarcodeEditorFrame.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer/editors/BarcodePreview.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"

namespace morvak {

namespace {

constexpr int kPreviewWidth = 360;
constexpr int kPreviewHeight = 120;

}  // namespace

BarcodeEditorFrame::BarcodeEditorFrame(const Frame& frame, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(frame.caption);
    SetControlId(this, frame.dialogId);
    auto* layout = new QVBoxLayout(this);
    // A fixed-size constraint sizes the dialog to its contents, so adding pages or the buttons in
    // Start resizes it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    tabs_ = WithControlId(new QTabBar(this), frame.tabsId);
    layout->addWidget(tabs_);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    auto* treeColumn = new QVBoxLayout;
    treeColumn->addWidget(new QLabel(QStringLiteral("条码类型："), this));
    tree = WithControlId(new QTreeWidget(this), kTreeId);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    tree->setFixedWidth(140);
    for (const QString& name : frame.typeNames) tree->addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
    treeColumn->addWidget(tree);
    row->addLayout(treeColumn);
    pages_ = new QStackedWidget(this);
    row->addWidget(pages_, 1);
    graphics = WithControlId(new QCheckBox(QStringLiteral("以图形方式打印条码(&P)"), this), kGraphicsId);
    layout->addWidget(graphics);
    previewLabel_ = WithControlId(new QLabel(this), kPreviewId);
    previewLabel_->setFixedSize(kPreviewWidth, kPreviewHeight);
    previewLabel_->setAlignment(Qt::AlignCenter);
    layout->addWidget(previewLabel_, 0, Qt::AlignHCenter);

    // Tab i shows page i. This holds because AddPage appends a tab and a page together.
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
}

void BarcodeEditorFrame::AddPage(const QString& tab, QWidget* page)
{
    tabs_->addTab(tab);
    pages_->addWidget(page);
}

void BarcodeEditorFrame::Start(const QString& symbology, bool printAsGraphics)
{
    // The match is exact and case-sensitive; when no item matches, nothing is selected and the
    // tree starts with no choice.
    const QList<QTreeWidgetItem*> items = tree->findItems(symbology, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!items.isEmpty()) tree->setCurrentItem(items.front());
    graphics->setChecked(printAsGraphics);
    tabs_->setCurrentIndex(0);
    pages_->setCurrentIndex(0);
    // The OK/Cancel row is appended here, below the preview, after all the other controls.
    layout()->addWidget(MakeOkCancelButtons(this));
    connect(tree, &QTreeWidget::itemSelectionChanged, this, &BarcodeEditorFrame::OnTreeSelection);
}

QString BarcodeEditorFrame::SelectedType() const
{
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text(0);
}

void BarcodeEditorFrame::OnTreeSelection()
{
    const QString name = SelectedType();
    // An empty selection or the current symbology changes nothing, so the type rules run only on a
    // real change.
    if (name.isEmpty() || name == Symbology()) return;
    // Symbology returns a reference, so this writes the subclass's own field before ApplyTypeRules
    // reads it.
    Symbology() = name;
    ApplyTypeRules();
    UpdatePreview();
}

void BarcodeEditorFrame::UpdatePreview()
{
    Size size;
    // DrawSymbol fills path_ and size; a false result keeps the previous picture.
    if (!DrawSymbol(path_, size)) return;
    // The contents rect is at most the label's 360 by 120, so the image never exceeds it.
    const QImage image = RenderBarcodePreview(path_, size, previewLabel_->contentsRect().size());
    if (image.isNull()) return;
    preview_ = image;
    previewLabel_->setPixmap(QPixmap::fromImage(preview_));
}

}  // namespace morvak
