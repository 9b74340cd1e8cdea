// What the local designer's panels show, without the designer: the property list of an element or
// the paper, the label trees and the label search, the data fields a host hands in, the user's
// pictures and the symbol fonts.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "addin/controls/FontAdapter.h"
#include "addin/controls/ImageAdapter.h"
#include "addin/controls/PathAdapter.h"
#include "addin/controls/UITree.h"
#include "addin/local/DataFieldsJson.h"
#include "addin/local/LabelFolderScan.h"
#include "addin/local/LabelPathSearch.h"
#include "addin/local/LocalIconLists.h"
#include "addin/local/LocalPropertyRows.h"
#include "model/design/DBarcode.h"
#include "model/design/DBox.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DLine.h"
#include "model/design/DTable.h"
#include "model/design/DWordArt.h"
#include "model/design/ElementText.h"
#include "addin/controls/DataSourceAdapter.h"
#include "addin/controls/PropAdapter.h"
#include "addin/controls/UIList.h"
#include "addin/controls/UISplitH.h"
#include "addin/local/UILocalDesigner.h"
#include "designer/editors/UICanvas.h"
#include "tests/addin/FakeLocalDesignerPrompts.h"
#include "tests/addin/LocalTestSupport.h"
#include "tests/printing/jobs/PrintListLabels.h"
#include "ui/UICheckBox.h"
#include "ui/UIRadioGroup.h"
#include <QWidget>
#include "tests/support/TestSupport.h"
#include "ui/UIManager.h"

namespace local_designer_panels_test {

using namespace morvak;

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// "name=value" rows joined by "; ".
QString Joined(const std::vector<PropRecord>& rows)
{
    QStringList parts;
    for (const PropRecord& row : rows) parts << row.name + "=" + row.value;
    return parts.join("; ");
}

// Each field shows as "name/caption", separated by spaces; a field without a caption shows as
// "name/".
QString Fields(const DataFieldList& fields)
{
    QStringList parts;
    for (const auto& field : fields) parts << field->name + "/" + field->caption;
    return parts.join(" ");
}

TEST(LocalDataFields, ArraysOfNamesAndObjectsReplaceTheFields)
{
    struct Case {
        const char* json;
        int32_t result;
        const char* fields;  // after the call, starting from "Old/old"
    };
    const Case cases[] = {
        {R"(["A", {"name":"B","desc":"b"}, {"name":"C"}, 5])", 0, "A/ B/b"},
        {R"(["", {"name":"","desc":"x"}, {"name":"D","desc":7}, null, ["E"], {"name":"甲","desc":"乙"}])", 0, "甲/乙"},
        {"[]", 0, ""},
        {"null", 0, ""},
        {"", 0, ""},
        {R"({"name":"A","desc":"a"})", -1, "Old/old"},
        {R"("A")", -1, "Old/old"},
        {"[\"A\"", -1, "Old/old"},
        {"不是JSON", -1, "Old/old"},
    };
    for (const Case& c : cases) {
        DataFieldList fields;
        fields.push_back(std::make_unique<DataField>(DataField{"Old", "old"}));
        EXPECT_EQ(ParseDataFields(U(c.json), fields), c.result) << c.json;
        EXPECT_EQ(Fields(fields), U(c.fields)) << c.json;
    }
}

TEST(LocalPropertyRows, ShowLengthsInMillimetresFontsInPointsAndStoredColours)
{
    DPaper paper;
    DLabelSingleline text(paper);
    text.x = 1250;
    text.y = 800;
    text.width = 2000;
    text.height = 318;
    text.dataSource = "FName";
    text.content = U("价签");
    text.font.lfHeight = 334;  // 9 pt: 12 px of 宋体
    const std::u16string song = u"宋体";
    std::copy(song.begin(), song.end(), text.font.lfFaceName);
    text.font.lfFaceName[song.size()] = u'\0';
    // Lengths are stored in hundredths of a millimetre: x 1250 shows as 12.50, and height 318 as
    // 3.18.
    EXPECT_EQ(Joined(ElementPropertyRows(text)),
              U("类型=Text; X轴=12.50; Y轴=8.00; 宽度=20.00; 高度=3.18; 数据件=FName; 文字=价签; 字体=宋体(9 pt)"));

    // A face name that fills the whole field is read up to its end only.
    std::fill(std::begin(text.font.lfFaceName), std::end(text.font.lfFaceName), u'W');
    // The field holds 32 characters, and all of them appear before the "(".
    EXPECT_TRUE(ElementPropertyRows(text).back().value.startsWith(QString(32, u'W') + "("));

    // The second pair is listed as passed, so -50 and 0 become -0.50 and 0.00. Colours print as #
    // followed by the stored value in hex.
    auto line = DLine::CreateAt(paper, {100, 205}, {-50, 0});
    line->lineWidth = 30;
    line->lineColor = 0x0000FF;
    EXPECT_EQ(Joined(ElementPropertyRows(*line)),
              U("类型=Line; X轴1=1.00; Y轴1=2.05; X轴2=-0.50; Y轴2=0.00; 厚度=0.30; 颜色=#0000FF"));

    // The line width is never set here, so 厚度 shows the box's default of 0.20.
    DBox box(paper);
    box.x = 5;
    box.width = 1000;
    box.height = 999;
    box.cornerRadius = 150;
    box.lineColor = 0x123456;
    EXPECT_EQ(Joined(ElementPropertyRows(box)),
              U("类型=Rectangle; X轴=0.05; Y轴=0.00; 宽度=10.00; 高度=9.99; 厚度=0.20; 圆角=1.50; 颜色=#123456"));

    auto table = DTable::CreateAt(paper, {0, 0}, 3, 2, 1000, 500, 20, 0, -1, 0);
    ASSERT_NE(table, nullptr);
    // Only the first five rows are compared; the 3 rows and 2 columns come from CreateAt's
    // arguments.
    EXPECT_EQ(Joined(ElementPropertyRows(*table)).section("; ", 0, 4),
              U("类型=Table; X轴=0.00; Y轴=0.00; 行数=3; 列数=2"));

    DBarcode barcode(paper);
    barcode.typeName = "Code 128";
    barcode.content = "6901234567892";
    // A barcode's first row is its type name and its last row its content.
    EXPECT_EQ(ElementPropertyRows(barcode).front().value, "Code 128");
    EXPECT_EQ(ElementPropertyRows(barcode).back().name + ElementPropertyRows(barcode).back().value,
              U("文字6901234567892"));

    // Word art gets no property rows at all.
    EXPECT_TRUE(ElementPropertyRows(DWordArt(paper)).empty());

    paper.width = 6000;
    paper.height = 4000;
    paper.columns = 2;
    paper.leftMargin = 150;
    paper.dpi = 300;
    paper.backgroundColor = -1;  // printed as stored
    paper.language = "ZPLII";
    // -1 prints as all eight hex digits, #FFFFFFFF, and the row count that was never set shows 1.
    EXPECT_EQ(Joined(PaperPropertyRows(paper)),
              U("类型=Paper; 宽度=60.00; 高度=40.00; 列数=2; 行数=1; 列间距=0.00; 行间距=0.00; 左边距=1.50; "
                "右边距=0.00; 上边距=0.00; 下边距=0.00; DPI=300; 背景=#FFFFFFFF; 语言=ZPLII"));
}

// A library with categories in collation order, an empty one, a nested one, a label at the root,
// and what is never listed: dot folders, links, other files.
class LocalLabelTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.filePath("UserLabels");
        for (const char* path : {"张三/价签.vrl", "张三/饼干.VRL", "李四/内/深.vrl", "王五/note.txt", ".隐藏/x.vrl", "根.vrl"})
            addintest::Touch(root + "/" + U(path));
        QDir().mkpath(root + U("/空"));
        QFile::link(root + U("/张三"), root + U("/链接"));
        QFile::link(root + U("/根.vrl"), root + U("/链接.vrl"));
    }

    static QString Rows(const UITree& tree)
    {
        QStringList rows;
        for (const UITreeItem& item : tree.items)
            rows << QString("%1%2%3").arg(QString(item.level, u' ')).arg(item.icon).arg(item.text);
        return rows.join("|");
    }

    QTemporaryDir dir;
    QString root;
};

TEST_F(LocalLabelTree, ListsCategoriesThenLabelsInCollationOrderWithTheirPaths)
{
    UIManager manager(nullptr);
    UITree tree(&manager);
    QStringList paths{"stale"};
    // `paths` starts with a stale entry to show that filling replaces the list instead of
    // appending to it.
    const int rootId = FillLabelTree(tree, U("我的标签"), root, &paths);
    EXPECT_EQ(rootId, 1);
    // Categories come before labels at each level. The root has icon 0, folders icon 1 and labels
    // icon 2, and shown label names drop the .vrl extension. 王五 is listed even though it holds
    // only a text file.
    EXPECT_EQ(Rows(tree), U("0我的标签| 1空| 1李四|  1内|   2深| 1王五| 1张三|  2饼干|  2价签| 2根"));
    // Only labels are in the path list, in tree order, with the file name's letter case kept
    // (饼干.VRL).
    EXPECT_EQ(paths, QStringList({root + U("/李四/内/深.vrl"), root + U("/张三/饼干.VRL"), root + U("/张三/价签.vrl"),
                                  root + U("/根.vrl")}));
    // Data: the full path, empty for the root; only labels are closed.
    EXPECT_EQ(tree.items[0].data, "");
    EXPECT_EQ(tree.items[1].data, root + U("/空"));
    EXPECT_TRUE(tree.items[1].expanded);
    EXPECT_FALSE(tree.items.back().expanded);
    EXPECT_EQ(tree.items.back().parentId, rootId);

    // A tree without a path list (the preset tree), and a missing folder: the root alone.
    FillLabelTree(tree, U("预置标签"), root + "/missing", nullptr);
    EXPECT_EQ(Rows(tree), U("0预置标签"));
    // A path to a file rather than a folder also gives the root alone, and the path list ends up
    // empty.
    FillLabelTree(tree, U("我的标签"), root + U("/根.vrl"), &paths);
    EXPECT_EQ(Rows(tree), U("0我的标签"));
    EXPECT_TRUE(paths.isEmpty());
}

TEST(LocalLabelSearch, FindsNamesHoldingTheWordWithLetterCaseCounting)
{
    // The candidates differ only in case, or have an empty title, no folder, the file-system root
    // as folder, or no .vrl extension.
    const QStringList paths{"/L/ab.vrl", "/L/c/AB.vrl", "/L/c/xaby.vrl", "/L/c/.vrl", "ab.vrl", "/ab.vrl",
                            "/L/ab", U("/L/类/价ab签.vrl")};
    const auto found = SearchLabelPaths(paths, "ab");
    QStringList shown;
    for (const auto& record : found)
        shown << QString("%1 %2 %3 %4").arg(record->number).arg(record->title, record->path, record->folder);
    // Matches keep the input order and are numbered from 1. The title is the file name without
    // .vrl, and the folder is its directory. "ab.vrl", "/ab.vrl" and "/L/ab" are not found even
    // though their names hold "ab".
    EXPECT_EQ(shown, QStringList({"1 ab /L/ab.vrl /L", "2 xaby /L/c/xaby.vrl /L/c",
                                  U("3 价ab签 /L/类/价ab签.vrl /L/类")}));
    // Letter case counts: "AB" finds only AB.vrl.
    EXPECT_EQ(SearchLabelPaths(paths, "AB").size(), 1u);
    EXPECT_TRUE(SearchLabelPaths({}, "ab").empty());
}

TEST(LocalIconLists, UserPicturesAreTheFolderPictureFilesWithTheirDecodedImages)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("UserImages");
    // A folder named like a picture must not be listed.
    QDir().mkpath(folder + "/dir.png");
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder + "/a.png"));
    ASSERT_TRUE(red.save(folder + "/c.gif", "PNG"));  // listed by its name only
    // An empty file with a picture extension is listed but cannot be decoded, which is why images
    // holds one picture for two records.
    addintest::Touch(folder + "/broken.JPG");
    QFile::link(folder + "/a.png", folder + "/link.png");

    UIManager manager(nullptr);
    ImageAdapter adapter(&manager);
    // The stale "old" record shows that loading replaces the list.
    adapter.items.push_back(std::make_unique<IconRecord>(IconRecord{"old", "old"}));
    LoadUserImages(adapter, folder);
    QStringList keys;
    for (const auto& record : adapter.items) {
        keys << record->key;
        EXPECT_EQ(record->path, folder + "/" + record->key);
    }
    // The list is sorted because the load's order is not checked. The folder and the link are left
    // out, while the broken file is kept.
    keys.sort();
    EXPECT_EQ(keys, QStringList({"a.png", "broken.JPG"}));
    EXPECT_EQ(adapter.images.size(), 1);
    EXPECT_EQ(adapter.images.value("a.png").size(), QSize(4, 3));

    // Loading from a missing folder empties both the records and the pictures.
    LoadUserImages(adapter, folder + "/missing");
    EXPECT_EQ(adapter.GetCount(), 0);
    EXPECT_TRUE(adapter.images.isEmpty());
}

TEST(LocalIconLists, SymbolFamiliesAndTheirGlyphsNumberedFromOne)
{
    QTemporaryDir dir;
    // Two fixture fonts are copied in: one with forty symbol glyphs and one plain.
    for (const char* name : {"symbols40.ttf", "plain.ttf"})
        ASSERT_TRUE(QFile::copy(QString::fromStdString(qdktest::FixturePath(std::string("fonts/") + name)),
                                dir.filePath(name)));
    UIManager manager(nullptr);
    FontAdapter fonts(&manager);
    PathAdapter glyphs(&manager);
    std::vector<SymbolFamily> families;
    LoadFontList(fonts, families, dir.path());
    ASSERT_EQ(families.size(), 2u);
    ASSERT_EQ(fonts.GetCount(), 2);
    // The families and the adapter's items are filled in the same order, so index i names the same
    // family in both.
    EXPECT_EQ(fonts.items[0]->name, families[0].name);
    EXPECT_EQ(fonts.items[1]->name, families[1].name);

    // The family order is not fixed, so the symbol family is found by its first file.
    const auto symbols = std::find_if(families.begin(), families.end(),
                                      [](const SymbolFamily& f) { return f.files[0].endsWith("symbols40.ttf"); });
    ASSERT_NE(symbols, families.end());
    LoadShapePaths(glyphs, &*symbols);
    ASSERT_EQ(glyphs.GetCount(), 40);
    EXPECT_EQ(glyphs.items.front()->key, "1");
    EXPECT_EQ(glyphs.items.back()->key, "40");
    EXPECT_FALSE(glyphs.paths.value("40").isEmpty());

    const auto plain = families.begin() == symbols ? families.begin() + 1 : families.begin();
    // The plain font yields no glyphs, and the 40 outlines loaded before are cleared.
    LoadShapePaths(glyphs, &*plain);
    EXPECT_EQ(glyphs.GetCount(), 0);
    EXPECT_TRUE(glyphs.paths.isEmpty());

    // An empty or missing folder lists nothing.
    LoadFontList(fonts, families, QString());
    EXPECT_TRUE(families.empty());
    EXPECT_EQ(fonts.GetCount(), 0);
    LoadFontList(fonts, families, dir.filePath("missing"));
    EXPECT_TRUE(families.empty());
}

// The designer's panels over a real design surface and a scratch library.
class DesignerPanels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        host.resize(1000, 700);
        // After the UI exists, both library folders are redirected into the temporary directory.
        ASSERT_TRUE(designer.CreateLocalUI(&host));
        designer.userLabelsFolder = dir.filePath("UserLabels");
        designer.userImagesFolder = dir.filePath("UserImages");
    }

    // A 60 × 40 mm label with two texts, open without a path.
    void OpenTwoTexts()
    {
        printlisttest::LabelBuilder label;
        label.Text(printlisttest::Bound("a")).x = 500;
        label.Text(printlisttest::Bound("b")).x = 3000;
        const std::vector<uint8_t> bytes = label.Bytes();
        // An empty name opens the label without a file path.
        ASSERT_TRUE(designer.canvas->LoadLabel(QString(), bytes.data(), bytes.size()));
    }
    std::vector<DElement*> Elements() const
    {
        std::vector<DElement*> out;
        for (const auto& [id, element] : designer.canvas->elements) out.push_back(element.get());
        return out;
    }
    // True when every child of the group has the given enabled state; a group with no children
    // counts as true.
    static bool AllEnabled(const UIControl* group, bool enabled)
    {
        for (const UIControl* child : group->Children())
            if (child->enabled != enabled) return false;
        return true;
    }
    QStringList Properties() const
    {
        QStringList rows;
        for (const auto& row : designer.propAdapter->items) rows << row->name + "=" + row->value;
        return rows;
    }
    // Sends a mouse down and up at the control's centre straight to the designer's WindowProc,
    // with no Qt window involved.
    void Click(UIControl& control)
    {
        const Rect r = control.WindowRect();
        const Point centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        intptr_t result = 0;
        designer.WindowProc(LocalEvent::Mouse(LocalMessage::LButtonDown, centre), &result);
        designer.WindowProc(LocalEvent::Mouse(LocalMessage::LButtonUp, centre), &result);
    }

    QTemporaryDir dir;
    QWidget host;
    // Members are destroyed in reverse order, so the designer goes before its host widget.
    UILocalDesigner designer{5};
};

TEST_F(DesignerPanels, LabelAndSelectionEnableTheCommandsAndFillTheProperties)
{
    const auto& items = designer.toolbar->Children();
    const auto labelCommands = [&](bool enabled) {
        // Items 0 and 1 and the last two stay enabled whatever the label does. Of the rest, every
        // item with a non-zero id follows the label, and items with id 0 are skipped.
        for (size_t i = 2; i + 2 < items.size(); ++i)
            if (items[i]->id != 0 && items[i]->enabled != enabled) return false;
        return items[0]->enabled && items[1]->enabled && items[items.size() - 2]->enabled && items.back()->enabled;
    };
    EXPECT_TRUE(labelCommands(false));
    OpenTwoTexts();
    EXPECT_TRUE(labelCommands(true));
    EXPECT_TRUE(AllEnabled(designer.toolGroup, true));
    // Opening a label checks the first tool.
    EXPECT_EQ(designer.toolGroup->CheckedIndex(), 0);
    ASSERT_FALSE(Properties().isEmpty());
    EXPECT_EQ(Properties().front(), "类型=Paper");

    // One element: centring and rotation only; two: everything.
    const std::vector<DElement*> texts = Elements();
    // texts[1] is the text at x 3000, so its X轴 row reads 30.00.
    designer.canvas->SelectElementById(texts[1]->id);
    EXPECT_TRUE(AllEnabled(designer.alignGroup, false));
    EXPECT_TRUE(AllEnabled(designer.sizeGroup, false));
    EXPECT_TRUE(AllEnabled(designer.centreGroup, true));
    EXPECT_TRUE(AllEnabled(designer.rotateGroup, true));
    EXPECT_EQ(Properties().mid(0, 2), QStringList({"类型=Text", "X轴=30.00"}));
    designer.canvas->SelectAll();
    // The selection change is announced after SelectAll so that the groups and properties are
    // refreshed.
    designer.canvas->NotifySelectionChanged();
    EXPECT_TRUE(AllEnabled(designer.alignGroup, true));
    EXPECT_TRUE(AllEnabled(designer.sizeGroup, true));
    EXPECT_EQ(Properties().mid(0, 2), QStringList({"类型=Text", "X轴=5.00"})) << "the first selected";

    // The data items list the bound elements.
    ASSERT_EQ(designer.dataAdapter->GetCount(), 2);
    EXPECT_EQ(designer.dataAdapter->items[1]->fieldName, "b");
    // Double-clicking data item 0 selects only its element, the first text.
    designer.OnItemDbClick(designer.dataList, designer.dataAdapter, 0);
    ASSERT_EQ(designer.canvas->selection.size(), 1u);
    EXPECT_EQ(designer.canvas->selection.begin()->second, texts[0]);

    designer.canvas->CloseLabel();
    EXPECT_TRUE(labelCommands(false));
    EXPECT_TRUE(AllEnabled(designer.toolGroup, false));
    EXPECT_TRUE(AllEnabled(designer.alignGroup, false));
    EXPECT_TRUE(Properties().isEmpty());
}

TEST_F(DesignerPanels, ColumnsCollapseAndToolsFollowThePalette)
{
    // The right column starts collapsed at 35 with its property split hidden, and each toggle
    // click switches it between 35 and 220.
    EXPECT_EQ(designer.rightPanel->width, 35);
    EXPECT_FALSE(designer.propertySplit->visible);
    Click(*designer.rightToggle);
    EXPECT_EQ(designer.rightPanel->width, 220);
    EXPECT_TRUE(designer.propertySplit->visible);
    Click(*designer.rightToggle);
    EXPECT_EQ(designer.rightPanel->width, 35);
    // The left column starts open, so its first click collapses it to 48.
    Click(*designer.leftToggle);
    EXPECT_EQ(designer.leftPanel->width, 48);
    EXPECT_FALSE(designer.librarySplit->visible);
    Click(*designer.leftToggle);
    EXPECT_EQ(designer.leftPanel->width, 220);

    OpenTwoTexts();
    // Palette index 2 selects canvas tool 6. A change reported by the canvas with index 0 moves
    // the palette back to its first entry.
    designer.OnCheckIndexChanged(designer.toolGroup, 2);
    EXPECT_EQ(designer.canvas->tool, 6) << "the box tool";
    designer.OnCheckIndexChanged(designer.canvas, 0);
    EXPECT_EQ(designer.toolGroup->CheckedIndex(), 0);
}

}  // namespace

// The library through the designer: the open label is not loaded again from the tree, and a
// picture dragged onto "删除图标" goes after a Yes.
TEST(DesignerLibrary, OpenLabelStaysAndPictureDraggedOntoDeleteGoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QWidget host;
    host.resize(1000, 700);
    UILocalDesigner designer{5};
    // The designer takes ownership of the fake, and the raw pointer is kept so the test can set
    // answers and read the log.
    auto fake = std::make_unique<addintest::FakeLocalDesignerPrompts>();
    addintest::FakeLocalDesignerPrompts* prompts = fake.get();
    designer.SetPrompts(std::move(fake));
    ASSERT_TRUE(designer.CreateLocalUI(&host));
    designer.userLabelsFolder = dir.filePath("UserLabels");
    designer.userImagesFolder = dir.filePath("UserImages");
    ASSERT_TRUE(QDir().mkpath(designer.userLabelsFolder) && QDir().mkpath(designer.userImagesFolder));

    printlisttest::LabelBuilder label;
    label.Text(printlisttest::Bound("a"));
    const std::vector<uint8_t> bytes = label.Bytes();
    const QString path = designer.userLabelsFolder + "/价签.vrl";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();
    // The root is added after the file exists so that the tree lists it.
    designer.AddMyLabelsRoot();
    designer.userTree->SelectItemByData(path);
    // Double-clicking the selected item loads that label, and the canvas takes the file path as
    // the label name.
    designer.OnDbClick(designer.userTree);
    ASSERT_EQ(designer.canvas->labelName, path);
    const size_t loaded = designer.canvas->elements.size();
    auto box = std::make_unique<DBox>(designer.canvas->paper);
    // The added box makes the open label differ from the file, so reloading it would drop the box.
    designer.canvas->AddElement(std::move(box));
    // Prompts logged so far are discarded so the next check sees only the second double-click.
    prompts->Take();
    designer.OnDbClick(designer.userTree);
    EXPECT_EQ(designer.canvas->elements.size(), loaded + 1) << "the open label was loaded again";
    EXPECT_TRUE(prompts->Take().empty());

    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(designer.userImagesFolder + "/p.png"));
    designer.LoadUserImages();
    ASSERT_EQ(designer.imageAdapter->GetCount(), 1);
    // The drop point is the centre of the delete button, in window coordinates.
    const Rect bin = designer.deleteIconButton->WindowRect();
    const Point inBin{(bin.left + bin.right) / 2, (bin.top + bin.bottom) / 2};
    // The first drag is answered No and the file stays. The queue is then empty, so the second
    // drag gets Yes.
    prompts->answers = {false};
    designer.OnItemDrag(designer.iconGrid, designer.imageAdapter, inBin, Rect{}, 0);
    EXPECT_TRUE(QFile::exists(designer.userImagesFolder + "/p.png"));
    designer.OnItemDrag(designer.iconGrid, designer.imageAdapter, inBin, Rect{}, 0);
    // Both drags asked the same question, with the file name in brackets.
    EXPECT_EQ(prompts->Take(), (std::vector<std::string>{"ask:您确定要删除图标[p.png]吗？", "ask:您确定要删除图标[p.png]吗？"}));
    EXPECT_FALSE(QFile::exists(designer.userImagesFolder + "/p.png"));
    EXPECT_EQ(designer.imageAdapter->GetCount(), 0);
}

}  // namespace local_designer_panels_test
