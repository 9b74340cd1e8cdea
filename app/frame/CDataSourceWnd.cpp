/*
 * Builds the data-source pane: a name box, a "..." button, a two-command toolbar, a two-column
 * grid and a description label, all children of body_ and placed by hand whenever body_ is
 * resized. ShowFields rebuilds one row per field binding, each holding a combo box of data-set
 * fields. Combo-box choices, double-clicks and both toolbar commands act on whatever document
 * links_.activeDocument returns, and do nothing when it returns null. The pane holds only its
 * widgets and the row icons; the mapping itself stays in the document.
 */
#include "app/frame/CDataSourceWnd.h"

#include <json/value.h>

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

#include "app/shell/CQDKClientDoc.h"
#include "data/dialogs/CDataSourceFormat.h"
#include "foundation/CQDKClientData.h"
#include "foundation/JsonStyledWriter.h"
#include "foundation/TextConversion.h"
#include "ui/ControlId.h"
#include "ui/ResourceTable.h"

namespace morvak {
namespace {

// Fixed pixel height of the description label; AdjustLayout subtracts it from the grid's height
// and the minimum body size includes it.
constexpr int kDescriptionHeight = 48;
// Key colour passed to WithTransparentKey for the toolbar strip; kIconKey below is the key for the
// row icons.
const QRgb kToolBarKey = qRgb(255, 0, 255);
const QRgb kIconKey = qRgb(255, 255, 255);

// Binding kind → PNG resource of its row icon.
const std::pair<int32_t, uint32_t> kKindIcons[] = {
    {FieldBinding::Text, 486}, {FieldBinding::Image, 484},   {FieldBinding::Barcode1D, 483},
    {FieldBinding::Code2D, 485}, {FieldBinding::Grid, 487},
};

// The strip holds 16 × 16 pictures side by side, so index 1 takes x 16 to 31.
QIcon ToolBarImage(const QImage& strip, int index)
{
    return QIcon(QPixmap::fromImage(strip.copy(index * 16, 0, 16, 16)));
}

}  // namespace

CDataSourceWnd::CDataSourceWnd(Links links, QWidget* parent)
    : QDockWidget(QStringLiteral("数据件"), parent),
      links_(std::move(links)),
      body_(new QWidget(this)),
      nameBox_(WithControlId(new QLineEdit(body_), kNameBoxId)),
      chooseButton_(WithControlId(new QPushButton(QStringLiteral("..."), body_), kChooseId)),
      toolBar_(WithControlId(new QToolBar(body_), kToolBarId)),
      grid_(WithControlId(new QTreeWidget(body_), kGridId)),
      description_(new QLabel(body_))
{
    SetControlId(this, kPaneId);
    setWidget(body_);
    // body_ has no layout, so this filter is how the pane learns of body resizes and reruns
    // AdjustLayout.
    body_->installEventFilter(this);

    nameBox_->setReadOnly(true);
    // The name box only shows the data-set name that ShowFields sets; the user cannot edit or
    // focus it.
    nameBox_->setEnabled(false);
    connect(chooseButton_, &QPushButton::clicked, this, &CDataSourceWnd::OnChooseDataSet);

    // Locked, no grip, no borders, owned by the pane.
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->toggleViewAction()->setVisible(false);
    const QImage strip = WithTransparentKey(LoadPngResource(kToolBarId), kToolBarKey);
    // Each entry's position is also its picture index in the strip, so sample uses picture 0 and
    // clear uses picture 1; each action's data holds its command id.
    const std::pair<int, void (CDataSourceWnd::*)()> commands[] = {{kSampleCommand, &CDataSourceWnd::OnShowSample},
                                                                   {kClearCommand, &CDataSourceWnd::OnClearBinding}};
    for (int i = 0; i < 2; ++i) {
        QAction* action = toolBar_->addAction(ToolBarImage(strip, i), QString());
        SetControlId(action, commands[i].first);
        action->setData(commands[i].first);
        connect(action, &QAction::triggered, this, commands[i].second);
    }

    // The body places its parts itself (AdjustLayout): its least size keeps each of them and a few
    // grid rows in view, so the dock neither folds to its title nor logs a negative size.
    body_->setMinimumSize(3 * kButtonWidth, 5 * kRowHeight + toolBar_->sizeHint().height() + kDescriptionHeight);

    grid_->setColumnCount(2);
    grid_->setHeaderHidden(true);
    grid_->setRootIsDecorated(false);
    grid_->setIndentation(0);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With both sections stretched, the field name and the drop-down share the width equally.
    grid_->header()->setSectionResizeMode(QHeaderView::Stretch);
    QPalette palette = grid_->palette();
    palette.setColor(QPalette::Highlight, QColor(0xB4, 0xC9, 0xE9));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    grid_->setPalette(palette);
    connect(grid_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OnRowDoubleClicked(item); });
    connect(grid_, &QTreeWidget::currentItemChanged, this, &CDataSourceWnd::ShowDescription);

    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description_->setFrameShape(QFrame::StyledPanel);

    for (const auto& [kind, id] : kKindIcons) {
        const QImage image = LoadPngResource(id);
        // If a kind's resource fails to load, that kind has no entry, and its rows show no icon.
        if (!image.isNull()) icons_[kind] = WithTransparentKey(image, kIconKey);
    }
    UpdateCommandStates();
    AdjustLayout();
}

QComboBox* CDataSourceWnd::RowBox(int row) const
{
    // topLevelItem returns null past the last row, and the cast returns null if column 1 holds no
    // combo box.
    QTreeWidgetItem* item = grid_->topLevelItem(row);
    return item ? qobject_cast<QComboBox*>(grid_->itemWidget(item, 1)) : nullptr;
}

void CDataSourceWnd::ShowFields(const QString& dataSet, const FieldMapping& mapping, const FieldTypeMap& types)
{
    nameBox_->setText(dataSet);
    // Repainting is held off while the rows are rebuilt, then turned back on and the viewport
    // repainted once.
    grid_->setUpdatesEnabled(false);
    grid_->clear();
    // The leading empty option means "no field" and is also what a row without a mapping entry
    // selects; field names follow the iteration order of types.
    QStringList options{QString()};
    for (const auto& [field, type] : types) options << field;
    QFont nameFont(QStringLiteral("宋体"), 10);
    // Rows come from the bindings, not from the mapping, so a mapping entry with no matching
    // binding gets no row.
    for (const auto& binding : CQDKClientData::Instance().FieldBindings()) {
        auto* item = new QTreeWidgetItem(grid_, QStringList{binding->fieldName});
        item->setData(0, kElementIdRole, binding->elementId);
        item->setData(0, kKindRole, binding->kind);
        item->setFont(0, nameFont);
        item->setSizeHint(0, QSize(0, kRowHeight));
        if (const auto icon = icons_.find(binding->kind); icon != icons_.end())
            item->setIcon(0, QIcon(QPixmap::fromImage(icon->second)));
        // A list only: the value cannot be typed.
        auto* box = new QComboBox;
        box->addItems(options);
        const QString value = mapping.value(binding->fieldName);
        // Example: mapping value "Price" with options {"", "Qty"} gives index -1, so the box has
        // no current item and its placeholder shows "Price"; a missing entry gives "" and so index
        // 0.
        const int index = box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) box->setPlaceholderText(value);  // a field the data set does not offer is still shown
        box->setCurrentIndex(index);
        // textActivated fires only on a user's choice, so setting the index while building writes
        // nothing into the document.
        connect(box, &QComboBox::textActivated, this, [this, item](const QString& text) { OnRowChosen(item, text); });
        grid_->setItemWidget(item, 1, box);
    }
    grid_->setUpdatesEnabled(true);
    grid_->viewport()->update();
    ShowDescription();
    UpdateCommandStates();
}

void CDataSourceWnd::OnRowChosen(QTreeWidgetItem* item, const QString& value)
{
    // With no active document the choice is not stored, though the box keeps showing it.
    CQDKClientDoc* document = links_.activeDocument ? links_.activeDocument() : nullptr;
    if (document == nullptr) return;
    // The mapping is keyed by the row's column-0 text, so two rows with the same field name share
    // one entry.
    document->Mapping()[item->text(0)] = value;
}

void CDataSourceWnd::OnRowDoubleClicked(QTreeWidgetItem* item)
{
    CQDKClientDoc* document = links_.activeDocument ? links_.activeDocument() : nullptr;
    if (item == nullptr || document == nullptr) return;
    // The element id was stored under kElementIdRole when the row was built.
    document->SelectElementById(item->data(0, kElementIdRole).toInt());
}

void CDataSourceWnd::OnChooseDataSet()
{
    if (CQDKClientDoc* document = links_.activeDocument ? links_.activeDocument() : nullptr)
        document->ChooseDataSet();
}

void CDataSourceWnd::OnClearBinding()
{
    CQDKClientDoc* document = links_.activeDocument ? links_.activeDocument() : nullptr;
    if (document == nullptr) return;
    document->ClearDataSet();
    // The rows are rebuilt from the document's values after ClearDataSet, so the pane shows
    // whatever clearing left.
    ShowFields(document->DataSetName(), document->Mapping(), document->FieldTypes());
}

void CDataSourceWnd::OnShowSample()
{
    // Members come out in byte order of their UTF-8 names; a repeated name keeps the later number.
    Json::Value sample(Json::objectValue);
    // Example: rows B, A, B give {"A": "示例数据 2", "B": "示例数据 3"}.
    for (int i = 0; i < grid_->topLevelItemCount(); ++i)
        sample[WideStringToUtf8(grid_->topLevelItem(i)->text(0))] =
            WideStringToUtf8(QStringLiteral("示例数据 %1").arg(i + 1));
    CDataSourceFormat window(this);
    window.text = Utf8StringToWide(JsonStyledWriter::Write(sample));
    window.exec();
}

void CDataSourceWnd::UpdateCommandStates()
{
    // A missing callback or a count of zero disables the button.
    chooseButton_->setEnabled(links_.openDocuments && links_.openDocuments() > 0);
}

void CDataSourceWnd::ShowDescription()
{
    const QTreeWidgetItem* item = grid_->currentItem();
    // The name is HTML-escaped so markup in a field name shows literally; with no current row the
    // label is emptied.
    description_->setText(item ? QStringLiteral("<b>%1</b>").arg(item->text(0).toHtmlEscaped()) : QString());
}

bool CDataSourceWnd::eventFilter(QObject* watched, QEvent* event)
{
    // The base result is returned, so the resize still reaches body_ after the layout is redone.
    if (watched == body_ && event->type() == QEvent::Resize) AdjustLayout();
    return QDockWidget::eventFilter(watched, event);
}

void CDataSourceWnd::focusInEvent(QFocusEvent* event)
{
    QDockWidget::focusInEvent(event);
    // Focus given to the pane goes to the grid so the keyboard works on the rows at once.
    grid_->setFocus();
}

// Name box and "..." on top, the toolbar below them, the grid down to the description area.
void CDataSourceWnd::AdjustLayout()
{
    const QRect area = body_->rect();
    const int toolBarHeight = toolBar_->sizeHint().height();
    // Example: a body of 200 × 300 with a 25-pixel toolbar gives a name box 165 wide, the button
    // at x 165, the grid from y 48 with height 300 − 23 − 25 − 48 = 204, and the description at y
    // 252.
    nameBox_->setGeometry(area.left(), area.top(), std::max(0, area.width() - kButtonWidth), kRowHeight);
    chooseButton_->setGeometry(area.right() + 1 - kButtonWidth, area.top(), kButtonWidth, kRowHeight);
    toolBar_->setGeometry(area.left(), area.top() + kRowHeight, area.width(), toolBarHeight);
    const int gridTop = area.top() + kRowHeight + toolBarHeight;
    const int gridHeight = std::max(0, area.height() - kRowHeight - toolBarHeight - kDescriptionHeight);
    grid_->setGeometry(area.left(), gridTop, area.width(), gridHeight);
    description_->setGeometry(area.left(), gridTop + gridHeight, area.width(), kDescriptionHeight);
}

}  // namespace morvak
