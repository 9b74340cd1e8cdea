// The properties pane on a design surface: edits typed into the grid reach the surface as
// (id, name, value) and rebuild the page; fonts apply without a rebuild; the object list, the
// wheel rule, the toolbar, the word-art style button and the pane font.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/properties/CMFCPropertyGridButtonProperty.h"
#include "app/properties/CPropertiesWnd.h"
#include "app/properties/PropertiesDocument.h"
#include "app/properties/PropertyDialogEdit.h"
#include "app/properties/PropertyGrid.h"
#include "app/properties/PropertySpinEdit.h"
#include "designer/editors/CWordArtStyleDlg.h"
#include "model/design/DBox.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DLine.h"
#include "model/design/DWordArt.h"
#include "platform/LogFont.h"
#include "tests/app/DoubleClick.h"
#include "tests/support/ModalDriver.h"
#include "tests/ui/FakeCanvas.h"
#include "ui/ColorButton.h"
#include "ui/ControlId.h"
#include "ui/Stepper.h"

namespace properties_pane_test {

namespace {

using morvak::CPropertiesWnd;
using morvak::DElement;
using morvak::Millimetres;
using morvak::PropertyGrid;
using morvak::PropertyPage;
using morvak::PropertyRow;

// Builds the paper page: each row has a label, a value, a help text and, last, the element id the
// edit is sent to, where 0 means the paper. Lengths are stored in hundredths of a millimetre, so
// 6000 is shown as 60.00.
PropertyPage PaperPage(const morvak::DPaper& paper)
{
    return {
        PropertyRow::Text("元素", "纸张", "选中元素类型", 0).ReadOnly(),
        PropertyRow::Spin("DPI", paper.dpi, 50, 10000, "指定打印机的DPI", 0),
        PropertyRow::Color("背景颜色", paper.backgroundColor, "默认", 0xFFFFFF, "指定纸张的背景颜色", 0),
        PropertyRow::Group("尺寸", {PropertyRow::Float("宽度", Millimetres(paper.width), "", 0),
                                    PropertyRow::Float("高度", Millimetres(paper.height), "", 0)}),
        PropertyRow::Group("边距", {PropertyRow::Float("左边距", Millimetres(paper.leftMargin), "", 0)}),
    };
}

// Builds an element's page: the read-only id row comes first, a font row only for DLabel kinds, a
// style button only for word art, and always the width inside the size group.
PropertyPage ElementPage(const DElement& element)
{
    PropertyPage page = {PropertyRow::Integer("编号", element.id, "", 0).ReadOnly()};
    if (const auto* text = dynamic_cast<const morvak::DLabel*>(&element)) {
        page.push_back(PropertyRow::Font("字体", morvak::ShownFont(text->font), "文本的字体", element.id));
    }
    if (const auto* art = dynamic_cast<const morvak::DWordArt*>(&element)) {
        page.push_back(PropertyRow::Button("样式", morvak::DWordArt::EffectName(art->GetEffect()), element.id));
    }
    page.push_back(PropertyRow::Group("大小", {PropertyRow::Float("宽度", Millimetres(element.GetBounds().Width()), "", element.id)}));
    return page;
}

// A document on a fake surface: selecting and rebuilding go through the pane as the label document
// does it, and every call is counted.
class PaneFixture : public morvak::PropertiesDocument {
public:
    // The pane reaches its document through this getter; clearing present makes it return null, so
    // tests can act as though no document is open.
    PaneFixture() : pane([this] { return present ? this : nullptr; }, {PaperPage, ElementPage})
    {
        // The label is 6000 by 4000 hundredths, shown in the size group as "60.00, 40.00".
        surface.NewLabel(6000, 4000);
        pane.resize(300, 500);
        pane.show();
    }

    morvak::UIBaseCanvas& Canvas() override { return *surface.canvas; }
    // Records every id asked for. An id with no element, such as 0 for the paper, leaves the
    // selection as it was, and the pane is shown again either way.
    void SelectElementById(int32_t id) override
    {
        selected.push_back(id);
        const auto found = Canvas().elements.find(id);
        if (found != Canvas().elements.end()) Canvas().SelectElement(found->second.get());
        Show();
    }
    void OnPropertiesChanged() override
    {
        ++rebuilds;
        Show();
    }
    void UpdateAllViews() override { ++viewUpdates; }

    // The paper page is shown with no selection; otherwise the page is built for the selection's
    // last entry.
    void Show()
    {
        auto& canvas = Canvas();
        if (canvas.selection.empty()) {
            pane.ShowPaperProperties(canvas.elements, canvas.paper);
        } else {
            pane.ShowElementProperties(canvas.elements, canvas.selection.rbegin()->second);
        }
    }
    // The canvas takes ownership of the element, and the returned reference stays valid for as
    // long as the canvas holds it.
    template <class T>
    T& Add(int32_t id)
    {
        auto element = std::make_unique<T>(Canvas().paper);
        element->id = id;
        T& added = *element;
        Canvas().AddElement(std::move(element));
        return added;
    }
    // Each stored edit adds one undo snapshot, so comparing counts shows whether an edit was kept.
    size_t Snapshots() const { return surface.canvas->UndoList().Count(); }

    PropertyGrid& Grid() { return *pane.Grid(); }
    QTreeWidgetItem* Item(const char* name, const char* group = "")
    {
        return Grid().FindItem(QString::fromUtf8(name), QString::fromUtf8(group));
    }
    QString Shown(const char* name, const char* group = "")
    {
        QTreeWidgetItem* item = Item(name, group);
        return item ? item->text(1) : QStringLiteral("<none>");
    }
    // Two passes, one for each queued step the grid takes after a commit.
    static void Settle()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // The value cell's open editor of type T.
    template <class T>
    T* OpenEditor(const char* name)
    {
        QTreeWidgetItem* item = Item(name);
        if (!item) return nullptr;
        Grid().Tree()->setCurrentItem(item, 1);
        Grid().Tree()->editItem(item, 1);
        return Grid().Tree()->viewport()->findChild<T*>();
    }
    // Types text into the value cell's editor and presses Enter, as the user does.
    void Type(const char* name, const char* group, const QString& text)
    {
        QTreeWidgetItem* item = Item(name, group);
        ASSERT_NE(item, nullptr) << name;
        Grid().Tree()->setCurrentItem(item, 1);
        Grid().Tree()->editItem(item, 1);
        auto* line = Grid().Tree()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr) << "no line editor for " << name;
        line->setText(text);
        QTest::keyClick(line, Qt::Key_Return);
        // Enter commits through a queued call, and the grid then announces the edit queued too.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // The surface is declared before the pane, so it is built first and is ready when the
    // constructor adds the label.
    uitest::CanvasFixture surface;
    CPropertiesWnd pane;
    bool present = true;
    std::vector<int32_t> selected;
    int rebuilds = 0;
    int viewUpdates = 0;
};

// Each case types into a fresh fixture. A kept edit causes exactly one rebuild, one view update
// and one undo snapshot; a refused or unchanged edit causes none.
TEST(PropertiesPane, TypedValuesReachTheSurfaceAndRebuildThePageOnlyWhenStored)
{
    const struct {
        const char* what;
        bool paper;
        const char* name;
        const char* group;
        const char* typed;
        bool stored;
        const char* shown;   // after the edit (rebuilt page, or the kept typed value)
        const char* model;   // the stored field afterwards
    } cases[] = {
        {"width 12.345 is truncated", false, "宽度", "大小", "12.345", true, "12.34", "1234"},
        {"2.10 is held as 2.0999999", false, "宽度", "大小", "2.10", true, "2.09", "209"},
        {"an equal value in hundredths", false, "宽度", "大小", "10.004", false, "10.00", "1000"},
        {"a box refuses width 0 and keeps the typed text", false, "宽度", "大小", "0", false, "0.00", "1000"},
        {"an emptied box width is refused too", false, "宽度", "大小", "", false, "0.00", "1000"},
        {"an emptied margin becomes 0", true, "左边距", "边距", "", true, "0.00", "0"},
        {"a typed resolution passes the spin range", true, "DPI", "", "20000", true, "20000", "20000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PaneFixture f;
        // A nonzero margin makes the emptied margin, which becomes 0, a real change.
        f.Canvas().paper.leftMargin = 150;
        auto& box = f.Add<morvak::DBox>(3);
        box.width = 1000;
        box.height = 600;
        // The paper cases clear the selection so that Show builds the paper page; the element
        // cases rely on the added box being shown.
        if (c.paper) {
            f.Canvas().SelectElement(nullptr);
        }
        f.Show();
        const size_t snapshots = f.Snapshots();

        f.Type(c.name, c.group, QString::fromUtf8(c.typed));

        EXPECT_EQ(f.rebuilds, c.stored ? 1 : 0);
        EXPECT_EQ(f.viewUpdates, c.stored ? 1 : 0);
        EXPECT_EQ(f.Snapshots(), snapshots + (c.stored ? 1 : 0));
        EXPECT_EQ(f.Shown(c.name, c.group).toStdString(), c.shown);
        // Reads whichever field the case edited: the box width, the DPI or the left margin.
        const int32_t model = !c.paper ? box.width : QString(c.name) == "DPI" ? f.Canvas().paper.dpi : f.Canvas().paper.leftMargin;
        EXPECT_EQ(std::to_string(model), c.model);
        // The equal-value case is left out, since it refuses nothing.
        if (!c.stored && QString(c.typed) != "10.004") {
            EXPECT_TRUE(f.Item(c.name, c.group)->font(1).bold()) << "a changed value is bold until the next rebuild";
        }
    }
}

// With no document the edit goes nowhere: the box keeps 1000, but the grid shows the typed 5, and
// the group's summary follows the row.
TEST(PropertiesPane, WithoutADocumentAnEditIsKeptInTheGridOnly)
{
    PaneFixture f;
    auto& box = f.Add<morvak::DBox>(3);
    box.width = 1000;
    f.Show();
    f.present = false;
    f.Type("宽度", "大小", "5");
    EXPECT_EQ(box.width, 1000);
    EXPECT_EQ(f.Shown("宽度", "大小"), "5.00");
    EXPECT_EQ(f.Shown("大小"), "5.00") << "the group lists its rows' current values";
    EXPECT_EQ(f.rebuilds, 0);
}

TEST(PropertiesPane, FontsApplyWithoutARebuildAndSpinArrowsStayInTheirRange)
{
    PaneFixture f;
    auto& text = f.Add<morvak::DLabelSingleline>(4);
    SetFaceName(text.font, "宋体");
    // The test's own notes give 334 as 9 pt and 446 as 12 pt for this face.
    text.font.lfHeight = 334;  // 9 pt: 12 px of 宋体
    f.Show();
    EXPECT_EQ(f.Shown("字体"), "宋体(9pt)");
    // Earlier repaint requests are cleared so that any request seen later comes from the font
    // change.
    f.surface.manager.requests.clear();

    // The font dialog opens on 9 pt; 12 pt chosen there reaches the surface.
    auto* fontEdit = f.OpenEditor<morvak::PropertyDialogEdit>("字体");
    ASSERT_NE(fontEdit, nullptr);
    int openedAt = 0;
    // Handles the next font dialog: it records the size the dialog opened on, sets 12 pt and
    // accepts.
    qdktest::OnNextModal<QFontDialog>([&openedAt](QFontDialog* dialog) {
        QFont font = dialog->currentFont();
        openedAt = font.pointSize();
        font.setPointSize(12);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    QTest::mouseClick(fontEdit->Button(), Qt::LeftButton);
    PaneFixture::Settle();
    EXPECT_EQ(openedAt, 9);
    EXPECT_EQ(text.font.lfHeight, 446) << "12 pt: 16 px, 16.84 px a line";
    // The font is stored without a page rebuild, yet the row's text still updates to 12 pt.
    EXPECT_EQ(f.rebuilds, 0);
    EXPECT_FALSE(f.surface.manager.requests.empty()) << "the surface repainted itself";
    EXPECT_EQ(f.Shown("字体"), "宋体(12pt)");

    // The DPI row is only on the paper page.
    f.Canvas().SelectElement(nullptr);
    f.Show();
    QTreeWidgetItem* dpi = f.Item("DPI");
    f.Grid().Tree()->editItem(dpi, 1);
    auto* spin = f.Grid().Tree()->findChild<morvak::PropertySpinEdit*>();
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(spin->Arrows(), nullptr);
    spin->SetValue(9995);
    // Eight steps up from 9995 stop at the maximum of 10000, and ten steps down from 52 stop at
    // the minimum of 50.
    for (int i = 0; i < 8; ++i) spin->Arrows()->stepBy(1);
    EXPECT_EQ(spin->Value(), 10000);
    spin->SetValue(52);
    spin->Arrows()->stepBy(-10);
    EXPECT_EQ(spin->Value(), 50);
}

TEST(PropertiesPane, ColourRowsStoreTheAutomaticChoiceAndDrawItsDisplayColour)
{
    PaneFixture f;
    f.Canvas().SelectElement(nullptr);
    // The stored value puts red in the low byte, so 0x0000FF is drawn as pure red.
    f.Canvas().paper.backgroundColor = 0x0000FF;
    f.Show();
    const auto swatch = [&f] { return f.Item("背景颜色")->icon(1).pixmap(QSize(12, 12)).toImage().pixelColor(6, 6); };
    EXPECT_EQ(swatch(), QColor(255, 0, 0));

    auto* button = f.OpenEditor<morvak::ColorButton>("背景颜色");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->AutomaticAction(), nullptr);
    EXPECT_EQ(button->AutomaticAction()->text(), "默认");
    // The automatic choice stores -1, shows its label "默认" and is drawn in the row's default
    // colour, white.
    button->AutomaticAction()->trigger();
    PaneFixture::Settle();
    EXPECT_EQ(f.Canvas().paper.backgroundColor, -1);
    EXPECT_EQ(f.rebuilds, 1);
    EXPECT_EQ(f.Shown("背景颜色"), "默认");
    EXPECT_EQ(swatch(), QColor(255, 255, 255)) << "the automatic colour is drawn white";
}

TEST(PropertiesPane, DoubleClickingAnIconRowSelectsItsElement)
{
    PaneFixture f;
    auto& box = f.Add<morvak::DBox>(5);
    f.Add<morvak::DBox>(6);
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    // The icon row carries box 5's id, so a double click asks the document to select 5, and the
    // page is rebuilt for that box.
    f.Grid().SetPage({PropertyRow::Icon("名称", "品名", {"品名", "价格"}, picture, box.id)});
    QTreeWidgetItem* icon = f.Item("名称");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->icon(0).isNull()) << "the picture stands in front of the name";
    emit f.Grid().Tree()->itemDoubleClicked(icon, 0);
    EXPECT_EQ(f.selected, std::vector<int32_t>{5});
    EXPECT_EQ(f.Shown("编号"), "5");

    // With no document, the double click on the row for element 6 records no selection.
    f.present = false;
    f.Grid().SetPage({PropertyRow::Icon("名称", "品名", {}, QImage(), 6)});
    emit f.Grid().Tree()->itemDoubleClicked(f.Item("名称"), 0);
    EXPECT_EQ(f.selected.size(), 1u) << "without a document nothing is selected";
}

// The list holds the paper, then each element as its type name and id, with the shown element
// current.
TEST(PropertiesPane, ObjectListNamesEveryElementAndKeepsTheSelectionOnPaper)
{
    PaneFixture f;
    f.Show();
    ASSERT_EQ(f.pane.ObjectList()->count(), 1);
    EXPECT_EQ(f.pane.ObjectList()->currentText(), "纸张");

    f.Add<morvak::DLine>(1);
    auto& second = f.Add<morvak::DBox>(2);
    f.Add<morvak::DBox>(5);
    f.Canvas().SelectElement(&second);
    f.Show();
    QStringList texts;
    for (int i = 0; i < f.pane.ObjectList()->count(); ++i) texts << f.pane.ObjectList()->itemText(i);
    EXPECT_EQ(texts, QStringList({"纸张", "直线 1", "矩形 2", "矩形 5"}));
    EXPECT_EQ(f.pane.ObjectList()->currentIndex(), 2);

    // Choosing the paper asks for id 0, which matches no element, so the box stays selected and
    // the list goes back to index 2.
    emit f.pane.ObjectList()->activated(0);  // the user chooses "纸张"
    EXPECT_EQ(f.selected, std::vector<int32_t>{0});
    EXPECT_EQ(f.Canvas().selection.rbegin()->second, &second);
    EXPECT_EQ(f.pane.ObjectList()->currentIndex(), 2);
    EXPECT_EQ(f.Shown("编号"), "2");

    emit f.pane.ObjectList()->activated(3);
    EXPECT_EQ(f.Shown("编号"), "5");
    EXPECT_EQ(f.pane.ObjectList()->currentText(), "矩形 5");

    // The wheel over the closed list changes nothing; a plain combo box would move on.
    QComboBox plain;
    plain.addItems({"a", "b", "c"});
    plain.setCurrentIndex(1);
    plain.show();
    for (QComboBox* combo : {f.pane.ObjectList(), &plain}) {
        combo->setFocus();
        const QPoint centre = combo->rect().center();
        // One notch downwards (delta -120) sent to each closed combo box.
        QWheelEvent wheel(centre, combo->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    }
    EXPECT_EQ(f.pane.ObjectList()->currentIndex(), 3);
    EXPECT_NE(plain.currentIndex(), 1) << "the wheel would have changed a combo box without the rule";
}

// Alphabetical order, ignoring case, is kept by the grid itself, so it survives Show's rebuild;
// unchecking the action brings back the page order.
TEST(PropertiesPane, ToolbarSortsAlphabeticallyAcrossRebuildsAndExpandsGroups)
{
    PaneFixture f;
    f.Show();
    QAction* alphabetic = f.pane.Command(CPropertiesWnd::kAlphabeticId);
    ASSERT_NE(alphabetic, nullptr);
    const auto topRows = [&f] {
        QStringList names;
        for (int i = 0; i < f.Grid().Tree()->topLevelItemCount(); ++i) names << f.Grid().Tree()->topLevelItem(i)->text(0);
        return names;
    };
    const QStringList grouped = {"元素", "DPI", "背景颜色", "尺寸", "边距"};
    EXPECT_EQ(topRows(), grouped);

    alphabetic->trigger();
    EXPECT_TRUE(alphabetic->isChecked());
    QStringList sorted = grouped;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(topRows(), sorted);
    f.Show();
    EXPECT_EQ(topRows(), sorted) << "the order is the grid's and survives a rebuild";

    alphabetic->trigger();
    EXPECT_FALSE(alphabetic->isChecked());
    EXPECT_EQ(topRows(), grouped);

    EXPECT_FALSE(f.Item("尺寸")->isExpanded());
    // Groups start closed; Expand All opens every group, and the size group's summary lists its
    // rows' values.
    f.pane.Command(CPropertiesWnd::kExpandAllId)->trigger();
    EXPECT_TRUE(f.Item("尺寸")->isExpanded());
    EXPECT_TRUE(f.Item("边距")->isExpanded());
    EXPECT_EQ(f.Shown("尺寸"), "60.00, 40.00");
}

// Only a chosen style that differs from the current one is stored and rebuilds the page. Cancel,
// and choosing "自由拉伸" (effect 0, the style already shown), leave the effect and the rebuild count
// unchanged.
TEST(PropertiesPane, WordArtStyleButtonAppliesAChosenStyleOnly)
{
    const struct {
        const char* what;
        const char* choice;  // empty: Cancel
        int32_t effect;
        int rebuilds;
    } cases[] = {
        {"a new style", "向上弧形", 6, 1},
        {"cancel", "", 0, 0},
        {"the style already shown", "自由拉伸", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PaneFixture f;
        auto& art = f.Add<morvak::DWordArt>(7);
        f.Show();
        QTreeWidgetItem* style = f.Item("样式");
        f.Grid().Tree()->editItem(style, 1);
        auto* button = f.Grid().Tree()->findChild<morvak::CMFCPropertyGridButtonProperty*>();
        ASSERT_NE(button, nullptr);
        const QString choice = QString::fromUtf8(c.choice);
        // Selects the named style and clicks the picker's control with id 1; if the picker is
        // still open (always when cancelling), it rejects it.
        qdktest::OnNextModal<morvak::CWordArtStyleDlg>([choice](morvak::CWordArtStyleDlg* picker) {
            if (!choice.isEmpty()) {
                for (QListWidgetItem* item : picker->List()->findItems(choice, Qt::MatchExactly)) item->setSelected(true);
                morvak::FindControl<QPushButton>(picker, 1)->click();
            }
            if (picker->isVisible()) picker->reject();
        });
        QTest::mouseClick(button->Button(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(art.GetEffect(), c.effect);
        EXPECT_EQ(f.rebuilds, c.rebuilds);
    }
}

// The old application font is restored at the end so that later tests keep their sizes.
TEST(PropertiesPane, ApplicationFontChangeRefontsTheGridAndTheObjectList)
{
    PaneFixture f;
    const QFont before = QApplication::font();
    QFont bigger = before;
    bigger.setPointSize(before.pointSize() + 7);
    QApplication::setFont(bigger);
    QApplication::processEvents();
    EXPECT_EQ(f.Grid().font().pointSize(), bigger.pointSize());
    EXPECT_EQ(f.pane.ObjectList()->font().pointSize(), bigger.pointSize());
    QApplication::setFont(before);
}

}  // namespace

// However the value's editor is opened with the mouse (a click or a double click, on the current
// row or another), select all, a typed value and Enter apply it.
TEST(PropertiesPane, AValueEditorOpenedByAnyClickCommitsOnEnter)
{
    // Each case opens the width editor with a mouse click or double click, then waits longer than
    // the double-click interval before typing.
    const struct {
        const char* what;
        bool rowIsCurrent;  // after the surface refused 0 for it
        bool doubleClick;
    } cases[] = {
        {"click", false, false},
        {"double click", false, true},
        {"click on the current row", true, false},
        {"double click on the current row", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PaneFixture f;
        auto& box = f.Add<morvak::DBox>(3);
        box.width = 1000;
        f.Show();
        f.Grid().ExpandAll();
        if (c.rowIsCurrent) {
            // Typing 0 is refused, which leaves the width row current without storing anything.
            f.Type("宽度", "大小", "0");
            ASSERT_EQ(box.width, 1000);
            ASSERT_EQ(f.Grid().Tree()->currentItem(), f.Item("宽度", "大小"));
        }
        QTreeWidget* tree = f.Grid().Tree();
        QWindow* window = f.pane.window()->windowHandle();
        ASSERT_NE(window, nullptr);
        const QRect cell = tree->visualItemRect(f.Item("宽度", "大小"));
        // A point 20 pixels into the value column on the row's centre line, in window coordinates,
        // because the events go to the window.
        const QPoint at = tree->viewport()->mapTo(f.pane.window(), QPoint(tree->columnWidth(0) + 20, cell.center().y()));
        if (c.doubleClick) {
            // This first click, then a press and release at the same point, make up a double
            // click.
            qdktest::FirstClickOfDouble(window, at);
            QTest::mousePress(window, Qt::LeftButton, {}, at);
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        }
        // The user takes longer than a double click's time to start typing.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        // The editor must hold the keyboard focus, or the keys below would go elsewhere.
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "no editor has the keys";
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A replaces the old text, so "70" stores 7000 hundredths, shown as 70.00.
        for (const char key : {'7', '0'}) QTest::keyClick(window, key);
        QTest::keyClick(window, Qt::Key_Return);
        f.Settle();
        EXPECT_EQ(box.width, 7000);
        EXPECT_EQ(f.Shown("宽度", "大小"), "70.00");
        // Enter must close the editor as well as store the value.
        EXPECT_EQ(tree->viewport()->findChildren<QLineEdit*>().size(), 0u) << "an editor is left open";
    }
}

}  // namespace properties_pane_test
