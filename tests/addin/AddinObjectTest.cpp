// The add-in object over a fake host: the ribbon, its pictures, the menu for version 11.0, the
// folder, ini file and label path, and the five commands by their ribbon action names.
#include "tests/addin/AddinLibraryFixture.h"

#include <QImage>
#include <QTemporaryFile>
#include <QTreeWidget>
#include <memory>
#include <stdexcept>
#include <vector>

#include "addin/com/AddinCommandHandler.h"
#include "addin/com/CQDKPrintSetting.h"
#include "addin/com/SheetHost.h"
#include "addin/local/AddinIniPath.h"
#include "foundation/CIniFile.h"
#include "tests/addin/LocalTestSupport.h"
#include "tests/support/TestSupport.h"

namespace addin_object_test {

using namespace morvak;
using addintest::AddinLibraryTest;

namespace {

// Counts references like an object, but lives on the test's stack.
template <typename Base>
class Counted : public Base {
public:
    // Answers only the base unknown id and Base's own id; any other id returns E_NOINTERFACE and
    // leaves out unwritten. A successful query adds a reference before handing out the Base
    // pointer, so the caller's later Release balances it.
    HRESULT QueryInterface(const char* iid, void** out) override
    {
        if (!SameInterfaceId(iid, ComUnknown::kIid) && !SameInterfaceId(iid, Base::kIid)) return E_NOINTERFACE;
        AddRef();
        *out = static_cast<Base*>(this);
        return S_OK;
    }
    // AddRef and Release only move the counter and never delete, because the object lives on the
    // stack or in a unique_ptr. The tests read refs to check that the add-in balanced every
    // reference it took.
    uint32_t AddRef() override { return ++refs; }
    uint32_t Release() override { return --refs; }
    // Starts at zero, so refs equals the references the add-in still holds: for example 1 after
    // OnConnection and 0 after disconnection.
    uint32_t refs = 0;
};

// Keeps everything addMenuButton was given, so tests can read the menu, caption and face size, and
// can click through sink->OnMenuClick.
struct FakeButton final : Counted<SheetMenuButton> {
    // Clearing the sink is how the tests see that the add-in unhooked the button.
    void Disconnect() override { sink = nullptr; }
    QString menu;
    QString caption;
    QImage face;
    SheetMenuSink* sink = nullptr;
};

// A sheet host with fixed answers: a worksheet, active row 2, a 1048576 by 16384 sheet, and empty
// cells and ranges. Only the version string varies, and the add-in reads it to decide whether to
// build the menu.
class FakeHost : public Counted<SheetHost> {
public:
    explicit FakeHost(QString v) : version(std::move(v)) {}
    HRESULT applicationVersion(QString& out) override { out = version; return S_OK; }
    HRESULT activeSheetKind(SheetKind& kind) override { kind = SheetKind::Worksheet; return S_OK; }
    HRESULT activeCellRow(int32_t& row) override { row = 2; return S_OK; }
    HRESULT selectionAreas(std::vector<CellRange>& areas) override { areas.clear(); return S_OK; }
    HRESULT rowCount(int32_t& rows) override { rows = 1048576; return S_OK; }
    HRESULT columnCount(int32_t& columns) override { columns = 16384; return S_OK; }
    HRESULT cell(int32_t, int32_t, CellValue& value) override { value = {}; return S_OK; }
    HRESULT usedRange(CellRange& range) override { range = {}; return S_OK; }
    // Cell writes are refused with E_NOTIMPL; these tests only record which commands ran.
    HRESULT setCellText(int32_t, int32_t, const QString&) override { return E_NOTIMPL; }
    HRESULT addMenuButton(const QString& menu, const QString& caption, const QImage& face, SheetMenuSink* sink,
                          SheetMenuButton** button) override
    {
        // The call fails when failAt equals the number of buttons already made. With failAt 2, the
        // first two calls succeed and the third returns E_FAIL; the default of -1 never matches a
        // size.
        if (static_cast<int>(buttons.size()) == failAt) return E_FAIL;
        auto made = std::make_unique<FakeButton>();
        made->menu = menu;
        made->caption = caption;
        made->face = face;
        made->sink = sink;
        // The reference taken here is the caller's, handed over through *button. The unique_ptr
        // only keeps the memory alive, so refs counts the add-in's holds alone.
        made->AddRef();
        *button = made.get();
        buttons.push_back(std::move(made));
        return S_OK;
    }

    QString version;
    int failAt = -1;  // the button whose adding fails
    // Holds every button in creation order, so a test can reach the fourth menu entry as
    // buttons[3] and check each count after release.
    std::vector<std::unique_ptr<FakeButton>> buttons;
};

// Records the commands that reach the dialogs; PrintConfig, or a print command without a label,
// chooses a label.
class RecordingCommands : public AddinCommandHandler {
public:
    // Records the command, host and label path as they arrive. It then sets the label to chosen
    // for PrintConfig, or when no label was given. The label is written even when the call then
    // throws or returns a failing result, so tests can see whether the add-in keeps such a change.
    HRESULT Run(AddinCommand command, AddinCommandContext& context) override
    {
        calls.push_back({command, context.host, context.labelPath});
        if (command == AddinCommand::PrintConfig || context.labelPath.isEmpty()) context.labelPath = chosen;
        if (throwing) throw std::runtime_error("host gone");
        return result;
    }
    struct Call {
        AddinCommand command;
        SheetHost* host;
        QString labelPath;
    };
    std::vector<Call> calls;
    // The label that every choosing call writes back; a test changes it to tell a later choice
    // from the first.
    QString chosen = QStringLiteral("/labels/chosen.vrl");
    HRESULT result = S_OK;
    // result is what Run returns. throwing makes Run throw a runtime_error after it has recorded
    // the call and written the label.
    bool throwing = false;
};

}  // namespace

// Fetches the ribbon document, writes it to a temporary file and queries it with xmllint, so the
// checks go by XML structure rather than by matching text.
TEST_F(AddinLibraryTest, RibbonDocumentNamesFiveButtonsInOrder)
{
    auto* ribbon = Create<IRibbonExtensibility>();
    ASSERT_NE(ribbon, nullptr);
    QString xml;
    // A null out pointer is refused with E_POINTER.
    EXPECT_EQ(ribbon->GetCustomUI("Microsoft.Excel.Workbook", nullptr), E_POINTER);
    ASSERT_EQ(ribbon->GetCustomUI("Microsoft.Excel.Workbook", &xml), S_OK);
    ribbon->Release();
    // The exact length of 706 UTF-16 units and the absence of newlines pin the whole text, so a
    // change the XPath checks below would miss still fails here.
    EXPECT_EQ(xml.size(), 706);
    EXPECT_FALSE(xml.contains('\n'));

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(xml.toUtf8());
    file.close();
    // Runs one XPath expression on the saved file. simplified() trims the trailing newline and
    // collapses whitespace, so each result compares as one line. A non-zero exit fails the test
    // with xmllint's error output.
    auto xpath = [&](const QString& expression) {
        const qdktest::CommandResult run = qdktest::RunCommand("xmllint", {"--xpath", expression, file.fileName()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return QString::fromStdString(run.out).simplified();
    };
    // The root element is in this namespace, so a plain XPath name test would not match the
    // elements; the queries below match on local-name() instead.
    EXPECT_EQ(xpath("namespace-uri(/*)"), "http://schemas.microsoft.com/office/2006/01/customui");
    EXPECT_EQ(xpath("string(/*/@loadImage)"), "GetImage");
    EXPECT_EQ(xpath("string(//*[local-name()='tab']/@label)"), "QDK专业版");
    EXPECT_EQ(xpath("string(//*[local-name()='group']/@label)"), "命令菜单");
    const QString buttons = "//*[local-name()='group']/*[local-name()='button']";
    // One attribute of the five buttons in document order.
    auto attribute = [&](const char* name) {
        QStringList parts;
        // For the name "id" this builds button[1]/@id through button[5]/@id under the group and
        // joins them with ,' ', so concat yields the five values separated by single spaces.
        for (int i = 1; i <= 5; ++i) parts << QStringLiteral("%1[%2]/@%3").arg(buttons).arg(i).arg(name);
        return xpath("concat(" + parts.join(",' ',") + ")");
    };
    EXPECT_EQ(attribute("id"), "btnPrintLine btnPrintPage btnPrintSelect btnPrintConfig btnDesignLabel");
    // The third button carries 211 and the fourth and fifth carry 207 and 208, so an image number
    // does not follow a button's position.
    EXPECT_EQ(attribute("image"), "205 206 211 207 208");
    EXPECT_EQ(attribute("label"), "打印本行 打印本页 打印选中 打印设置 设计标签");
    EXPECT_EQ(attribute("onAction"), "PrintLine PrintPage PrintSelect PrintConfig DesignLabel");
    // The indexed lookups above would ignore a sixth button, so the count confirms there are
    // exactly five, all with size large.
    EXPECT_EQ(xpath("count(" + buttons + ")"), "5");
    EXPECT_EQ(xpath("count(" + buttons + "[@size='large'])"), "5");
}

// GetImage reads the leading number of the id. Each id found must decode as a 32 by 32 PNG with an
// alpha channel.
TEST_F(AddinLibraryTest, ImagesByLeadingNumber)
{
    auto* addin = Create<IQDKProAddinCtrl>();
    ASSERT_NE(addin, nullptr);
    // " 205abc" reads as 205 despite the leading space and trailing letters, and "+207" reads as
    // 207.
    const QString ids[] = {"206", " 205abc", "+207", "65744" /* 208 in the low 16 bits */, "211"};
    for (const QString& id : ids) {
        QByteArray png;
        ASSERT_EQ(addin->GetImage(&id, &png), S_OK) << id.toStdString();
        const QImage image = QImage::fromData(png, "PNG");
        EXPECT_EQ(image.size(), QSize(32, 32)) << id.toStdString();
        EXPECT_TRUE(image.hasAlphaChannel()) << id.toStdString();
    }
    // The ids that miss are an unknown number, an empty id, one with no digits, a negative number,
    // and an id that has only a menu face. Each returns E_UNEXPECTED.
    const QString missing[] = {"999", "", "abc", "-206", "201" /* a menu face, no PNG */};
    for (const QString& id : missing) {
        // The buffer starts non-empty, which shows that a miss clears it instead of leaving the
        // old bytes.
        QByteArray png("stale");
        EXPECT_EQ(addin->GetImage(&id, &png), E_UNEXPECTED) << id.toStdString();
        EXPECT_TRUE(png.isEmpty());
    }
    const QString id = "206";
    // A null id or a null out buffer is each refused with E_POINTER.
    EXPECT_EQ(addin->GetImage(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(addin->GetImage(&id, nullptr), E_POINTER);
    addin->Release();
}

// The label path is written to the ini file beside the library before the object is created, so
// the object can read it when it connects.
TEST_F(AddinLibraryTest, ConnectionBuildsTheMenuOnlyForVersion11AndReadsTheLabelPath)
{
    CIniFile(AddinIniPath(libraryPath)).WriteString("QDKProAddin", "LabelPath", "/标签/价签.vrl");
    auto* addin = Create<IQDKProAddinCtrl>();
    auto* connect = QueryAs<IDTExtensibility2>(addin);
    ASSERT_NE(connect, nullptr);
    RecordingCommands commands;
    addin->SetCommandHandler(&commands);

    // A host that reports 16.0 gets no menu buttons, but the add-in still keeps exactly one
    // reference to it, as refs shows.
    FakeHost modern("16.0");
    ASSERT_EQ(connect->OnConnection(&modern, 0, nullptr, nullptr), S_OK);
    EXPECT_TRUE(modern.buttons.empty());
    EXPECT_EQ(modern.refs, 1u);
    // The add-in's files are the data root's, its ini named after the library.
    EXPECT_EQ(addin->AddinFolder(), user.Root());
    // The ini file under the data root is named after the library file with .ini appended.
    EXPECT_EQ(addin->IniPath(), user.Root() + "/QDKProAddin.so.ini");
    EXPECT_EQ(addin->LabelPath(), "/标签/价签.vrl");
    // So a label the designer saved shows in the add-in's print settings.
    addintest::Touch(user.Root() + "/Files/UserLabels/食品/价签.vrl");
    {
        CQDKPrintSetting setting(addin->AddinFolder(), addin->IniPath());
        // The search is recursive because the label sits under its category node.
        EXPECT_EQ(setting.Tree()->findItems("价签", Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    }

    // A second connection lets go of the first host.
    FakeHost old("11.0");
    // Connecting again with 11.0 drops the first host, whose count goes from 1 to 0. It then
    // builds five 16 by 16 menu buttons, and the add-in holds each one once.
    ASSERT_EQ(connect->OnConnection(&old, 0, nullptr, nullptr), S_OK);
    EXPECT_EQ(modern.refs, 0u);
    ASSERT_EQ(old.buttons.size(), 5u);
    QStringList captions;
    for (const auto& button : old.buttons) {
        captions << button->caption;
        EXPECT_EQ(button->menu, "QDK专业版");
        EXPECT_EQ(button->face.size(), QSize(16, 16));
        EXPECT_EQ(button->refs, 1u);
    }
    // The fourth caption differs from the ribbon's fourth label, yet that button still runs
    // PrintConfig, as shown below.
    EXPECT_EQ(captions.join(' '), "打印本行 打印本页 打印选中 服务设置 设计标签");

    // The fourth menu entry runs the print settings, which choose a label.
    old.buttons[3]->sink->OnMenuClick();
    // The click goes through the sink the add-in registered and reaches the handler exactly once,
    // with the connected host. The label the handler chose becomes the add-in's label path.
    ASSERT_EQ(commands.calls.size(), 1u);
    EXPECT_EQ(commands.calls[0].command, AddinCommand::PrintConfig);
    EXPECT_EQ(commands.calls[0].host, static_cast<SheetHost*>(&old));
    EXPECT_EQ(addin->LabelPath(), "/labels/chosen.vrl");

    // Disconnection unhooks and releases every button and releases the host, so every count
    // returns to zero.
    ASSERT_EQ(connect->OnDisconnection(0, nullptr), S_OK);
    for (const auto& button : old.buttons) {
        EXPECT_EQ(button->refs, 0u);
        EXPECT_EQ(button->sink, nullptr);
    }
    EXPECT_EQ(old.refs, 0u);
    connect->Release();
    addin->Release();
}

// Commands are reached through GetIDsOfNames and Invoke, using the same names the ribbon document
// gives as onAction.
TEST_F(AddinLibraryTest, CommandsByActionNameNeedAHostExceptTheDesigner)
{
    auto* addin = Create<IQDKProAddinCtrl>();
    auto* connect = QueryAs<IDTExtensibility2>(addin);
    RecordingCommands commands;
    addin->SetCommandHandler(&commands);
    // Looks up the dispatch id of an action name and invokes it with no arguments, returning
    // Invoke's result.
    auto byName = [&](const char* action) {
        int32_t dispId = 0;
        EXPECT_EQ(addin->GetIDsOfNames(action, &dispId), S_OK);
        return addin->Invoke(dispId, nullptr);
    };
    const char* actions[] = {"PrintLine", "PrintPage", "PrintSelect", "PrintConfig", "DesignLabel"};

    // Without a host only the designer runs.
    for (const char* action : actions) EXPECT_EQ(byName(action), S_OK);
    // Without a host, the four print commands still return S_OK but never reach the handler. Only
    // DesignLabel reaches it, with a null host.
    ASSERT_EQ(commands.calls.size(), 1u);
    EXPECT_EQ(commands.calls[0].command, AddinCommand::DesignLabel);
    EXPECT_EQ(commands.calls[0].host, nullptr);

    FakeHost host("16.0");
    ASSERT_EQ(connect->OnConnection(&host, 0, nullptr, nullptr), S_OK);
    EXPECT_EQ(addin->LabelPath(), "");  // no ini file beside the library
    commands.calls.clear();
    for (const char* action : actions) EXPECT_EQ(byName(action), S_OK);
    ASSERT_EQ(commands.calls.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        // Call i carries the command value i + 1, so PrintLine is 1 through DesignLabel 5, in the
        // order of the actions array.
        EXPECT_EQ(static_cast<int>(commands.calls[i].command), static_cast<int>(i) + 1);
        EXPECT_EQ(commands.calls[i].host, static_cast<SheetHost*>(&host));
    }
    EXPECT_EQ(commands.calls[1].labelPath, "/labels/chosen.vrl");  // chosen through PrintLine
    // PrintLine found no label and chose one, so PrintPage and the later calls already receive it.
    // The label written into the context is kept as the add-in's label path.
    EXPECT_EQ(addin->LabelPath(), "/labels/chosen.vrl");
    EXPECT_EQ(host.refs, 1u);  // each command let go of the host it held

    // A failing or throwing dialog changes nothing and nothing escapes.
    commands.chosen = "/labels/other.vrl";
    // The handler writes other.vrl both times, once returning E_FAIL and once throwing.
    // PrintConfig still returns S_OK, keeps the earlier label and releases the host it held.
    commands.result = E_FAIL;
    EXPECT_EQ(addin->PrintConfig(nullptr), S_OK);
    commands.result = S_OK;
    commands.throwing = true;
    EXPECT_EQ(addin->PrintConfig(nullptr), S_OK);
    EXPECT_EQ(addin->LabelPath(), "/labels/chosen.vrl");
    EXPECT_EQ(host.refs, 1u);

    // After disconnection the print commands do nothing.
    commands.throwing = false;
    // Disconnection drops the host, so the print commands take the no-host path seen at the start:
    // S_OK without calling the handler.
    ASSERT_EQ(connect->OnDisconnection(0, nullptr), S_OK);
    commands.calls.clear();
    for (const char* action : {"PrintLine", "PrintPage", "PrintSelect", "PrintConfig"}) EXPECT_EQ(byName(action), S_OK);
    EXPECT_TRUE(commands.calls.empty());
    connect->Release();
    addin->Release();
}

// With an 11.0 host and failAt set to 2, the third button fails, OnConnection returns E_FAIL, and
// neither the folder nor the label path is read.
TEST_F(AddinLibraryTest, FailedMenuButtonEndsTheConnection)
{
    CIniFile(AddinIniPath(libraryPath)).WriteString("QDKProAddin", "LabelPath", "/labels/a.vrl");
    auto* addin = Create<IQDKProAddinCtrl>();
    auto* connect = QueryAs<IDTExtensibility2>(addin);
    FakeHost host("11.0");
    host.failAt = 2;
    EXPECT_EQ(connect->OnConnection(&host, 0, nullptr, nullptr), E_FAIL);
    ASSERT_EQ(host.buttons.size(), 2u);
    EXPECT_NE(host.buttons[1]->sink, nullptr);  // the buttons made so far stay connected
    EXPECT_EQ(addin->AddinFolder(), "");        // nothing read after the failure
    EXPECT_EQ(addin->LabelPath(), "");
    connect->Release();
    addin->Release();  // the last reference lets go of the buttons and the host
    // The buttons and the host reach zero references only after the object's last release.
    EXPECT_EQ(host.buttons[0]->refs, 0u);
    EXPECT_EQ(host.refs, 0u);
}

}  // namespace addin_object_test
