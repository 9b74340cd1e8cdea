/*
 * Dock pane for the glyphs of symbol fonts: a combo box lists the families loaded from the
 * system-fonts folder, and the icon list below shows thumbnails of the chosen family's glyphs.
 * fonts_ follows the combo's rows and glyphs_ the list's rows, so a drag turns a row back into its
 * outline through Glyph.
 */
#include "app/library/CSysImageView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QVBoxLayout>

#include "app/library/PaneIconList.h"
#include "app/shell/LibraryDragData.h"
#include "foundation/CQDKClientData.h"
#include "ui/ControlId.h"

namespace morvak {

CSysImageView::CSysImageView(QWidget* parent) : QDockWidget(QStringLiteral("预置图标"), parent)
{
    setObjectName(QStringLiteral("pane136"));
    auto* client = new QWidget(this);
    families_ = WithControlId(new QComboBox(client), 419);
    families_->setFont(QApplication::font("QMenu"));
    families_->installEventFilter(this);
    list_ = new PaneIconList(client);
    // Row -1 means no item under the drag and gives no drag data; any other row packs that glyph's
    // outline for the drop.
    list_->dragData = [this](int row) { return row >= 0 ? MakeSymbolDrag(Glyph(row)) : nullptr; };
    setFocusProxy(list_);

    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(families_);
    column->addWidget(list_);
    setWidget(client);

    // LoadFonts itself selects and shows the first family, so the pane starts filled.
    LoadFonts();
    connect(families_, &QComboBox::activated, this, [this](int index) {
        list_->setFocus();
        ShowGlyphs(index);
    });
}

void CSysImageView::LoadFonts()
{
    families_->clear();
    fonts_ = LoadSymbolFamilies(CQDKClientData::Instance().SysFontsFolder());
    for (const SymbolFamily& family : fonts_) families_->addItem(family.name);
    // With no family found, the method stops before selecting or showing anything.
    if (fonts_.empty()) return;
    families_->setCurrentIndex(0);
    list_->setFocus();
    ShowGlyphs(0);
}

void CSysImageView::ShowGlyphs(int familyIndex)
{
    list_->clear();
    glyphs_.clear();
    // An index outside fonts_, such as -1 from an empty combo, leaves both the list and glyphs_
    // empty.
    if (familyIndex < 0 || size_t(familyIndex) >= fonts_.size()) return;
    glyphs_ = SymbolGlyphs(fonts_[size_t(familyIndex)]);
    for (size_t i = 0; i < glyphs_.size(); ++i)
        list_->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(SymbolThumbnail(glyphs_[i]))), QString::number(i + 1)));
}

QPainterPath CSysImageView::Glyph(int row) const
{
    // A row out of range gives an empty path rather than failing.
    return row >= 0 && size_t(row) < glyphs_.size() ? glyphs_[size_t(row)] : QPainterPath();
}

bool CSysImageView::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel does not change the family while the drop-down part is closed.
    if (watched == families_ && event->type() == QEvent::Wheel && !families_->view()->isVisible()) return true;
    return QDockWidget::eventFilter(watched, event);
}

}  // namespace morvak
