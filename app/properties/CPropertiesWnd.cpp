/*
 * A dock pane that stacks the object combo box, a small toolbar and the property grid in one
 * layout. It stores no document: each selection, activation and edit asks activeDocument_ at that
 * moment and is dropped when it gives null. The Show calls refill the object list and build the
 * grid's page through pages_. Grid edits go to the document's canvas by element id and property
 * name.
 */
#include "app/properties/CPropertiesWnd.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/properties/PropertiesDocument.h"
#include "app/properties/PropertyGrid.h"
#include "model/design/DPaper.h"
#include "ui/ControlId.h"
#include "ui/UIBaseCanvas.h"

namespace morvak {

namespace {

// A 16 × 15 toolbar picture drawn from a short text.
QIcon ToolIcon(const QString& text)
{
    // The 16 × 15 size matches the toolbar's icon size.
    QPixmap pixmap(16, 15);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

// Rows of the grid hold fonts in minus points; the surface takes points as a positive height.
LOGFONTW SurfaceFont(const LOGFONTW& shown)
{
    LOGFONTW font = shown;
    // For example, a height of -12 becomes 12, while positive heights are kept as they are.
    if (font.lfHeight < 0) font.lfHeight = -font.lfHeight;
    return font;
}

}  // namespace

CPropertiesWnd::CPropertiesWnd(ActiveDocument activeDocument, PageBuilders pages, QWidget* parent)
    : QDockWidget(QStringLiteral("属性"), parent),
      activeDocument_(std::move(activeDocument)),
      pages_(std::move(pages)),
      objects_(WithControlId(new QComboBox, kObjectListId)),
      toolBar_(WithControlId(new QToolBar, kToolBarId)),
      grid_(WithControlId(new PropertyGrid, kGridId))
{
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    objects_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Shows about 200 pixels of rows, with each row counted as the font height plus 4; a 16-pixel
    // font gives 200 / 20 = 10 items. qMax keeps the divisor at 1 or more.
    objects_->setMaxVisibleItems(kObjectListDropHeight / qMax(1, objects_->fontMetrics().height() + 4));
    // The filter is what eventFilter uses to stop wheel events.
    objects_->installEventFilter(this);
    connect(objects_, &QComboBox::activated, this, &CPropertiesWnd::OnObjectSelected);
    layout->addWidget(objects_);

    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(16, 15));
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    QAction* expand = toolBar_->addAction(ToolIcon(QStringLiteral("+")), QStringLiteral("展开全部"));
    SetControlId(expand, kExpandAllId);
    connect(expand, &QAction::triggered, this, &CPropertiesWnd::OnExpandAll);
    QAction* alphabetic = toolBar_->addAction(ToolIcon(QStringLiteral("AZ")), QStringLiteral("按字母排序"));
    SetControlId(alphabetic, kAlphabeticId);
    alphabetic->setCheckable(true);
    connect(alphabetic, &QAction::triggered, this, &CPropertiesWnd::OnToggleAlphabetic);
    // This third button has no text and is connected to nothing.
    QAction* none = toolBar_->addAction(ToolIcon(QStringLiteral("≡")), QString());
    SetControlId(none, kNoActionId);
    layout->addWidget(toolBar_);

    layout->addWidget(grid_, 1);
    connect(grid_, &PropertyGrid::propertyChanged, this, &CPropertiesWnd::OnPropertyChanged);
    // An element activated in the grid is selected in the active document; with no document the
    // activation is ignored.
    connect(grid_, &PropertyGrid::elementActivated, this, [this](int32_t id) {
        if (PropertiesDocument* doc = activeDocument_()) doc->SelectElementById(id);
    });
    setWidget(body);
    setFocusProxy(grid_->Tree());
    // The font is applied once here, and event() applies it again when the application font
    // changes.
    ApplyGridFont();
}

CPropertiesWnd::~CPropertiesWnd() = default;

QAction* CPropertiesWnd::Command(int id) const
{
    return FindControl<QAction>(toolBar_, id);
}

void CPropertiesWnd::ShowPaperProperties(const ElementMap& elements, const DPaper& paper)
{
    // Id 0 leaves the paper entry selected.
    FillObjectList(elements, 0);
    ShowPage(pages_.paper ? pages_.paper(paper) : PropertyPage());
}

void CPropertiesWnd::ShowElementProperties(const ElementMap& elements, DElement& element)
{
    ShowElementProperties(elements, &element);
}

void CPropertiesWnd::ShowElementProperties(const ElementMap& elements, const DElement* element)
{
    FillObjectList(elements, element ? element->id : 0);
    // Without an element the grid keeps the page it already shows.
    if (!element) return;
    ShowPage(pages_.element ? pages_.element(*element) : PropertyPage());
}

void CPropertiesWnd::ShowPage(PropertyPage page)
{
    grid_->SetPage(std::move(page));
}

void CPropertiesWnd::FillObjectList(const ElementMap& elements, int32_t shownId)
{
    // Repaints are held off while the list is rebuilt and are turned back on at the end.
    objects_->setUpdatesEnabled(false);
    objects_->clear();
    // The paper entry carries 0, which OnObjectSelected passes on to SelectElementById.
    objects_->addItem(QStringLiteral("纸张"), 0);
    int selected = 0;
    for (const auto& [id, element] : elements) {
        // Null entries in the map get no row.
        if (!element) continue;
        // count() before the addItem call is this entry's index; for example, the first element
        // lands at index 1. A shownId of 0 never matches, so the paper entry stays selected.
        if (id == shownId && shownId != 0) selected = objects_->count();
        objects_->addItem(QStringLiteral("%1 %2").arg(element->GetDisplayName()).arg(id), id);
    }
    objects_->setCurrentIndex(selected);
    objects_->setUpdatesEnabled(true);
}

void CPropertiesWnd::OnObjectSelected(int index)
{
    // An index outside the list, such as -1, is ignored.
    if (index < 0 || index >= objects_->count()) return;
    PropertiesDocument* doc = activeDocument_ ? activeDocument_() : nullptr;
    if (!doc) return;
    doc->SelectElementById(objects_->itemData(index).toInt());
}

void CPropertiesWnd::OnPropertyChanged(const PropertyChange& change)
{
    PropertiesDocument* doc = activeDocument_ ? activeDocument_() : nullptr;
    if (!doc) return;
    // Font rows go straight to SetElementFont, with the shown height made positive, and skip the
    // view update.
    if (change.kind == PropertyKind::Font) {
        // The surface repaints a changed font itself; the page stays.
        doc->Canvas().SetElementFont(change.elementId, change.name, SurfaceFont(change.font));
        return;
    }
    // A change the canvas rejects triggers no repaint and no page rebuild.
    if (!doc->Canvas().SetElementProperty(change.elementId, change.name, change.value)) return;
    doc->UpdateAllViews();
    doc->OnPropertiesChanged();
}

void CPropertiesWnd::OnExpandAll()
{
    grid_->ExpandAll();
}

void CPropertiesWnd::OnToggleAlphabetic()
{
    // Flips the order, then sets the button's check state from what the grid now reports.
    grid_->SetAlphabetic(!grid_->IsAlphabetic());
    if (QAction* button = Command(kAlphabeticId)) button->setChecked(grid_->IsAlphabetic());
}

void CPropertiesWnd::ApplyGridFont()
{
    QFont font = QApplication::font();
    const QFont message = QApplication::font("QMessageBox");
    // The message font may be sized in pixels or in points, and its size is copied in whichever
    // unit it uses.
    if (message.pixelSize() > 0) {
        font.setPixelSize(message.pixelSize());
    } else {
        font.setPointSizeF(message.pointSizeF());
    }
    font.setWeight(message.weight());
    font.setItalic(message.italic());
    grid_->setFont(font);
    objects_->setFont(font);
}

bool CPropertiesWnd::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel never changes the shown object by accident: a closed object list ignores it.
    if (watched == objects_ && event->type() == QEvent::Wheel && !objects_->view()->isVisible()) return true;
    return QDockWidget::eventFilter(watched, event);
}

bool CPropertiesWnd::event(QEvent* event)
{
    // The base class handles the event first; the fonts are reapplied afterwards, and the base's
    // result is returned.
    const bool handled = QDockWidget::event(event);
    if (event->type() == QEvent::ApplicationFontChange) ApplyGridFont();
    return handled;
}

}  // namespace morvak
