/*
 * Shows a PropertyPage in a two-column tree. SetPage flattens the rows depth-first into rows_,
 * maps each row pointer to its index and keeps each value's text as built. Rebuild then makes one
 * tree item per row, and each item carries that index in kRowRole. The delegate and the click
 * handlers use that index to find the row. Commits change the row inside page_, refresh its cell
 * and those of its ancestor groups, and announce a copy of the change from the event loop.
 * Pointers in rows_ and indexOf_ point into page_, so they stay valid only until the next SetPage.
 */
#include "app/properties/PropertyGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "app/properties/PropertyGridDelegate.h"
#include "platform/ColorRef.h"

namespace morvak {

namespace {

constexpr int kSwatch = 12;

// The swatch of a colour cell; a colour with its high byte set ("无") is drawn as an empty frame.
QPixmap Swatch(uint32_t colorRef)
{
    QPixmap pixmap(kSwatch, kSwatch);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if ((colorRef & 0xFF000000u) == 0) painter.fillRect(0, 0, kSwatch, kSwatch, OpaqueColor(static_cast<int32_t>(colorRef)));
    painter.setPen(Qt::gray);
    // The frame is drawn at 0..11 because a 12-pixel pen rectangle reaches one pixel past its
    // width.
    painter.drawRect(0, 0, kSwatch - 1, kSwatch - 1);
    return pixmap;
}

// Each row comes before its children (pre-order). A group with children a and b therefore gets
// index i, and a and b get i+1 and i+2.
void Flatten(PropertyPage& rows, std::vector<PropertyRow*>& out)
{
    for (PropertyRow& row : rows) {
        out.push_back(&row);
        Flatten(row.children, out);
    }
}

bool SameValue(const PropertyRow& row, const PropertyValue& value)
{
    return row.value == value;
}

}  // namespace

PropertyGrid::PropertyGrid(QWidget* parent)
    : QWidget(parent), tree_(new QTreeWidget(this)), description_(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    tree_->setHeaderHidden(true);
    tree_->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    tree_->header()->setStretchLastSection(true);
    tree_->setColumnWidth(0, 110);
    // A click on a value opens its editor at once (below); the view's own delayed click editing
    // would open a second one after a double click, and the keys would go to the one closed.
    tree_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tree_->setItemDelegate(new PropertyGridDelegate(this, tree_));
    layout->addWidget(tree_, 1);

    description_->setWordWrap(true);
    description_->setTextFormat(Qt::RichText);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description_->setMinimumHeight(3 * fontMetrics().height());
    description_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(description_);

    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { ShowDescription(item); });
    // A single click on column 1 opens an editable row's editor at once. Read-only rows and the
    // name column only become current.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        const PropertyRow* row = RowAt(item->data(0, kRowRole).toInt());
        if (column == 1 && row && row->Editable()) tree_->editItem(item, 1);
    });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        const PropertyRow* row = RowAt(item->data(0, kRowRole).toInt());
        if (!row) return;
        // An icon row's double click selects its element instead of editing it.
        if (row->kind == PropertyKind::Icon) {
            emit elementActivated(row->elementId);
        } else if (row->Editable()) {
            tree_->editItem(item, 1);
        }
    });
}

PropertyGrid::~PropertyGrid() = default;

void PropertyGrid::SetPage(PropertyPage page)
{
    // page_ takes the rows first, so the row pointers collected next point into the grid's own
    // copy.
    page_ = std::move(page);
    rows_.clear();
    Flatten(page_, rows_);
    indexOf_.clear();
    builtTexts_.clear();
    for (size_t i = 0; i < rows_.size(); ++i) {
        indexOf_[rows_[i]] = static_cast<int>(i);
        // These texts are the baseline for bold: a row turns bold only while its shown text
        // differs from this one.
        builtTexts_.push_back(rows_[i]->ValueText());
    }
    Rebuild();
}

void PropertyGrid::SetAlphabetic(bool alphabetic)
{
    if (alphabetic_ == alphabetic) return;
    alphabetic_ = alphabetic;
    Rebuild();
}

void PropertyGrid::ExpandAll()
{
    tree_->expandAll();
}

void PropertyGrid::Rebuild()
{
    // The current row and any open editor do not survive; expanded groups do.
    QStringList expanded;
    // Groups are remembered by their display name, so every group with a remembered name is
    // expanded again after the rebuild.
    for (QTreeWidgetItem* item : items_) {
        if (item && item->isExpanded()) expanded << item->text(0);
    }
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    items_.assign(rows_.size(), nullptr);
    std::vector<PropertyRow*> top;
    for (PropertyRow& row : page_) top.push_back(&row);
    if (alphabetic_) {
        // Only the top-level rows are sorted, case-insensitively. The stable sort keeps page order
        // between equal names, and children keep page order.
        std::stable_sort(top.begin(), top.end(), [](const PropertyRow* a, const PropertyRow* b) {
            return a->name.compare(b->name, Qt::CaseInsensitive) < 0;
        });
    }
    for (PropertyRow* row : top) AddItem(*row, nullptr);
    for (QTreeWidgetItem* item : items_) {
        if (item && item->childCount() > 0 && expanded.contains(item->text(0))) item->setExpanded(true);
    }
    tree_->setUpdatesEnabled(true);
    // The current item is gone after clear(), so the description is emptied rather than left
    // showing a row that no longer has an item.
    ShowDescription(nullptr);
}

QTreeWidgetItem* PropertyGrid::AddItem(PropertyRow& row, QTreeWidgetItem* parent)
{
    const int index = indexOf_.at(&row);
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    items_[static_cast<size_t>(index)] = item;
    item->setText(0, row.name);
    // The index goes on both columns because the delegate receives the index of column 1 and must
    // still find the row.
    item->setData(0, kRowRole, index);
    item->setData(1, kRowRole, index);
    item->setToolTip(0, row.description);
    if (row.Editable()) item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (!row.Editable()) item->setForeground(1, palette().brush(QPalette::Disabled, QPalette::Text));
    if (row.kind == PropertyKind::Icon && !row.image.isNull()) item->setIcon(0, QPixmap::fromImage(row.image));
    // The item is stored in items_ before its children are added. Each child's Refresh then climbs
    // to this parent and finds its item already set.
    for (PropertyRow& child : row.children) AddItem(child, item);
    // Refresh runs after the children exist, so a group's cell is set with its children's values
    // in place.
    Refresh(index);
    return item;
}

void PropertyGrid::Refresh(int index)
{
    QTreeWidgetItem* item = items_[static_cast<size_t>(index)];
    // An index with no item yet, during a rebuild, is skipped, and so are its ancestors.
    if (!item) return;
    const PropertyRow& row = *rows_[static_cast<size_t>(index)];
    const QString text = row.ValueText();
    item->setText(1, text);
    QFont font = item->font(1);
    font.setBold(text != builtTexts_[static_cast<size_t>(index)]);
    item->setFont(1, font);
    if (row.kind == PropertyKind::Color) {
        const int32_t* color = std::get_if<int32_t>(&row.value);
        // A colour value of -1, or a value that is not an int, shows the row's automatic colour in
        // the swatch.
        const int32_t shown = color && *color != -1 ? *color : row.automaticColor;
        item->setIcon(1, Swatch(static_cast<uint32_t>(shown)));
    }
    // Climbing to the parent lets each enclosing group update its text and bold state whenever one
    // of its children changes.
    if (QTreeWidgetItem* parent = item->parent()) Refresh(parent->data(0, kRowRole).toInt());
}

QTreeWidgetItem* PropertyGrid::FindItem(QStringView name, QStringView group) const
{
    const PropertyRow* row = group.isEmpty() ? FindRow(page_, name) : FindRow(page_, group, name);
    // A name that is not found gives null. A found row always has an index because indexOf_ covers
    // every row of page_.
    return row ? items_[static_cast<size_t>(indexOf_.at(row))] : nullptr;
}

PropertyRow* PropertyGrid::RowAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= rows_.size()) return nullptr;
    return rows_[static_cast<size_t>(index)];
}

bool PropertyGrid::IsChanged(int index) const
{
    const PropertyRow* row = RowAt(index);
    // This compares texts, not values, so two values that show the same text count as unchanged.
    return row && row->ValueText() != builtTexts_[static_cast<size_t>(index)];
}

void PropertyGrid::CommitValue(int index, const PropertyValue& value)
{
    PropertyRow* row = RowAt(index);
    // An equal value is ignored, so reopening and closing an editor without a change announces
    // nothing.
    if (!row || !row->Editable() || SameValue(*row, value)) return;
    row->value = value;
    Refresh(index);
    Announce(*row);
}

void PropertyGrid::CommitFont(int index, const LOGFONTW& font)
{
    PropertyRow* row = RowAt(index);
    // The fonts are compared byte by byte over the whole LOGFONTW, not only the face and height.
    if (!row || !row->Editable() || std::memcmp(&row->font, &font, sizeof font) == 0) return;
    row->font = font;
    Refresh(index);
    Announce(*row);
}

void PropertyGrid::Announce(const PropertyRow& row)
{
    PropertyChange change;
    change.kind = row.kind;
    change.elementId = row.elementId;
    change.name = row.name;
    change.value = row.value;
    change.font = row.font;
    // After the editor has closed: the handler may rebuild the grid.
    QTimer::singleShot(0, this, [this, change] { emit propertyChanged(change); });
}

void PropertyGrid::ShowDescription(QTreeWidgetItem* item)
{
    const PropertyRow* row = item ? RowAt(item->data(0, kRowRole).toInt()) : nullptr;
    if (!row) {
        description_->clear();
        return;
    }
    // Both strings are HTML-escaped because the label renders rich text; only the bold tag and
    // line break are markup.
    description_->setText(QStringLiteral("<b>%1</b><br>%2").arg(row->name.toHtmlEscaped(), row->description.toHtmlEscaped()));
}

}  // namespace morvak
