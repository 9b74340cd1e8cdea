#pragma once
// The properties pane: the object list (the paper and every element of the label), a small toolbar
// (expand all, alphabetical order) and the property grid. The active document tells it what to
// show; every edit goes to that document's design surface as (element id, name, value).
//
//   CPropertiesWnd pane([&] { return activeDocument(); }, {PaperPage, ElementPage}, frame);
//   pane.ShowElementProperties(canvas.elements, element);

#include <QDockWidget>
#include <functional>

#include "app/properties/PropertyChange.h"
#include "app/shell/DocumentHost.h"
#include "app/properties/PropertyRow.h"
#include "model/design/ElementMap.h"

class QAction;
class QComboBox;
class QToolBar;

namespace morvak {

class DPaper;
class PropertiesDocument;
class PropertyGrid;

// As a DocumentHost it takes the document's two page calls; the frame forwards them.
class CPropertiesWnd : public QDockWidget, public DocumentHost {
    Q_OBJECT
public:
    static constexpr int kObjectListId = 192;
    static constexpr int kGridId = 193;
    static constexpr int kToolBarId = 184;
    static constexpr int kExpandAllId = 156;
    static constexpr int kAlphabeticId = 153;
    static constexpr int kNoActionId = 154;
    static constexpr int kObjectListDropHeight = 200;

    // The active document, or null when there is none.
    using ActiveDocument = std::function<PropertiesDocument*()>;
    // The pages the pane shows; a missing builder shows an empty page.
    struct PageBuilders {
        std::function<PropertyPage(const DPaper&)> paper;
        std::function<PropertyPage(const DElement&)> element;
    };

    CPropertiesWnd(ActiveDocument activeDocument, PageBuilders pages, QWidget* parent = nullptr);
    ~CPropertiesWnd() override;

    void ShowPaperProperties(const ElementMap& elements, const DPaper& paper) override;
    void ShowElementProperties(const ElementMap& elements, DElement& element) override;
    // Without an element only the object list is refilled.
    void ShowElementProperties(const ElementMap& elements, const DElement* element);
    // "纸张", then "<display name> <id>" for every element by id; selects the shown element's entry,
    // or "纸张" for the paper (id 0) and for an id not in the map.
    void FillObjectList(const ElementMap& elements, int32_t shownId);
    // The framework's UI font with the message font's size, weight and slant, on the grid and the
    // object list.
    void ApplyGridFont();

    // An edit from the grid; a change the surface takes repaints the views and rebuilds the page.
    void OnPropertyChanged(const PropertyChange& change);
    // A choice in the object list: selects that element in the active document.
    void OnObjectSelected(int index);
    void OnExpandAll();
    void OnToggleAlphabetic();

    QComboBox* ObjectList() const { return objects_; }
    QToolBar* ToolBar() const { return toolBar_; }
    PropertyGrid* Grid() const { return grid_; }
    // The toolbar button with that command id; null when none.
    QAction* Command(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ShowPage(PropertyPage page);

    ActiveDocument activeDocument_;
    PageBuilders pages_;
    QComboBox* objects_;
    QToolBar* toolBar_;
    PropertyGrid* grid_;
};

}  // namespace morvak
