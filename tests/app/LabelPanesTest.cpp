// The user and preset label panes offscreen on a scratch library: renames, moves, deletes and
// copies with the open documents they touch, searching, hiding and the context menus.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>

#include "app/library/CSysLabelViewPro.h"
#include "app/library/CUserLabelViewPro.h"
#include "app/library/LabelPaneServices.h"
#include "app/library/LibraryPaneKit.h"
#include "foundation/AppFolders.h"
#include "foundation/AppOptions.h"
#include "model/design/DAction.h"
#include "tests/app/LabelDocumentSupport.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"
#include "ui/CClassEditorLocalDlg.h"
#include "ui/CClassTreeLocalDlg.h"
#include "ui/CClassTreePro.h"
#include "ui/CCopyDlg.h"
#include "ui/CFileNameDlg.h"
#include "ui/CFileNameEdit.h"
#include "ui/FeedbackRecorder.h"

namespace label_panes_test {

namespace {

using namespace morvak;
using qdktest::DocumentFixture;
using qdktest::ReadAll;
using qdktest::WriteAll;

// Every scratch label starts as a byte copy of this fixture file, so copies and saves can later be
// compared against it byte for byte.
const QString kFixture = QString::fromStdString(qdktest::FixturePath("label-v7.vrl"));

// Open documents the panes see; closing one records its path and drops it.
class FakeServices : public LabelPaneServices {
public:
    // Keeps a reference to the fixture so Open can make documents through it; in LabelPanesTest
    // the fixture member is declared first, so it is built before this object and destroyed after
    // it.
    explicit FakeServices(DocumentFixture& fixture) : f(fixture) {}

    // Only the path is recorded and no document is made, so a test that needs the document passes
    // the recorded path to Open itself, as the GBK test does.
    void OpenLabel(const QString& path) override { opened << path; }
    // Hands out raw pointers while docs keeps ownership; each pointer stays valid until
    // CloseDocument erases its entry or this object is destroyed.
    std::vector<CQDKProDoc*> OpenDocuments() const override
    {
        std::vector<CQDKProDoc*> out;
        for (const auto& doc : docs) out.push_back(doc.get());
        return out;
    }
    // Looks the document up by pointer identity; a pointer that is not in docs is ignored and
    // nothing is added to closed.
    void CloseDocument(CQDKProDoc* document) override
    {
        for (auto it = docs.begin(); it != docs.end(); ++it)
            if (it->get() == document) {
                // The path has to be read before erase, because erasing the unique_ptr destroys
                // the document.
                closed << document->PathText();
                docs.erase(it);
                // Returns at once because erase invalidates the iterator, so the loop cannot go
                // on.
                return;
            }
    }

    // Stands in for the user having a label open: a fresh document is made by the fixture, opened
    // on path and kept. If the open fails, the EXPECT reports it, but the document is still kept
    // and returned.
    CQDKProDoc* Open(const QString& path)
    {
        docs.push_back(f.Make());
        EXPECT_TRUE(docs.back()->OnOpenDocument(path));
        return docs.back().get();
    }

    DocumentFixture& f;
    // Owns the open documents in the order they were opened, and OpenDocuments reports them in
    // that order.
    std::vector<std::unique_ptr<CQDKProDoc>> docs;
    // opened holds the paths given to OpenLabel, and closed holds the paths of documents passed to
    // CloseDocument, both in call order.
    QStringList opened, closed;
};

// Item texts below item, depth first, indented by depth.
QStringList Texts(const QTreeWidgetItem* item, int depth = 0)
{
    // Each level adds one leading space, so a child of the root reads " A" and a grandchild "
    // sub"; every expected list in the tests depends on this format.
    QStringList out{QString(depth, QLatin1Char(' ')) + item->text(0)};
    // Children are walked in tree order before their siblings' subtrees, so the list reads as a
    // depth-first outline.
    for (int i = 0; i < item->childCount(); ++i) out << Texts(item->child(i), depth + 1);
    return out;
}

QStringList Texts(const QTreeWidget* tree)
{
    // Only the first top-level item is walked, since each pane shows one root; a tree with no
    // items gives an empty list.
    return tree->topLevelItemCount() ? Texts(tree->topLevelItem(0)) : QStringList();
}

QTreeWidgetItem* Find(QTreeWidget* tree, const QString& text)
{
    // The match is exact and recursive on column 0, and the first hit wins, so the tests look up
    // texts that are unique in the tree.
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The label id field (50 bytes at 72) and everything else of a label file.
QByteArray LabelId(const QByteArray& bytes) { return bytes.mid(72, 50); }
// bytes is taken by value, so the caller's array is left as it was; the id is cut out so the rest
// of two label files can be compared.
QByteArray WithoutId(QByteArray bytes) { return bytes.remove(72, 50); }

// Library: A/one.vrl, A/two.vrl, A/sub/deep.vrl, B/ (empty), C/empty/ (no labels at all).
class LabelPanesTest : public ::testing::Test {
protected:
    // The labels and the empty folders are created before the pane is built; the first test reads
    // a full tree without any refresh, so the pane fills itself when it is constructed.
    void SetUp() override
    {
        // The same fixture bytes go to all three labels. An ASSERT inside SetUp stops SetUp at the
        // first failed write.
        for (const char* label : {"/A/one.vrl", "/A/two.vrl", "/A/sub/deep.vrl"})
            ASSERT_TRUE(WriteAll(f.Library() + label, ReadAll(kFixture)));
        QDir().mkpath(f.Library() + "/B");
        QDir().mkpath(f.Library() + "/C/empty");
        // The pane is given the fake services, so its open and close requests land in opened,
        // closed and docs.
        pane = std::make_unique<CUserLabelViewPro>(services);
        tree = pane->Tree();
    }

    void Select(const QString& text)
    {
        QTreeWidgetItem* item = Find(tree, text);
        // If the text is missing, the failure names it; the ASSERT returns only from Select, so
        // the calling test goes on.
        ASSERT_TRUE(item) << text.toStdString();
        tree->setCurrentItem(item);
    }

    // Renames the selected item through the name dialog.
    void Rename(const QString& name)
    {
        // The handler has to be armed before the call that shows the dialog. It types the name and
        // accepts, and the pane then checks the name itself.
        qdktest::OnNextModal<CFileNameDlg>([name](CFileNameDlg* dialog) {
            dialog->Edit()->setText(name);
            dialog->accept();
        });
        pane->RenameSelected();
    }

    // Moves the selected item into the category with this text; offered gets the chooser's items.
    void Move(const QString& target, QStringList* offered = nullptr)
    {
        qdktest::OnNextModal<CClassTreePro>([target, offered](CClassTreePro* chooser) {
            // The chooser's tree is snapshotted before anything is picked, so a caller can check
            // what was offered even when the move goes nowhere.
            if (offered) *offered = Texts(chooser->Tree());
            QTreeWidgetItem* item = Find(chooser->Tree(), target);
            // An unknown target rejects the chooser and nothing moves; the first Move in the move
            // test relies on this with "nowhere".
            if (!item) return chooser->reject();
            chooser->Tree()->setCurrentItem(item);
            chooser->accept();
        });
        pane->MoveSelected();
    }

    QString Lib(const QString& relative) const { return f.Library() + relative; }

    // Declared before services and pane because services holds a reference to it and the pane uses
    // services; members are destroyed in reverse order, so the pane goes first.
    DocumentFixture f;
    FakeServices services{f};
    FeedbackRecorder recorder;
    std::unique_ptr<CUserLabelViewPro> pane;
    // The tree belongs to the pane and is only valid while pane lives.
    QTreeWidget* tree = nullptr;
};

TEST_F(LabelPanesTest, FillsTheUserLabelsAndFiltersOrHidesCategories)
{
    EXPECT_EQ(pane->windowTitle(), "我的标签");
    // Inside a category, subcategories come before labels ("sub" before "one"), and the categories
    // B and C are listed although they hold no labels.
    EXPECT_EQ(Texts(tree), QStringList({"我的标签", " A", "  sub", "   deep", "  one", "  two", " B", " C", "  empty"}));
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    // ItemMap maps a tree item to the file path it stands for.
    EXPECT_EQ(pane->ItemMap().value(Find(tree, "one")), Lib("/A/one.vrl"));

    // kHideEmpty toggles. The first call hides B and C, since C's only child, empty, holds no
    // labels either.
    pane->OnCommand(kHideEmpty);
    EXPECT_TRUE(pane->ToolBarAction(kHideEmpty)->isChecked());
    EXPECT_EQ(Texts(tree), QStringList({"我的标签", " A", "  sub", "   deep", "  one", "  two"}));

    // With a search text the filter alone decides; nothing matching leaves the root alone.
    pane->SearchEdit()->setText("tw");
    // "tw" keeps only two and its category A, which is expanded so the match shows; hide-empty is
    // still on at this point.
    pane->OnCommand(kSearch);
    EXPECT_EQ(Texts(tree), QStringList({"我的标签", " A", "  two"}));
    EXPECT_TRUE(Find(tree, "A")->isExpanded());
    pane->SearchEdit()->setText("nothing");
    pane->OnCommand(kSearch);
    EXPECT_EQ(Texts(tree), QStringList{"我的标签"});
    pane->SearchEdit()->clear();
    // The second kHideEmpty turns hiding off again; with the search cleared, the full nine lines
    // are back.
    pane->OnCommand(kHideEmpty);
    EXPECT_FALSE(pane->ToolBarAction(kHideEmpty)->isChecked());
    EXPECT_EQ(Texts(tree).size(), 9);
    // A document that saved a new label asks for the library again.
    ASSERT_TRUE(WriteAll(Lib("/B/new.vrl"), ReadAll(kFixture)));
    // Called through the DocumentHost base, the interface documents use to reach the pane.
    static_cast<DocumentHost&>(*pane).RefreshUserLabels();
    // Indices 0 to 5 hold the root, A, sub, deep, one and two, so B is at 6 and its new label at
    // 7.
    EXPECT_EQ(Texts(tree).mid(6, 2), QStringList({" B", "  new"}));

    // Double-click opens labels only.
    emit tree->itemDoubleClicked(Find(tree, "A"), 0);
    Select("two");
    emit tree->itemDoubleClicked(tree->currentItem(), 0);
    EXPECT_EQ(services.opened, QStringList{Lib("/A/two.vrl")});
}

TEST_F(LabelPanesTest, ContextMenusFollowTheSelectionAndMoveAndRenameSpareTheRoot)
{
    // Turns a menu into text: separators become "-", disabled actions get " (off)", and shortcuts
    // show after the tab in each text.
    const auto menuEntries = [](QMenu* menu) {
        QStringList out;
        for (QAction* action : menu->actions())
            out << (action->isSeparator() ? QStringLiteral("-") : action->text() + (action->isEnabled() ? "" : " (off)"));
        return out;
    };
    const QStringList labelMenu{"打开(&O)", "-", "复制到(&C)\tCtrl+C", "移动到(&M)\tCtrl+M", "重命名(&R)\tCtrl+R", "-",
                                "刷新\tF5", "删除(&D)"};
    // The pane is shown and sized so that visualItemRect gives real coordinates for the click
    // point.
    pane->resize(300, 500);
    pane->show();
    Find(tree, "A")->setExpanded(true);
    QTreeWidgetItem* one = Find(tree, "one");
    // ContextMenuAt selects the item under the point before it returns that item's menu.
    QMenu* menu = pane->ContextMenuAt(tree->visualItemRect(one).center());
    EXPECT_EQ(tree->currentItem(), one);
    EXPECT_EQ(menu->objectName(), "menu176");
    EXPECT_EQ(menu->title(), "资源管理器");
    EXPECT_EQ(menuEntries(menu), labelMenu);

    // Empty space and the keyboard keep the selection and its menu.
    EXPECT_EQ(pane->ContextMenuAt(QPoint(5, tree->viewport()->height() - 2)), menu);
    EXPECT_EQ(pane->ContextMenuAt(QPoint(-1, -1)), menu);
    EXPECT_EQ(tree->currentItem(), one);

    Select("我的标签");
    // On the root, the category menu disables move and rename, and IsCommandEnabled gives the same
    // answer.
    menu = pane->ContextMenuAt(QPoint(-1, -1));
    EXPECT_EQ(menu->objectName(), "menu190");
    EXPECT_EQ(menu->title(), "类别管理器");
    EXPECT_EQ(menuEntries(menu),
              QStringList({"移动到(&M)\tCtrl+M (off)", "重命名(&R) (off)", "刷新\tF5", "删除(&D)"}));
    EXPECT_FALSE(pane->IsCommandEnabled(kMoveItem));
    // Any category other than the root enables move and rename again.
    Select("B");
    EXPECT_TRUE(pane->IsCommandEnabled(kRenameItem));
    EXPECT_EQ(menuEntries(pane->ContextMenuAt(QPoint(-1, -1))).first(), "移动到(&M)\tCtrl+M");
}

TEST_F(LabelPanesTest, RenameRefusesTakenNamesInAnyCaseAndOpenDocumentsFollow)
{
    // Opened only to check that its path follows the renames further down.
    CQDKProDoc* doc = services.Open(Lib("/A/one.vrl"));
    Select("one");
    // Names are compared without regard to case: "ONE" and "Two" clash with the labels one and
    // two, and the label's own name counts as taken too.
    for (const char* taken : {"one", "ONE", "Two"}) {
        SCOPED_TRACE(taken);
        Rename(taken);
        EXPECT_EQ(recorder.Texts(), QStringList{"标签名称重复"});
        // Cleared after each try, so every try has to produce exactly one message.
        recorder.entries.clear();
    }
    Select("B");
    // "a" clashes with category A and gets the category message rather than the label one.
    Rename("a");
    EXPECT_EQ(recorder.Texts(), QStringList{"类别名称重复"});
    recorder.entries.clear();

    Select("one");
    // A free name moves the file, renames the item, updates ItemMap and repoints the open
    // document, with no message at all.
    Rename("three");
    EXPECT_TRUE(recorder.entries.empty());
    EXPECT_TRUE(QFileInfo::exists(Lib("/A/three.vrl")));
    EXPECT_FALSE(QFileInfo::exists(Lib("/A/one.vrl")));
    EXPECT_EQ(tree->currentItem()->text(0), "three");
    EXPECT_EQ(pane->ItemMap().value(tree->currentItem()), Lib("/A/three.vrl"));
    EXPECT_EQ(doc->PathText(), Lib("/A/three.vrl"));

    // A category: the tree is filled again and documents below it follow.
    Select("A");
    // Renaming a category renames its folder: deep moves with sub, and the open document under it
    // follows.
    Rename("甲");
    EXPECT_TRUE(QFileInfo(Lib("/甲/sub/deep.vrl")).isFile());
    EXPECT_EQ(doc->PathText(), Lib("/甲/three.vrl"));
    EXPECT_TRUE(Find(tree, "甲"));

    // A vanished item may be dropped from the tree.
    ASSERT_TRUE(QFile::remove(Lib("/甲/two.vrl")));
    Select("two");
    recorder.answers = {true};
    Rename("other");
    EXPECT_EQ(recorder.Texts(), QStringList{"选中项目对应的路径不存在,是否将该项从列表中删除？"});
    EXPECT_FALSE(Find(tree, "two"));
}

TEST_F(LabelPanesTest, MoveNeverOffersTheCategorysSubtreeAndAnOpenLabelIsAutoSavedWhereItWent)
{
    QStringList offered;
    Select("A");
    // Moving A offers neither A nor sub below it, only the root, B, C and empty. "nowhere" is not
    // found, so the chooser is rejected.
    Move("nowhere", &offered);
    EXPECT_EQ(offered, QStringList({"我的标签", " B", " C", "  empty"}));

    Select("one");
    // Moving one into its own category clashes with itself, so the move is refused and the file
    // stays.
    Move("A");
    EXPECT_EQ(recorder.Texts(), QStringList{"移动失败：目标类别下存在同名标签！"});
    EXPECT_TRUE(QFileInfo::exists(Lib("/A/one.vrl")));
    recorder.entries.clear();

    // Auto-save is switched on with a one-minute interval, and the fixture's clock f.now drives
    // the timer.
    ASSERT_TRUE(WriteAll(GetAppIniPath(), "[DEFAULT]\nAutoSave=1\nAutoSaveTime=1\n"));
    ASSERT_TRUE(LoadAppOptions(GetAppIniPath()));
    CQDKProDoc* doc = services.Open(Lib("/A/one.vrl"));
    Select("one");
    Move("empty");
    EXPECT_TRUE(recorder.entries.empty());
    // With one gone from A, A holds sub, deep and two at 1 to 4 and B is at 5, so C, empty and the
    // moved one start at 6.
    EXPECT_EQ(Texts(tree).mid(6), QStringList({" C", "  empty", "   one"}));
    ASSERT_EQ(doc->PathText(), Lib("/C/empty/one.vrl"));

    doc->Canvas().paper.width += 100;
    doc->Canvas().PushUndo(DAction::kMoved);
    // The fake clock is moved two minutes ahead, past the one-minute interval, so the timer call
    // really saves.
    f.now += std::chrono::minutes(2);
    doc->OnAutoSaveTimer();
    // The defaults are put back so the auto-save options do not carry into later tests in the same
    // process.
    TheAppOptions() = AppOptions();
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(ReadAll(Lib("/C/empty/one.vrl")), ReadAll(kFixture));
    EXPECT_FALSE(QFileInfo::exists(Lib("/A/one.vrl")));
}

TEST_F(LabelPanesTest, DeleteClosesOpenDocumentsFirstAndLeavesTheRootAlone)
{
    // Three documents under A are opened, and two is modified so a save question could come up
    // when it closes.
    services.Open(Lib("/A/one.vrl"));
    services.Open(Lib("/A/sub/deep.vrl"));
    CQDKProDoc* changed = services.Open(Lib("/A/two.vrl"));
    changed->Canvas().paper.width += 100;
    changed->Canvas().PushUndo(DAction::kMoved);

    Select("我的标签");
    // Deleting the root does nothing and asks nothing.
    pane->DeleteSelected();
    EXPECT_TRUE(recorder.entries.empty());
    EXPECT_TRUE(QFileInfo(Lib("/A")).isDir());

    Select("one");
    // The first answer declines the confirmation and the file stays. The second accepts, so the
    // same question is recorded twice.
    recorder.answers = {false};
    pane->DeleteSelected();
    EXPECT_TRUE(QFileInfo::exists(Lib("/A/one.vrl")));
    recorder.answers = {true};
    pane->DeleteSelected();
    EXPECT_EQ(recorder.Texts(), QStringList({"您确定要删除标签“one”吗？", "您确定要删除标签“one”吗？"}));
    // Deleting one label closes only that label's document.
    EXPECT_EQ(services.closed, QStringList{Lib("/A/one.vrl")});
    EXPECT_FALSE(QFileInfo::exists(Lib("/A/one.vrl")));
    EXPECT_FALSE(Find(tree, "one"));

    recorder.entries.clear();
    Select("A");
    recorder.answers = {true};
    // Deleting A closes the two documents left under it, for three closes in all. The modified one
    // closes without a save question in the fixture's prompts.
    pane->DeleteSelected();
    EXPECT_EQ(recorder.Texts(), QStringList{"您确定要删除类别“A”及其所属标签吗？"});
    EXPECT_EQ(services.closed.size(), 3);
    EXPECT_TRUE(services.docs.empty());
    EXPECT_TRUE(f.prompts.questions.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Lib("/A")));
    EXPECT_EQ(Texts(tree), QStringList({"我的标签", " B", " C", "  empty"}));
}

TEST_F(LabelPanesTest, CopyGivesANewIdAndANameConflictOpensTheCopyDialog)
{
    // When newName is given, the copy dialog's handler is armed inside the chooser's handler,
    // after the chooser is up and before accepting it brings up the name clash.
    const auto copyInto = [this](const QString& target, const QString& newName) {
        qdktest::OnNextModal<CClassTreePro>([target, newName](CClassTreePro* chooser) {
            chooser->Tree()->setCurrentItem(Find(chooser->Tree(), target));
            if (!newName.isEmpty())
                qdktest::OnNextModal<CCopyDlg>([newName](CCopyDlg* dialog) {
                    dialog->Edit()->setText(newName);
                    dialog->accept();
                });
            chooser->accept();
        });
        pane->OnCommand(kCopyLabel);
    };
    const QByteArray original = ReadAll(Lib("/A/one.vrl"));
    Select("one");
    // Copying to B causes no clash, so no name dialog is expected.
    copyInto("B", {});
    Select("one");
    // A already holds one, so the copy dialog comes up and the copy is named "one copy".
    copyInto("A", "one copy");
    EXPECT_TRUE(recorder.entries.empty());
    for (const char* copy : {"/B/one.vrl", "/A/one copy.vrl"}) {
        SCOPED_TRACE(copy);
        const QByteArray bytes = ReadAll(Lib(copy));
        // Each copy matches the original except for the 50-byte id field, which is new; the
        // original file stays unchanged.
        EXPECT_EQ(WithoutId(bytes), WithoutId(original));
        EXPECT_NE(LabelId(bytes), LabelId(original));
    }
    EXPECT_EQ(ReadAll(Lib("/A/one.vrl")), original);
    EXPECT_TRUE(Find(tree, "one copy"));
}

TEST_F(LabelPanesTest, NewCategoryRefusesAnExistingFolder)
{
    const auto newCategory = [this](const QString& parent, const QString& name) {
        // The editor's handler arms the picker's handler, then clicks the choose button that opens
        // the picker, types the name and accepts.
        qdktest::OnNextModal<CClassEditorLocalDlg>([parent, name](CClassEditorLocalDlg* editor) {
            qdktest::OnNextModal<CClassTreeLocalDlg>([parent](CClassTreeLocalDlg* picker) {
                picker->Tree()->setCurrentItem(Find(picker->Tree(), parent));
                picker->accept();
            });
            editor->ChooseButton()->click();
            editor->NameEdit()->setText(name);
            editor->accept();
        });
        pane->OnCommand(kNewCategory);
    };
    // A folder B already exists under the root, so the new category is refused.
    newCategory("我的标签", "B");
    EXPECT_EQ(recorder.Texts(), QStringList{"类别目录已存在！"});
    newCategory("B", "新");
    // The recorder is not cleared, so a size of 1 means the second call added no message.
    EXPECT_EQ(recorder.Texts().size(), 1);
    EXPECT_TRUE(QFileInfo(Lib("/B/新")).isDir());
    EXPECT_EQ(Texts(tree).mid(6, 2), QStringList({" B", "  新"}));
}

TEST_F(LabelPanesTest, PresetPaneOpensAndCopiesPresetLabels)
{
    // Preset labels live under the user root's Files/SysLabels folder, outside the library.
    const QString preset = f.user.Root() + "/Files/SysLabels/通用/标准.vrl";
    ASSERT_TRUE(WriteAll(preset, ReadAll(kFixture)));
    CSysLabelViewPro presets(services);
    QTreeWidget* sysTree = presets.Tree();
    EXPECT_EQ(Texts(sysTree), QStringList({"预置标签", " 通用", "  标准"}));
    // The root and a label have menus of their own, and with no selection there is no menu at all.
    EXPECT_EQ(presets.ContextMenuAt(QPoint(-1, -1))->objectName(), "menu202");
    sysTree->setCurrentItem(Find(sysTree, "标准"));
    EXPECT_EQ(presets.ContextMenuAt(QPoint(-1, -1))->objectName(), "menu201");
    presets.OnCommand(kOpenLabel);
    EXPECT_EQ(services.opened, QStringList{preset});
    sysTree->setCurrentItem(nullptr);
    EXPECT_EQ(presets.ContextMenuAt(QPoint(-1, -1)), nullptr);

    int copied = 0;
    // Counts LabelCopied emissions; a single copy must emit it exactly once.
    QObject::connect(&presets, &CSysLabelViewPro::LabelCopied, [&copied] { ++copied; });
    sysTree->setCurrentItem(Find(sysTree, "标准"));
    qdktest::OnNextModal<CClassTreePro>([](CClassTreePro* chooser) {
        chooser->Tree()->setCurrentItem(Find(chooser->Tree(), "B"));
        chooser->accept();
    });
    presets.OnCommand(kCopyLabel);
    EXPECT_EQ(copied, 1);
    // The preset is copied into B with a new id and everything else the same.
    EXPECT_NE(LabelId(ReadAll(Lib("/B/标准.vrl"))), LabelId(ReadAll(preset)));
    EXPECT_EQ(WithoutId(ReadAll(Lib("/B/标准.vrl"))), WithoutId(ReadAll(preset)));
}

}  // namespace

namespace {

// fopen takes the raw path bytes, with no QString conversion in between, so names that are not
// UTF-8 reach the file system unchanged. A failed open ends only this helper.
void WriteNative(const QByteArray& path, const QByteArray& bytes)
{
    std::FILE* file = std::fopen(path.constData(), "wb");
    ASSERT_NE(file, nullptr) << path.toStdString();
    EXPECT_EQ(std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file),
              static_cast<size_t>(bytes.size()));
    std::fclose(file);
}

// open() takes the raw byte path, and QFile then reads from the descriptor, closing it itself
// because of AutoCloseHandle. A failure gives an empty array, which the caller checks for.
QByteArray ReadNative(const QByteArray& path)
{
    QFile file;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return QByteArray();
    return file.readAll();
}

}  // namespace

// A category and a label named in GBK (as unpacked from a Windows archive) are listed under their
// GB18030 reading, Latin names before Chinese ones; the label opens and is saved into its own file.
TEST_F(LabelPanesTest, GbkNamedLabelsAreListedOpenedAndSavedInPlace)
{
    // 仓库 and 条码 in GBK.
    const QByteArray folder = QFile::encodeName(f.Library()) + "/\xB2\xD6\xBF\xE2";
    // The label name uses GBK bytes too, inside the GBK-named folder.
    const QByteArray label = folder + "/\xCC\xF5\xC2\xEB.vrl";
    // The folder is made with the raw bytes; this fails if the folder already exists.
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray original = ReadAll(kFixture);
    // Three labels: one named in GBK bytes, a plain Latin name, and one whose name comes from the
    // source literal.
    for (const QByteArray& path : {label, folder + "/Zeta.vrl", folder + QByteArray("/价签.vrl")})
        WriteNative(path, original);
    static_cast<DocumentHost&>(*pane).RefreshUserLabels();
    // The first nine lines are the original library, so the new folder follows at 9 under its
    // decoded name, with Zeta ahead of the Chinese names.
    EXPECT_EQ(Texts(tree).mid(9), QStringList({" 仓库", "  Zeta", "  价签", "  条码"}));

    Select("条码");
    emit tree->itemDoubleClicked(tree->currentItem(), 0);
    ASSERT_EQ(services.opened.size(), 1);
    // OpenLabel only recorded the path, so the recorded path is opened here the way the
    // application would open it.
    CQDKProDoc* doc = services.Open(services.opened.front());
    EXPECT_EQ(doc->Title(), "条码");
    doc->Canvas().paper.width += 100;
    doc->Canvas().PushUndo(DAction::kMoved);
    ASSERT_EQ(doc->SaveLabel(), 1);
    // The file is read back through its raw GBK path, so the save has to have gone into that same
    // file.
    const QByteArray saved = ReadNative(label);
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_NE(saved, original);
    const auto entries = std::filesystem::directory_iterator(folder.toStdString());
    // Three entries means the save created no second file under some other spelling of the name.
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 3);  // nothing left beside
    EXPECT_TRUE(recorder.entries.empty());
}

}  // namespace label_panes_test
