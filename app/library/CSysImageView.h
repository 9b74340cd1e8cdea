#pragma once
// The symbol pane "预置图标": a family list of the fonts in <data folder>/SysFonts and the glyphs
// U+F000–U+F0FF of the chosen family, numbered from 1; a glyph dragged onto a designer view
// becomes a path element there.

#include <QDockWidget>
#include <QPainterPath>
#include <vector>

#include "ui/SymbolFonts.h"

class QComboBox;

namespace morvak {

class PaneIconList;

class CSysImageView : public QDockWidget {
    Q_OBJECT
public:
    // Loads the fonts and shows the first family's glyphs.
    explicit CSysImageView(QWidget* parent = nullptr);

    void LoadFonts();
    void ShowGlyphs(int familyIndex);

    QComboBox* FamilyList() const { return families_; }
    PaneIconList* List() const { return list_; }
    // The outline of a list row (larger side 60); empty when there is none.
    QPainterPath Glyph(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* families_;
    PaneIconList* list_;
    std::vector<SymbolFamily> fonts_;
    std::vector<QPainterPath> glyphs_;  // by list row
};

}  // namespace morvak
