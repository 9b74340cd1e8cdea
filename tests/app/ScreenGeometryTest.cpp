// What a user sees of the dialogs at their normal size on a 1280 × 800 screen: whole titles and
// button texts, arrows on their boxes, list columns and rows that show their texts, a toolbar's
// button clear of its overflow mark, and label pictures that stay and keep their counts in view.

#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "data/dialogs/CDataDlg.h"
#include "data/dialogs/CFlowEditDlg.h"
#include "designer/editors/CPaperWizard.h"
#include "designer/editors/CRfidWizard.h"
#include "foundation/AppFolders.h"
#include "foundation/JsonStyledWriter.h"
#include "printing/jobs/SQLiteHelper.h"
#include "printing/jobs/dialogs/CEditDriverDlg.h"
#include "printing/jobs/dialogs/CLogLocalDlg.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "tests/printing/jobs/PreviewTestSupport.h"
#include "tests/support/ModalDriver.h"
#include "ui/ControlId.h"
#include "ui/Stepper.h"

namespace screen_geometry_test {

using namespace morvak;
using previewtest::U;

namespace {

int TextWidth(const QWidget& widget, const QString& text)
{
    // The advance width of the text in the widget's own font, with no margins or frame.
    return QFontMetrics(widget.font()).horizontalAdvance(text);
}

// The control's left edge is the box's right edge, in the window's coordinates.
void ExpectTouching(const QWidget& box, const QWidget& arrows)
{
    const QWidget* window = box.window();
    // Both points are mapped to the window, so the box and its arrows can sit in different
    // parents.
    EXPECT_EQ(arrows.mapTo(window, QPoint(0, 0)).x(), box.mapTo(window, QPoint(box.width(), 0)).x());
}

// A print list's control painted whole into an image.
QImage Painted(UIBasePrint& list)
{
    // The image matches the list's full size, so DrawContent paints the whole control at once.
    QImage image(list.width, list.height, QImage::Format_RGB32);
    QPainter painter(&image);
    list.DrawContent(painter, Rect{0, 0, list.width, list.height});
    return image;
}

// The bounding box of the pixels that differ.
QRect Differing(const QImage& a, const QImage& b)
{
    // An empty QRect unites as nothing, so two identical images give an empty box.
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

void PrinterParametersTitle()
{
    previewtest::ScratchRoot root;
    CEditDriverDlg dialog(U("仓库二楼的标签打印机"), nullptr, PrintTargetSettings(root.Ini()));
    dialog.show();
    // The title bar's icon and buttons take about 100 pixels besides the title.
    EXPECT_GE(dialog.width(), TextWidth(dialog, dialog.windowTitle()) + 100);
}

void RfidDeleteButton()
{
    CRfidWizard wizard(0, nullptr);
    int width = 0;
    int needed = 0;
    // The hook runs once the wizard's dialog is shown, reads the button and rejects the dialog so
    // that exec below returns.
    qdktest::OnNextModal<CRfidWizard>([&](CRfidWizard* shown) {
        const auto* button = FindControl<QPushButton>(shown, CRfidWizard::kDeleteId);
        width = button->width();
        // The style's margins and frame on both sides of the text.
        const QStyle* style = button->style();
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin) + style->pixelMetric(QStyle::PM_DefaultFrameWidth);
        needed = TextWidth(*button, button->text()) + 2 * margin;
        shown->reject();
    });
    wizard.exec();
    EXPECT_GE(width, needed);
}

void UserToolbarBesideTheFontToolbar()
{
    qdktest::FrameFixture f;
    ASSERT_NE(f.Make(), nullptr);
    f.frame->resize(1280, 800);
    QToolBar* mine = f.frame->CreateUserToolbar(U("我的工具"));
    ASSERT_NE(mine, nullptr);
    // Three print actions are put before the first action, so the toolbar grows toward its
    // overflow mark.
    for (const int32_t id : {CMainFrame::kPrint, CMainFrame::kPrint, CMainFrame::kPrint})
        mine->insertAction(mine->actions().first(), f.frame->Commands().Action(id));
    QApplication::processEvents();
    QWidget* button = nullptr;
    // The customize button is found by its action's object name, not by its position.
    for (QAction* action : mine->actions())
        if (action->objectName() == QLatin1String("customize")) button = mine->widgetForAction(action);
    ASSERT_NE(button, nullptr);
    const auto* text = qobject_cast<QToolButton*>(button);
    ASSERT_TRUE(text && text->isVisible());
    EXPECT_GE(button->width(), TextWidth(*button, text->text()));
    // Qt's own overflow button; the overlap is only checked when it is shown.
    const auto* more = mine->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
    if (more && more->isVisible()) {
        EXPECT_FALSE(more->geometry().intersects(button->geometry()));
    }
}

void PrintDataColumns()
{
    CDataDlg dialog;
    dialog.SetFieldNames({U("商品名称"), U("条码")});
    dialog.show();
    auto* grid = FindControl<QTableWidget>(&dialog, 14026);
    ASSERT_NE(grid, nullptr);
    const QStringList values{U("商品名称是一瓶矿泉水"), U("6900000000123")};
    // Twelve rounds, each filling both fields and pressing the button, so the list ends with
    // twelve rows.
    for (int i = 0; i < 12; ++i) {
        for (int row = 0; row < 2; ++row) grid->item(row, 0)->setText(values[row]);
        FindControl<QPushButton>(&dialog, 14027)->click();
    }
    const auto* list = FindControl<QTableView>(FindControl<QTabWidget>(&dialog, 14019)->widget(0), 14020);
    ASSERT_NE(list, nullptr);
    // The first column is expected to hold the row count, 12, and the other two the field values.
    const QStringList shown{QStringLiteral("12"), values[0], values[1]};
    // Six pixels are allowed beyond the text for the cell's margins.
    for (int column = 0; column < 3; ++column)
        EXPECT_GE(list->columnWidth(column), TextWidth(*list, shown[column]) + 6) << column;
}

void PrintLogRows()
{
    previewtest::ScratchRoot root;
    const QDir labels(root.Path("Files/UserLabels/分类"));
    ASSERT_TRUE(QDir().mkpath(labels.path()));
    const QString label = labels.filePath(U("标签一.vrl"));
    QFile file(label);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::vector<uint8_t> bytes = previewtest::CodesLabel();
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();
    QString path;
    // The log database is looked up by the label's id, and the record goes into that database
    // before the dialog opens.
    ASSERT_TRUE(LogDatabasePath(QString::fromLatin1(previewtest::kLabelId), path));
    Json::Value record(Json::objectValue);
    record["code"] = "6900000000123";
    record["name"] = "商品";
    const std::string data = JsonStyledWriter::Write(record);
    ASSERT_TRUE(SQLiteHelper::GetInstance(path)->InsertLog("K1", data, 1));

    CLogLocalDlg dialog;
    // OnInitDialog fills the label tree before the dialog is shown.
    dialog.OnInitDialog();
    dialog.show();
    // Selecting the label's tree item, looked up in ItemMap by the file path, loads its log into
    // the list.
    dialog.LabelTree()->setCurrentItem(dialog.ItemMap().key(label));
    QTreeWidget* list = dialog.LogList();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_GE(list->columnWidth(CLogDlg::kTimeColumn), TextWidth(*list, row->text(CLogDlg::kTimeColumn)) + 6);
    // The data column's JSON is checked for line breaks, so each row stays one line.
    EXPECT_FALSE(row->text(CLogDlg::kDataColumn).contains(QLatin1Char('\n')));
    // One line of text plus 8 pixels is the most a row may take.
    EXPECT_LE(list->visualItemRect(row).height(), QFontMetrics(list->font()).height() + 8);
}

void FlowLengthArrows()
{
    CFlowEditDlg dialog(0);
    dialog.show();
    const auto* box = FindControl<QWidget>(&dialog, CFlowEditDlg::kLengthId);
    const auto* arrows = FindControl<QWidget>(&dialog, CFlowEditDlg::kLengthStepperId);
    ASSERT_TRUE(box && arrows);
    ExpectTouching(*box, *arrows);
}

void PaperSizeArrows()
{
    CPaperWizard wizard(0);
    wizard.show();
    for (const int id : {CPaperWizard::kWidthId, CPaperWizard::kHeightId}) {
        const auto* box = FindControl<QWidget>(&wizard, id);
        ASSERT_NE(box, nullptr);
        // The arrows are a Stepper next to the box under the same parent, not a child of the box.
        const auto* arrows = box->parentWidget()->findChild<Stepper*>();
        ASSERT_NE(arrows, nullptr);
        ExpectTouching(*box, *arrows);
    }
}

// A wide label, scrolled to the last item: its copy count sits in the corner the toggle floats over.
void PreviewCopyCountBesideTheToggle()
{
    previewtest::ScratchRoot root;
    previewtest::LabelOptions label;
    label.width = 10000;
    label.height = 2000;
    previewtest::FakeDialogs::Script script;
    std::string records = "[";
    // Builds a JSON array of eight identical records, with a comma before every record but the
    // first.
    for (int i = 0; i < 8; ++i) records += std::string(i ? "," : "") + R"({"sku":"S-1","code":"a"})";
    previewtest::Window w(previewtest::CodesLabel(label), records + "]", script);
    ASSERT_EQ(w->LoadPrintData(w.request.printData), 0);
    UIBasePrint& list = *w->PrintList();
    // Scrolling the last item to the top puts it in the corner the toggle floats over.
    list.ScrollItemToTop(list.ItemCount() - 1);
    list.copiesFactor = 1;
    const QImage one = Painted(list);
    list.copiesFactor = 8;
    const Rect last = list.Geometry().ItemRect(list.ItemCount() - 1);
    const QRect item(last.left, last.top, last.Width(), last.Height());
    // Only the copy count changes between factors 1 and 8, so the pixels that differ inside the
    // last item mark where it is drawn, moved back to list coordinates.
    const QRect count = Differing(one.copy(item), Painted(list).copy(item)).translated(item.topLeft());
    const Rect toggle = list.Geometry().toggleRect;
    // An empty difference would mean no count was drawn, and the overlap check would then prove
    // nothing.
    ASSERT_FALSE(count.isEmpty());
    EXPECT_FALSE(count.intersects(QRect(toggle.left, toggle.top, toggle.Width(), toggle.Height())));
}

}  // namespace

TEST(ScreenGeometry, TextsArrowsAndPicturesShowWholeAt1280x800)
{
    const struct {
        const char* what;
        std::function<void()> check;
    } cases[] = {
        {"配置 … 打印参数 shows its whole title", PrinterParametersTitle},
        {"删除RFID控件 is as wide as its text", RfidDeleteButton},
        {"a user toolbar beside the font toolbar keeps its button clear", UserToolbarBesideTheFontToolbar},
        {"打印数据设置's list widens its columns to their texts", PrintDataColumns},
        {"打印日志 shows one line per row and the whole time", PrintLogRows},
        {"流水长度's arrows touch their box", FlowLengthArrows},
        {"宽度 and 高度's arrows touch their boxes", PaperSizeArrows},
        {"the preview's copy count stays clear of the toggle", PreviewCopyCountBesideTheToggle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An ASSERT inside a check only leaves that check, so the remaining cases still run.
        c.check();
    }
}

}  // namespace screen_geometry_test
