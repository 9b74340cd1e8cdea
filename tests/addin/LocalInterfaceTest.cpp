// The local UI base: folders from the add-in library's path, the manager and root in the host,
// the message table, the mode rejections, the label catalogue and the two choosers.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWidget>
#include <dlfcn.h>
#include <functional>

#include "addin/local/CLabelTreeDlg.h"
#include "platform/DataRoot.h"
#include "platform/SharedLibrary.h"
#include "printing/jobs/dialogs/CPrintSetting.h"
#include "tests/addin/AddinLibraryFixture.h"
#include "tests/addin/LocalTestSupport.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UITestSupport.h"
#include "ui/UIControl.h"
#include "ui/UIManager.h"

namespace local_interface_test {

namespace {

using addintest::StatusLocal;
using addintest::Touch;
using morvak::LocalEvent;
using morvak::LocalMessage;
using morvak::UILocalExample;

QString Text(const char16_t* text)
{
    // A null result prints as "<null>", so a null pointer fails a comparison with "" visibly
    // instead of being read.
    return text == nullptr ? QStringLiteral("<null>") : QString::fromUtf16(text);
}

using LocalFolders = addintest::AddinLibraryTest;

TEST_F(LocalFolders, LieInTheDesignersDataRootWithAnIniNamedAfterTheLibrary)
{
    // The add-in library copied into a scratch folder, found through an address inside it; the
    // data root ($QDK_HOME) is elsewhere.
    const QString path = morvak::LoadedFileOf(reinterpret_cast<const void*>(canUnloadNow));
    ASSERT_EQ(QFileInfo(path).canonicalFilePath(), QFileInfo(libraryPath).canonicalFilePath());
    StatusLocal local(UILocalExample::kDesignMode);
    local.SetFolders(path);
    // The expected folders come from the fixture's data root, not from the library's own folder.
    const QString d = user.Root();
    EXPECT_EQ(local.filesFolder, d + "/Files");
    EXPECT_EQ(local.userLabelsFolder, d + "/Files/UserLabels");
    EXPECT_EQ(local.sysLabelsFolder, d + "/Files/SysLabels");
    EXPECT_EQ(local.userImagesFolder, d + "/Files/UserImages");
    EXPECT_EQ(local.sysFontsFolder, d + "/Files/SysFonts");
    EXPECT_EQ(local.logsFolder, d + "/Files/Logs");
    // The ini takes the library file name plus ".ini" and sits in the data root itself, not under
    // Files: QDKProAddin.so gives QDKProAddin.so.ini.
    EXPECT_EQ(local.iniPath, d + "/QDKProAddin.so.ini");
    // The print settings read and write that same ini.
    EXPECT_EQ(local.PrintSettings().Ini().Path(), local.iniPath);
    // SetFolders only works out paths; neither in the data root nor beside the library is anything
    // created.
    EXPECT_FALSE(QFileInfo::exists(d + "/Files"));  // nothing is created
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).path() + "/Files"));

    // A path that names no file leaves every folder empty.
    local.SetFolders(QString());
    EXPECT_TRUE(local.filesFolder.isEmpty());
    EXPECT_TRUE(local.iniPath.isEmpty());
}

// Each test gets a 200 × 100 host with its local UI built and the root enabled, since creation
// leaves the root disabled.
class LocalUI : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(200, 100);
        ASSERT_TRUE(local.CreateLocalUI(&host));
        local.root->SetEnabled(true);
    }

    // Returns whether WindowProc handled the event; the result slot is optional.
    bool Send(const LocalEvent& event, intptr_t* result = nullptr) { return local.WindowProc(event, result); }

    QWidget host;
    StatusLocal local{UILocalExample::kDesignMode};
    // The probes append their entries to this log, so it records what reached which control and in
    // what order.
    std::vector<std::string> log;
};

TEST(LocalUICreation, BuildsADisabledRootAtTheHostsSizeAndFailsSafelyWithoutAHost)
{
    QWidget host;
    host.resize(320, 240);
    StatusLocal local(UILocalExample::kPreviewMode);
    // Folders stay empty until CreateLocalUI, which fills them from the data root.
    EXPECT_TRUE(local.filesFolder.isEmpty());
    ASSERT_TRUE(local.CreateLocalUI(&host));
    ASSERT_NE(local.manager, nullptr);
    ASSERT_NE(local.root, nullptr);
    EXPECT_EQ(local.manager->rootControl, local.root);
    EXPECT_EQ(local.manager->Host(), &host);
    // The new root starts disabled and takes the host's size at creation time.
    EXPECT_FALSE(local.root->enabled);
    EXPECT_EQ(local.root->width, 320);
    EXPECT_EQ(local.root->height, 240);
    // The folders are the data root's.
    EXPECT_EQ(local.filesFolder, DataRoot() + "/Files");

    // A resize message gives the root the host's new size.
    host.resize(400, 300);
    // The resize is reported as unhandled so the host still sees it, but the root takes the width
    // from the event's size.
    EXPECT_FALSE(local.WindowProc(LocalEvent::Resize(Size{400, 300}), nullptr));
    EXPECT_EQ(local.root->width, 400);

    StatusLocal hostless(UILocalExample::kDesignMode);
    // A null host fails and leaves neither manager nor root behind.
    EXPECT_FALSE(hostless.CreateLocalUI(nullptr));
    EXPECT_EQ(hostless.manager, nullptr);
    EXPECT_EQ(hostless.root, nullptr);
    // Input without a manager is left to the host.
    EXPECT_FALSE(hostless.WindowProc(LocalEvent::Key(LocalMessage::KeyDown, 0x41), nullptr));
    EXPECT_FALSE(hostless.WindowProc(LocalEvent::Mouse(LocalMessage::LButtonDown, Point{1, 1}), nullptr));
}

TEST_F(LocalUI, AnswersBackgroundAndDialogCodeItself)
{
    intptr_t result = 0;
    // Both messages are answered by the base itself: EraseBackground with 1, GetDialogCode with 5.
    EXPECT_TRUE(Send(LocalEvent::Of(LocalMessage::EraseBackground), &result));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(Send(LocalEvent::Of(LocalMessage::GetDialogCode), &result));
    EXPECT_EQ(result, 5);
    // The sentinel shows that an unhandled command leaves the result untouched.
    result = 99;
    EXPECT_FALSE(Send(LocalEvent::Command(32771), &result));  // no command in the base
    EXPECT_EQ(result, 99);
}

TEST_F(LocalUI, EnterIsAlwaysHandledOtherKeysOnlyWhenTaken)
{
    auto* probe = new uitest::Probe(local.manager, log, "p", Rect{0, 0, 50, 50});
    local.root->AddChild(probe);
    // Enter key-down counts as handled even though the probe takes no keys, yet A, the Enter
    // key-up and a character do not.
    EXPECT_TRUE(Send(LocalEvent::Key(LocalMessage::KeyDown, 0x0D)));
    EXPECT_FALSE(Send(LocalEvent::Key(LocalMessage::KeyDown, 0x41)));
    EXPECT_FALSE(Send(LocalEvent::Key(LocalMessage::KeyUp, 0x0D)));
    EXPECT_FALSE(Send(LocalEvent::Char(u'a')));
    probe->takesKeys = true;
    EXPECT_TRUE(Send(LocalEvent::Key(LocalMessage::KeyDown, 0x41)));
    EXPECT_TRUE(Send(LocalEvent::Char(u'a')));
    // The first three entries show that the refused key-down and character still reached the
    // probe, though the Enter key-up did not; the last two are the same events once takesKeys is
    // set.
    EXPECT_EQ(log, (std::vector<std::string>{"p:key13", "p:key65", "p:char97", "p:key65", "p:char97"}));

    // A disabled root takes nothing.
    log.clear();
    // A disabled root gets nothing at all; the probe logs no entry.
    local.root->SetEnabled(false);
    EXPECT_FALSE(Send(LocalEvent::Key(LocalMessage::KeyDown, 0x41)));
    EXPECT_TRUE(log.empty());
}

TEST_F(LocalUI, PressOutsideAnOpenPopupOnlyClosesIt)
{
    auto* under = new uitest::Probe(local.manager, log, "under", Rect{100, 0, 200, 100});
    local.root->AddChild(under);
    uitest::Probe popup(local.manager, log, "popup", Rect{0, 0, 50, 50});
    // The pop-up lives on the stack and is set straight into the manager; the press at (150, 20)
    // lands on the control beneath, outside the pop-up.
    local.manager->popupControl = &popup;

    // This press only closes the pop-up: it is unhandled, no control is pressed and nothing
    // reaches the control beneath, but the press point is still recorded.
    EXPECT_FALSE(Send(LocalEvent::Mouse(LocalMessage::LButtonDown, Point{150, 20})));
    EXPECT_EQ(local.manager->popupControl, nullptr);
    EXPECT_EQ(local.manager->pressedControl, nullptr);
    EXPECT_EQ(local.manager->pressPoint, (Point{150, 20}));
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_FALSE(Send(LocalEvent::Mouse(LocalMessage::LButtonUp, Point{150, 20})));
    log.clear();

    // With the pop-up closed the next press reaches the control under the mouse.
    Send(LocalEvent::Mouse(LocalMessage::LButtonDown, Point{150, 20}));
    Send(LocalEvent::Mouse(LocalMessage::LButtonUp, Point{150, 20}));
    // A full press and release on a control gives down, setfocus, up and click, in that order.
    EXPECT_EQ(log, (std::vector<std::string>{"under:down(150, 20)", "under:setfocus", "under:up(150, 20)", "under:click"}));
}

TEST_F(LocalUI, RightPressGoesToTheContextMenu)
{
    // With no context menu, a right press is left to the host; once hasContextMenu is set it is
    // taken and its point kept as menuPoint.
    EXPECT_FALSE(Send(LocalEvent::Mouse(LocalMessage::RButtonDown, Point{30, 40})));
    local.hasContextMenu = true;
    EXPECT_TRUE(Send(LocalEvent::Mouse(LocalMessage::RButtonDown, Point{30, 40})));
    EXPECT_EQ(local.menuPoint, (Point{30, 40}));
}

// A host that paints through its local object, as the add-in's dialogs do.
class PaintingHost : public QWidget {
public:
    void paintEvent(QPaintEvent* event) override
    {
        // Each Qt paint event becomes local events that go through WindowProc, with the results
        // ignored, so grabbing the host draws the local tree.
        for (const LocalEvent& e : morvak::LocalEventsFromQt(*event)) local->WindowProc(e, nullptr);
    }
    UILocalExample* local = nullptr;
};

TEST(LocalUIPainting, DrawsTheWholeTreeIntoTheWindow)
{
    PaintingHost host;
    host.resize(60, 40);
    StatusLocal local(UILocalExample::kPreviewMode);
    host.local = &local;
    ASSERT_TRUE(local.CreateLocalUI(&host));
    local.root->backgroundColor = 0x0000FF;  // COLORREF red
    auto* child = new morvak::UIControl(local.manager);
    // The child covers x 30 to 60 at full height, which is the right half of the 60 × 40 host.
    child->x = 30;
    child->width = 30;
    child->height = 40;
    child->backgroundColor = 0xFF0000;  // blue
    local.root->AddChild(child);
    const QImage shot = host.grab().toImage();
    // COLORREF keeps red in the low byte while QImage pixels are 0xAARRGGBB: the root's 0x0000FF
    // shows at (5, 5) as 0xFF0000, and the child's 0xFF0000 shows at (45, 35) as 0x0000FF.
    EXPECT_EQ(shot.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shot.pixel(45, 35) & 0xFFFFFF, 0x0000FFu);
}

TEST(LocalModes, UnsupportedOperationsShowTheModesMessage)
{
    // Mode 5 has no message of its own, so the status is expected to stay empty for it.
    const struct {
        int32_t mode;
        const char* message;
    } modes[] = {
        {UILocalExample::kDesignMode, "该函数不能在设计模式调用！"},
        {UILocalExample::kPreviewMode, "该函数不能在预览模式调用！"},
        {UILocalExample::kPrintMode, "该函数不能在打印模式调用！"},
        {5, ""},
    };
    for (const auto& m : modes) {
        StatusLocal local(m.mode);
        // The calls go through the QDKLocalInterface base, as a host would make them.
        QDKLocalInterface& object = local;
        const std::vector<std::pair<const char*, std::function<int32_t()>>> calls = {
            {"LoadLabelFile", [&] { return object.LoadLabelFile(u"/tmp/a.vrl"); }},
            {"LoadPrintDataFromDatabase", [&] { return object.LoadPrintDataFromDatabase(u"DSN=x", u"select 1"); }},
            {"LoadPrintData", [&] { return object.LoadPrintData("[]", 2, true); }},
            {"LoadPrintDataText", [&] { return object.LoadPrintDataText(u"[]", true); }},
            {"Reserved6", [&] { return object.Reserved6(); }},
            {"Reserved11", [&] { return object.Reserved11(); }},
            {"SelectPrintPort", [&] { return object.SelectPrintPort(u"LPT1"); }},
            {"SetPrintCopies", [&] { return object.SetPrintCopies(3); }},
            {"Reserved19", [&] { return object.Reserved19(); }},
            {"SetDataFields", [&] { return object.SetDataFields(u"[]"); }},
            {"Reserved21", [&] { return object.Reserved21(); }},
            {"Reserved30", [&] { return object.Reserved30(); }},
        };
        for (const auto& [name, call] : calls) {
            // The status is cleared before each call, so it reflects that call alone.
            local.status.clear();
            EXPECT_EQ(call(), -1) << name;
            EXPECT_EQ(local.status, QString::fromUtf8(m.message)) << name << " mode " << m.mode;
        }
        // Reserved31 returns 1 and shows nothing: the status count stays the same.
        const int shown = local.statusCount;
        EXPECT_EQ(object.Reserved31(), 1);
        EXPECT_EQ(local.statusCount, shown);
        // Both getters return a non-null empty text, since a null pointer would read as "<null>".
        EXPECT_EQ(Text(object.GetStatusText()), "");
        EXPECT_EQ(Text(object.GetPrintResult()), "");
        EXPECT_TRUE(object.IsCommandEnabled(57634));
        // ShowMessage sets the status in every mode, mode 5 included.
        object.ShowMessage(u"已保存");
        EXPECT_EQ(local.status, "已保存");
    }
}

// The catalogue's text as Python's json module reads it: key order, then one line per category.
std::string ReadCatalog(const QString& text, const QString& folder)
{
    // The text goes to catalog.json so the system Python can parse it; any JSON error makes Python
    // exit with a non-zero code.
    const QString file = folder + "/catalog.json";
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    out.close();
    // The first line prints the keys in file order, which checks that data, msg and ret are
    // written in that order, then msg and ret; each category follows as "name: label=path …".
    const auto result = qdktest::RunCommand(
        qdktest::SystemPython(),
        {"-c",
         "import json,sys\n"
         "d=json.load(open(sys.argv[1],encoding='utf-8'))\n"
         "print(','.join(d.keys()), d['msg'], d['ret'])\n"
         "for c in d['data']:\n"
         "    print(c['FName'] + ': ' + ' '.join(l['FName'] + '=' + l['FPath'] for l in c['FLabels']))\n",
         file});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Python's stdout is returned even when a check failed, so the caller's comparison shows what
    // was parsed.
    return result.out;
}

TEST(LocalCatalog, ListsCategoriesWithLabelsOneLevelDeepInPinyinOrder)
{
    QTemporaryDir dir;
    qdktest::ScratchUser user;  // the data root
    StatusLocal local(UILocalExample::kDesignMode);
    local.SetFolders(dir.path() + "/QDKProAddin.so");
    const QString root = local.userLabelsFolder;
    // Only 王五 and 张三 make it into the catalogue: the hidden .隐藏, 空 with no .vrl, 李四 with only a
    // deeper label and the root-level 直接 are all left out; within 张三, 饼干 (bing) sorts before 价签
    // (jia).
    for (const char* file : {"张三/价签.vrl", "张三/饼干.vrl", "王五/b.vrl", "李四/内/深.vrl", ".隐藏/x.vrl", "空/说明.txt",
                             "直接.vrl"})
        Touch(root + "/" + QString::fromUtf8(file));

    // The pointer refers to text the object keeps, which is why it still reads back unchanged
    // after the folder changes.
    const char16_t* text = local.GetLabelCatalog();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(ReadCatalog(Text(text), dir.path()),
              QString("data,msg,ret success 0\n"
                      "王五: b=%1/王五/b.vrl\n"
                      "张三: 饼干=%1/张三/饼干.vrl 价签=%1/张三/价签.vrl\n")
                  .arg(root)
                  .toStdString());
    // Raw UTF-8 in the styled layout.
    EXPECT_TRUE(Text(text).contains(QStringLiteral("\"FName\" : \"王五\""))) << Text(text).toStdString();

    // The text stays where it is until the next call.
    const QString before = Text(text);
    QDir(root + "/王五").removeRecursively();
    EXPECT_EQ(Text(text), before);
    // Only a new call rebuilds the text; this one no longer has 王五, and catalogText holds the
    // fresh text.
    local.GetLabelCatalog();
    EXPECT_EQ(ReadCatalog(local.catalogText, dir.path()),
              QString("data,msg,ret success 0\n张三: 饼干=%1/张三/饼干.vrl 价签=%1/张三/价签.vrl\n").arg(root).toStdString());

    ASSERT_TRUE(QDir(root).removeRecursively());
    // With the whole library gone the call still succeeds, with msg success, ret 0 and no
    // categories.
    EXPECT_EQ(ReadCatalog(Text(local.GetLabelCatalog()), dir.path()), "data,msg,ret success 0\n");
}

TEST(LocalChoosers, CancelledGiveAnEmptyTextAndAPickedLabelItsPath)
{
    qdktest::ScratchUser user;  // the print settings the chooser reads
    StatusLocal local(UILocalExample::kDesignMode);
    local.SetFolders(user.Path("addin/QDKProAddin.so"));
    Touch(local.userLabelsFolder + "/食品/饼干.vrl");

    // OnNextModal arms a handler for the next modal dialog of that type; a rejected chooser gives
    // an empty text, never null.
    qdktest::OnNextModal<morvak::CPrintSetting>([](morvak::CPrintSetting* dialog) { dialog->reject(); });
    const char16_t* port = local.ChoosePrintPort();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(Text(port), "");

    qdktest::OnNextModal<morvak::CLabelTreeDlg>([](morvak::CLabelTreeDlg* dialog) { dialog->reject(); });
    const char16_t* none = local.PickLabel();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(Text(none), "");

    qdktest::OnNextModal<morvak::CLabelTreeDlg>([](morvak::CLabelTreeDlg* dialog) {
        const auto found = dialog->Tree()->findItems(QStringLiteral("饼干"), Qt::MatchExactly | Qt::MatchRecursive);
        // Without exactly one match the handler records a failure and rejects, so the modal dialog
        // still closes and the test cannot hang.
        if (found.size() != 1) {
            ADD_FAILURE() << "label item not found";
            dialog->reject();
            return;
        }
        dialog->Tree()->setCurrentItem(found.front());
        dialog->accept();
    });
    // PickLabel gives the full file path of the accepted label.
    EXPECT_EQ(Text(local.PickLabel()), local.userLabelsFolder + "/食品/饼干.vrl");
}

}  // namespace

}  // namespace local_interface_test
