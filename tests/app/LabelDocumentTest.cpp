// The label document: new, open, save (into the library), failed writes, Save As, close, auto-save,
// the solution file, serial-number factors, renamed files and the listeners.

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "app/shell/LabelLibraryPaths.h"
#include "data/FlowNumbers.h"
#include "foundation/AppFolders.h"
#include "foundation/AppOptions.h"
#include "foundation/CIniFile.h"
#include "model/design/DAction.h"
#include "model/design/DBox.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DLine.h"
#include "model/design/LabelWriter.h"
#include "model/file/PictureBudget.h"
#include "platform/LogFont.h"
#include "tests/app/LabelDocumentSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

namespace label_document_test {

namespace {

using morvak::CQDKClientDoc;
using morvak::CQDKProDoc;
using qdktest::DocumentFixture;
using qdktest::ReadAll;
using qdktest::FixturePath;
using qdktest::RunCommand;
using qdktest::WriteAll;

// The fixture holds a stored label that tests copy into the scratch root before opening.
const QString kFixture = QString::fromStdString(FixturePath("label-v7.vrl"));

// A wizard paper of 60 × 40 mm with an id, a language and an RFID text the new label must not keep.
morvak::DPaper WizardPaper(const QString& id)
{
    morvak::DPaper paper;
    // Width and height are in hundredths of a millimetre: 6000 × 4000 is the 60 × 40 mm paper.
    paper.width = 6000;
    paper.height = 4000;
    paper.dpi = 300;
    paper.labelId = id;
    paper.language = "ZPLII";
    paper.rfidText = "{\"x\":1}";
    // The element counter and RFID text are set so the tests can check which wizard values a new
    // label keeps.
    paper.elementCounter = 9;
    return paper;
}

// Moves the first object by one unit with a snapshot: the label is then modified.
void Change(CQDKClientDoc& doc)
{
    // With no elements the paper is widened instead, so every label can be changed. PushUndo is
    // the step the test relies on to mark the document modified.
    morvak::UIBaseCanvas& canvas = doc.Canvas();
    if (!canvas.elements.empty()) canvas.elements.begin()->second->MoveBy(100, 0);
    else canvas.paper.width += 100;
    canvas.PushUndo(morvak::DAction::kMoved);
}

// The 50-byte label id field at byte 72 as Python's struct reads it.
std::string LabelIdByPython(const QString& path)
{
    // Python reads 50 bytes at offset 72 and strips trailing NULs. Using a separate parser checks
    // the on-disk layout instead of the program's own reader; only the first output line is kept.
    const auto r = RunCommand("/usr/bin/python3",
                              {"-c",
                               "import struct,sys\n"
                               "(raw,)=struct.unpack_from('<50s',open(sys.argv[1],'rb').read(),72)\n"
                               "print(raw.rstrip(b'\\0').decode('ascii'))",
                               path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out.substr(0, r.out.find('\n'));
}

// The sections of an ini file as Python's configparser reads them: "[section] key=value" lines.
std::string IniByPython(const QString& path)
{
    // Interpolation is off and optionxform keeps key case, so values and names print exactly as
    // stored. Sections print in file order, one line each.
    const auto r = RunCommand("/usr/bin/python3",
                              {"-c",
                               "import configparser,sys\n"
                               "c=configparser.ConfigParser(interpolation=None)\n"
                               "c.optionxform=str\n"
                               "c.read(sys.argv[1],encoding='utf-8')\n"
                               "for s in c.sections():\n"
                               "  print('['+s+'] '+' '.join(k+'='+v for k,v in c[s].items()))",
                               path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

TEST(LabelDocument, NewCountsOnlyLabelsTheWizardMade)
{
    DocumentFixture f;
    // The counter is static and shared across tests, so it is reset before counting.
    CQDKClientDoc::NewLabelCounter = 0;
    QStringList titles;
    // There are five runs and three of them have a wizard paper; the wizard runs every time, even
    // for those that are then cancelled.
    for (bool wizardOk : {true, false, true, false, true}) {
        f.prompts.wizardPaper.reset();
        // Ids follow the titles made so far: ID-0, ID-1, ID-2.
        if (wizardOk) f.prompts.wizardPaper = WizardPaper("ID-" + QString::number(titles.size()));
        auto doc = f.Make();
        const bool made = doc->OnNewDocument();
        EXPECT_EQ(made, wizardOk);
        if (!made) continue;
        titles << doc->Title();
        const morvak::DPaper& paper = doc->Canvas().paper;
        EXPECT_EQ(paper.width, 6000);
        EXPECT_EQ(paper.dpi, 300);
        EXPECT_EQ(paper.language, "ZPLII");
        EXPECT_EQ(paper.labelId, "ID-" + QString::number(titles.size() - 1));
        // The wizard's RFID text is not carried into the new label.
        EXPECT_TRUE(paper.rfidText.empty());
        EXPECT_TRUE(doc->Canvas().visible);
        EXPECT_TRUE(doc->Canvas().labelName.isEmpty());
        EXPECT_FALSE(doc->IsModified());
        // A new label counts as saved at the fixture clock's current time.
        EXPECT_EQ(doc->LastSaveTick(), f.now);
    }
    EXPECT_EQ(f.prompts.wizardRuns, 5);
    // Cancelled runs use no number: the first title is plain, and the next two take (2) and (3).
    EXPECT_EQ(titles, QStringList({"新建标签", "新建标签 (2)", "新建标签 (3)"}));
    EXPECT_EQ(CQDKClientDoc::NewLabelCounter, 3);
    // The label's first selection report shows the paper page.
    EXPECT_TRUE(f.host.Take("paper").size() >= 1);
}

TEST(LabelDocument, LabelsOutsideTheLibraryAreSavedIntoItWithAFreshId)
{
    struct Case {
        const char* name;
        QString source;  // relative to the data root
        bool inLibrary;
    };
    // The sibling folder shares the library's text prefix but lies outside it, so a plain
    // string-prefix test would file it wrongly.
    const Case cases[] = {
        {"outside", "elsewhere/外来.vrl", false},
        {"sibling folder", "Files/UserLabelsOld/外来.vrl", false},
        {"in the library", "Files/UserLabels/已有/外来.vrl", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFixture f;
        const QString source = f.user.Root() + "/" + c.source;
        const QByteArray original = ReadAll(kFixture);
        ASSERT_TRUE(WriteAll(source, original));
        // The id is read before saving so the outside cases can prove it was replaced.
        const std::string oldId = LabelIdByPython(source);

        auto doc = f.Make();
        ASSERT_TRUE(doc->OnOpenDocument(source));
        f.prompts.messages.clear();
        EXPECT_EQ(doc->Title(), "外来");
        EXPECT_EQ(doc->PathText(), source);
        EXPECT_EQ(doc->Canvas().labelName, c.inLibrary ? source : QString());
        EXPECT_FALSE(doc->IsModified());
        Change(*doc);
        // The host log is emptied so that only the save's calls are checked below.
        f.host.Take();

        const QString target = f.Library() + "/新类别/子类/成品.vrl";
        // The editor answer gives the category folder, the label name and the full target path.
        f.prompts.place = morvak::LabelSavePlace{f.Library() + "/新类别/子类", "成品", target};
        ASSERT_EQ(doc->SaveLabel(), 1);
        EXPECT_FALSE(doc->IsModified());
        const QStringList calls = f.host.Take();
        // The success status goes to pane 2 with an [hh:mm:ss] stamp.
        const QString saved = calls.filter(QRegularExpression("^pane2:\\[\\d\\d:\\d\\d:\\d\\d\\] 保存成功！$")).value(0);
        EXPECT_FALSE(saved.isEmpty()) << calls.join("|").toStdString();
        // A label already in the library is rewritten in place, without the editor and with its id
        // kept.
        if (c.inLibrary) {
            EXPECT_TRUE(f.prompts.editorRoots.isEmpty());
            EXPECT_FALSE(QFileInfo::exists(target));
            EXPECT_NE(ReadAll(source), original);
            EXPECT_EQ(LabelIdByPython(source), oldId);
            continue;
        }
        // An outside label: the editor is opened at the library root, the source stays byte for
        // byte, and the copy gets a new id in UUID form.
        EXPECT_EQ(f.prompts.editorRoots, QStringList{f.Library()});
        EXPECT_TRUE(calls.contains("refresh"));
        EXPECT_TRUE(calls.contains("title:成品"));
        EXPECT_EQ(ReadAll(source), original);
        const std::string newId = LabelIdByPython(target);
        EXPECT_TRUE(QRegularExpression("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9a-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$")
                        .match(QString::fromStdString(newId))
                        .hasMatch())
            << newId;
        EXPECT_NE(newId, oldId);
        EXPECT_EQ(doc->Canvas().labelName, target);
        EXPECT_EQ(doc->PathText(), target);
        EXPECT_EQ(doc->PathName(), target);
        EXPECT_EQ(doc->Title(), "成品");
    }
}

TEST(LabelDocument, SavingWithoutACategoryOrALabelEditorAnswerWritesNothing)
{
    DocumentFixture f;
    f.prompts.wizardPaper = WizardPaper("N1");
    auto doc = f.Make();
    ASSERT_TRUE(doc->OnNewDocument());
    Change(*doc);
    // No place is set, so the editor reports cancel and nothing is saved.
    EXPECT_EQ(doc->SaveLabel(), 0);  // editor cancelled
    // A file where the category folder should go.
    ASSERT_TRUE(WriteAll(f.Library() + "/占用", "x"));
    f.prompts.place = morvak::LabelSavePlace{f.Library() + "/占用/子", "l", f.Library() + "/占用/子/l.vrl"};
    EXPECT_EQ(doc->SaveLabel(), 0);
    EXPECT_EQ(f.prompts.messages, QStringList{"保存失败：创建类别路径不存在！"});
    EXPECT_EQ(doc->Canvas().paper.labelId, "N1");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->PathText().isEmpty());
}

TEST(LabelDocument, AFailedWriteKeepsTheOldFileAndSaveAsWritesACopy)
{
    DocumentFixture f;
    const QString folder = f.Library() + "/类";
    const QString path = folder + "/l.vrl";
    ASSERT_TRUE(WriteAll(path, ReadAll(kFixture)));
    const QByteArray before = ReadAll(path);
    auto doc = f.Make();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    f.prompts.messages.clear();
    Change(*doc);
    std::vector<uint8_t> encoded;
    // The label is encoded here to know its exact bytes and that they exceed 2000, which is over
    // the 1000-byte limit below.
    ASSERT_TRUE(morvak::WriteLabelBytes(doc->Canvas().paper, doc->Canvas().elements, encoded));
    ASSERT_GT(encoded.size(), 2000u);

    int32_t result = -1;
    {
        // The size limit is held only for the save inside this block.
        const qdktest::FileSizeLimit limit(1000);
        result = doc->SaveLabel();
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(f.prompts.messages, QStringList{"保存失败：写入文件出错！"});
    EXPECT_EQ(ReadAll(path), before);
    // The folder holds only the label afterwards, hidden files included.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"l.vrl"});
    EXPECT_TRUE(doc->IsModified());

    // Save As: the copy holds the label as it is; the document stays where and as it was.
    f.prompts.messages.clear();
    const QString copy = f.user.Path("copies/副本.vrl");
    QDir().mkpath(QFileInfo(copy).absolutePath());
    f.prompts.saveAsPath = copy;
    doc->OnSaveAs();
    // The Save As dialog proposes the current file name.
    EXPECT_EQ(f.prompts.saveAsNames, QStringList{"l.vrl"});
    EXPECT_TRUE(f.prompts.messages.isEmpty());
    // The copy holds the current, unsaved label, yet the document keeps its own path, title and
    // modified state.
    EXPECT_EQ(ReadAll(copy), QByteArray(reinterpret_cast<const char*>(encoded.data()), encoded.size()));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->Canvas().labelName, path);
    EXPECT_EQ(doc->PathText(), path);
    EXPECT_EQ(doc->Title(), "l");
    // A copy that cannot be written.
    f.prompts.saveAsPath = f.user.Path("missing/folder/x.vrl");
    doc->OnSaveAs();
    EXPECT_EQ(f.prompts.messages, QStringList{"保存出错"});
}

// A label the writer refuses (its pictures past the budget) is called too large by save, auto-save
// and print, and its file stays as it was.
TEST(LabelDocument, ALabelPastThePictureBudgetIsCalledTooLarge)
{
    DocumentFixture f;
    // Auto-save is on with a 3-minute interval, so the timer tick below is due.
    ASSERT_TRUE(WriteAll(morvak::GetAppIniPath(), "[DEFAULT]\nAutoSave=1\nAutoSaveTime=3\n"));
    ASSERT_TRUE(morvak::LoadAppOptions(morvak::GetAppIniPath()));
    const QString path = f.Library() + "/类/l.vrl";
    ASSERT_TRUE(WriteAll(path, ReadAll(kFixture)));
    const QByteArray before = ReadAll(path);
    auto doc = f.Make();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    ASSERT_TRUE(doc->Canvas().InsertPicture(QImage(40, 30, QImage::Format_RGB32), {0, 0, 400, 300}));
    // The budget is set after the insert so that the picture still goes in, and the save then
    // exceeds the budget.
    morvak::SetPictureBudget(1000);
    f.prompts.messages.clear();
    f.host.Take();

    EXPECT_EQ(doc->SaveLabel(), 0);
    doc->OnPrint();
    f.now += std::chrono::minutes(3);
    doc->OnAutoSaveTimer();
    // Both global settings are reset before any ASSERT, because an ASSERT returns early and would
    // skip the reset.
    morvak::SetPictureBudget(0);
    morvak::TheAppOptions() = morvak::AppOptions();

    // Save and print each show a dialog; auto-save reports only on the status bar.
    ASSERT_EQ(f.prompts.messages.size(), 2) << f.prompts.messages.join("|").toStdString();
    EXPECT_TRUE(f.prompts.messages[0].startsWith("保存失败：标签文件过大！\n")) << f.prompts.messages[0].toStdString();
    EXPECT_TRUE(f.prompts.messages[1].startsWith("标签文件过大！\n")) << f.prompts.messages[1].toStdString();
    const QStringList status = f.host.Take("pane2:");
    ASSERT_EQ(status.size(), 1) << status.join("|").toStdString();
    EXPECT_TRUE(status[0].endsWith("] 自动保存失败：标签文件过大！")) << status[0].toStdString();
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_TRUE(doc->IsModified());
}

TEST(LabelDocument, CloseAsksForAModifiedLabelAndAFailedSaveKeepsItOpen)
{
    DocumentFixture f;
    const QString path = f.Library() + "/类/l.vrl";
    ASSERT_TRUE(WriteAll(path, ReadAll(kFixture)));
    auto doc = f.Make();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    f.prompts.messages.clear();
    // An unmodified label closes without a question.
    EXPECT_TRUE(doc->OnCloseDocument());
    EXPECT_TRUE(f.prompts.questions.isEmpty());

    Change(*doc);
    // Answering No closes the document without saving.
    f.prompts.answers = {false};
    EXPECT_TRUE(doc->OnCloseDocument());
    EXPECT_EQ(f.prompts.questions, QStringList{"设计器中的标签已改变，是否保存更改？"});

    // Its folder is gone: Yes fails to save and the document stays.
    ASSERT_TRUE(QDir().rename(f.Library() + "/类", f.Library() + "/别处"));
    f.prompts.answers = {true};
    EXPECT_FALSE(doc->OnCloseDocument());
    EXPECT_EQ(f.prompts.messages, QStringList{"保存失败：写入文件出错！"});
    EXPECT_TRUE(doc->IsModified());

    // With the folder back, Yes saves, clears the modified state and lets the document close.
    ASSERT_TRUE(QDir().rename(f.Library() + "/别处", f.Library() + "/类"));
    f.prompts.answers = {true};
    EXPECT_TRUE(doc->OnCloseDocument());
    EXPECT_FALSE(doc->IsModified());
}

TEST(LabelDocument, AutoSaveWritesOnlyModifiedLabelsWithAPathOnItsInterval)
{
    DocumentFixture f;
    ASSERT_TRUE(WriteAll(morvak::GetAppIniPath(), "[DEFAULT]\nAutoSave=1\nAutoSaveTime=3\n"));
    ASSERT_TRUE(morvak::LoadAppOptions(morvak::GetAppIniPath()));
    const QString changedPath = f.Library() + "/类/改.vrl";
    const QString samePath = f.Library() + "/类/同.vrl";
    ASSERT_TRUE(WriteAll(changedPath, ReadAll(kFixture)));
    ASSERT_TRUE(WriteAll(samePath, ReadAll(kFixture)));
    auto changed = f.Make();
    auto same = f.Make();
    ASSERT_TRUE(changed->OnOpenDocument(changedPath));
    ASSERT_TRUE(same->OnOpenDocument(samePath));
    f.prompts.wizardPaper = WizardPaper("N1");
    auto unsaved = f.Make();
    ASSERT_TRUE(unsaved->OnNewDocument());
    Change(*changed);
    Change(*unsaved);
    const auto opened = f.now;
    f.host.Take();

    // Each tick runs the timer on all three documents at the same clock time.
    const auto tick = [&] {
        for (CQDKProDoc* doc : {changed.get(), same.get(), unsaved.get()}) doc->OnAutoSaveTimer();
    };
    // 179 seconds is one short of the 3-minute interval, so nothing is written and no tick time
    // moves.
    f.now = opened + std::chrono::seconds(179);
    tick();
    EXPECT_EQ(ReadAll(changedPath), ReadAll(kFixture));
    EXPECT_TRUE(changed->IsModified());
    EXPECT_EQ(same->LastSaveTick(), opened);

    // At exactly 180 s the changed label is written. The unchanged one is not written, but its
    // save tick still resets. The label without a path stays modified, and only one status line
    // appears.
    f.now = opened + std::chrono::minutes(3);
    tick();
    EXPECT_NE(ReadAll(changedPath), ReadAll(kFixture));
    EXPECT_FALSE(changed->IsModified());
    EXPECT_EQ(changed->LastSaveTick(), f.now);
    EXPECT_EQ(ReadAll(samePath), ReadAll(kFixture));
    EXPECT_EQ(same->LastSaveTick(), f.now);
    EXPECT_TRUE(unsaved->IsModified());
    const QStringList lines = f.host.Take("pane2:");
    ASSERT_EQ(lines.size(), 1) << lines.join("|").toStdString();
    EXPECT_TRUE(QRegularExpression("^pane2:\\[\\d\\d:\\d\\d:\\d\\d\\] 自动保存成功！$").match(lines[0]).hasMatch());

    // Ten minutes later the label without a path is still not written anywhere.
    f.now += std::chrono::minutes(10);
    tick();
    // A label without a path returns 0 from AutoSave and writes nothing.
    EXPECT_EQ(unsaved->AutoSave(), 0);
    EXPECT_TRUE(unsaved->IsModified());
    EXPECT_TRUE(f.host.Take("pane2:").isEmpty());
    // No file for the pathless label appeared in the folder.
    EXPECT_EQ(QDir(f.Library() + "/类").entryList(QDir::Files), QStringList({"同.vrl", "改.vrl"}));

    // With auto-save off nothing moves.
    morvak::TheAppOptions().autoSave = 0;
    Change(*changed);
    f.now += std::chrono::minutes(10);
    const auto before = changed->LastSaveTick();
    tick();
    EXPECT_TRUE(changed->IsModified());
    EXPECT_EQ(changed->LastSaveTick(), before);
    morvak::TheAppOptions() = morvak::AppOptions();
}

// Any stored interval, however long, waits its minutes: the longest the options dialog offers.
TEST(LabelDocument, AutoSaveWaitsTheLongestIntervalForAnyLongerOne)
{
    DocumentFixture f;
    // The interval stored is 2147483647 minutes; the test expects it to act as 10000 minutes.
    ASSERT_TRUE(WriteAll(morvak::GetAppIniPath(), "[DEFAULT]\nAutoSave=1\nAutoSaveTime=2147483647\n"));
    ASSERT_TRUE(morvak::LoadAppOptions(morvak::GetAppIniPath()));
    const QString path = f.Library() + "/类/长.vrl";
    ASSERT_TRUE(WriteAll(path, ReadAll(kFixture)));
    auto doc = f.Make();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    Change(*doc);
    const auto opened = f.now;
    // Neither one second nor 9999 minutes is enough for the save to happen.
    const std::chrono::seconds laters[] = {std::chrono::seconds(1), std::chrono::minutes(9999)};
    for (const std::chrono::seconds later : laters) {
        f.now = opened + later;
        doc->OnAutoSaveTimer();
        EXPECT_EQ(ReadAll(path), ReadAll(kFixture)) << later.count() << " s";
        EXPECT_TRUE(doc->IsModified());
    }
    // At 10000 minutes the label is saved.
    f.now = opened + std::chrono::minutes(10000);
    doc->OnAutoSaveTimer();
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(ReadAll(path), ReadAll(kFixture));
    morvak::TheAppOptions() = morvak::AppOptions();
}

TEST(LabelDocument, SolutionFileFollowsTheBinding)
{
    DocumentFixture f;
    f.prompts.wizardPaper = WizardPaper("LABEL-1");
    auto doc = f.Make();
    ASSERT_TRUE(doc->OnNewDocument());
    QString ini;
    // The call returns false for a new label but still fills `ini` with the path the solution file
    // would take.
    EXPECT_FALSE(morvak::SolutionIniExists("LABEL-1", ini));

    f.prompts.dataSetName = "商品";
    // Field types map each field name to a type number.
    f.prompts.dataSetFields = {{"名称", 202}, {"数量", 3}};
    f.host.Take();
    doc->ChooseDataSet();
    // The host sees the data set, an empty mapping and two field types.
    EXPECT_EQ(f.host.Take("fields:"), QStringList{"fields:商品:0:2"});
    // A data set without a mapping writes nothing.
    EXPECT_EQ(doc->SaveSolution(), 0);
    EXPECT_FALSE(QFileInfo::exists(ini));

    // The mapping pairs element names with field names.
    doc->Mapping() = {{"文本1", "名称"}, {"条码", "数量"}};
    EXPECT_EQ(doc->SaveSolution(), 1);
    const std::string dataSet = (f.user.Root() + "/DataSet/商品.json").toStdString();
    // The default solution holds the data set file path, the count and numbered pairs.
    EXPECT_EQ(IniByPython(ini), "[默认方案] DataSet=" + dataSet +
                                    " MappingCount=2 ElementName0=文本1 FieldName0=名称 ElementName1=条码 FieldName1=数量\n");

    // A shorter mapping leaves no stale pair; a query solution beside it stays.
    ASSERT_TRUE(morvak::CIniFile(ini).WriteString("查询一", "Count", "0"));
    doc->Mapping() = {{"文本1", "名称"}};
    EXPECT_EQ(doc->SaveSolution(), 1);
    // Pair 1 is gone while the query section stays; the sections print in file order.
    EXPECT_EQ(IniByPython(ini),
              "[查询一] Count=0\n[默认方案] DataSet=" + dataSet + " MappingCount=1 ElementName0=文本1 FieldName0=名称\n");

    // Without a mapping the binding goes, and the query solutions with it: the whole file.
    doc->Mapping().clear();
    // An empty mapping removes the whole file, so a later DeleteSolution finds nothing and returns
    // 0.
    EXPECT_EQ(doc->SaveSolution(), 1);
    EXPECT_FALSE(QFileInfo::exists(ini));
    EXPECT_EQ(doc->DeleteSolution(), 0);
    doc->Mapping() = {{"文本1", "名称"}};
    ASSERT_EQ(doc->SaveSolution(), 1);
    // DeleteSolution returns 1 only when a file was there to delete.
    EXPECT_EQ(doc->DeleteSolution(), 1);
    EXPECT_FALSE(QFileInfo::exists(ini));

    // A file in the Solution folder's place is replaced by the folder.
    ASSERT_TRUE(QDir(f.user.Root() + "/Solution").removeRecursively());
    // The file at the folder's place is replaced by the folder, so the save still succeeds.
    ASSERT_TRUE(WriteAll(f.user.Root() + "/Solution", "x"));
    EXPECT_EQ(doc->SaveSolution(), 1);
    EXPECT_TRUE(QFileInfo(ini).isFile());

    // A label id that would leave the folder names no file: nothing is written.
    doc->Canvas().paper.labelId = "../x";
    EXPECT_EQ(doc->SaveSolution(), 0);
    EXPECT_EQ(f.prompts.messages, QStringList{"保存失败：创建查询方案目录失败！"});
    EXPECT_FALSE(QFileInfo::exists(f.user.Root() + "/x.ini"));
    EXPECT_EQ(doc->DeleteSolution(), 0);
}

TEST(LabelDocument, LoadSolutionTakesOnlyAnExistingDataSetAndWellShapedFields)
{
    struct Case {
        const char* name;
        const char* json;  // null: no data-set file
        bool bound;
        int fieldTypes;
        QStringList messages;
    };
    // When the data set file is missing the binding is dropped. In the "fields" case only one
    // entry counts: "坏" has a string type, 7 is not an object, and the last entry has no name. An
    // array root or an object Fields binds with no types and no message; broken JSON binds and
    // shows one message.
    const Case cases[] = {
        {"data set gone", nullptr, false, 0, {}},
        {"fields", R"({"DataSource":"a.udl","SQL":"x","Fields":[{"FieldName":"名称","FieldType":202},)"
                   R"({"FieldName":"坏","FieldType":"3"},7,{"FieldType":3}]})",
         true, 1, {}},
        {"root is an array", R"([{"FieldName":"名称","FieldType":202}])", true, 0, {}},
        {"fields is an object", R"({"Fields":{"FieldName":"名称","FieldType":202}})", true, 0, {}},
        {"broken", R"({"Fields":[)", true, 0, {"数据集信息加载出错！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFixture f;
        const QString dataSet = f.user.Root() + "/DataSet/商品.json";
        if (c.json != nullptr) {
            ASSERT_TRUE(WriteAll(dataSet, c.json));
        }
        f.prompts.wizardPaper = WizardPaper("LABEL-2");
        auto doc = f.Make();
        ASSERT_TRUE(doc->OnNewDocument());
        QString ini;
        morvak::SolutionIniExists("LABEL-2", ini);
        // The solution file is written by hand so that loading reads a known binding.
        ASSERT_TRUE(WriteAll(ini, ("[默认方案]\nDataSet=" + dataSet + "\nMappingCount=1\nElementName0=文本1\nFieldName0=名称\n")
                                      .toUtf8()));
        doc->LoadSolution();
        EXPECT_EQ(doc->DataSetName(), c.bound ? "商品" : "");
        EXPECT_EQ(doc->Mapping().size(), c.bound ? 1 : 0);
        EXPECT_EQ(static_cast<int>(doc->FieldTypes().size()), c.fieldTypes);
        EXPECT_EQ(f.prompts.messages, c.messages);
    }
}

TEST(LabelDocument, OpeningLooksUpSerialFactorsAndDropsMissingOnes)
{
    DocumentFixture f;
    morvak::FlowNO flow;
    // The stored flow has index 41 and an empty date format.
    flow.FID = "F-KEPT";
    flow.FName = "批次";
    flow.FDateFormat = "";
    flow.FIndex = 41;
    flow.FIndexType = 0;
    ASSERT_TRUE(f.flows->InsertFlow(flow));

    morvak::DPaper paper;
    paper.width = 5000;
    paper.height = 3000;
    paper.labelId = "SERIAL";
    morvak::ElementMap elements;
    // Each text is an auto-serial field that names its serial factor by id and name.
    const auto addText = [&](const QString& field, const QString& factorId, const QString& factorName) {
        auto text = std::make_unique<morvak::DLabelSingleline>(paper);
        text->dataSource = field;
        text->content = text->rawContent = "原文";
        text->autoSerial = true;
        text->serialFactorId = factorId;
        text->serialFactorName = factorName;
        elements.emplace(text->id, std::move(text));
    };
    // F-GONE is not in the flow database; F-KEPT is.
    addText("编号", "F-GONE", "批号");
    addText("批次号", "F-KEPT", "批次");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(morvak::WriteLabelBytes(paper, elements, bytes));
    const QString path = f.Library() + "/类/流水.vrl";
    ASSERT_TRUE(WriteAll(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size())));

    auto doc = f.Make();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    // One message names the missing factor by its name.
    EXPECT_EQ(f.prompts.messages, QStringList{"流水因子 批号 不存在，请重新设置！"});
    ASSERT_EQ(doc->Canvas().elements.size(), 2u);
    // The test takes the first and the last element by id as the text with the missing factor and
    // the text with the kept one.
    auto* gone = dynamic_cast<morvak::DLabel*>(doc->Canvas().elements.begin()->second.get());
    auto* kept = dynamic_cast<morvak::DLabel*>(doc->Canvas().elements.rbegin()->second.get());
    ASSERT_TRUE(gone && kept);
    // The missing factor's text loses auto-serial and its factor id.
    EXPECT_FALSE(gone->autoSerial);
    EXPECT_TRUE(gone->serialFactorId.isEmpty());
    EXPECT_TRUE(kept->autoSerial);
    EXPECT_EQ(kept->serialFactorId, "F-KEPT");
    // The kept text shows index 41 padded to five digits.
    EXPECT_EQ(kept->content, "00041");
    // Looking the number up takes none.
    morvak::FlowNO stored;
    ASSERT_TRUE(f.flows->GetFlow("F-KEPT", stored));
    EXPECT_EQ(stored.FIndex, 41);
}

TEST(LabelDocument, RenamedFoldersAreFollowedAtWholePathComponents)
{
    DocumentFixture f;
    const QString inA = f.Library() + "/a/l.vrl";
    const QString inAb = f.Library() + "/ab/l.vrl";
    ASSERT_TRUE(WriteAll(inA, ReadAll(kFixture)));
    ASSERT_TRUE(WriteAll(inAb, ReadAll(kFixture)));
    auto a = f.Make();
    auto ab = f.Make();
    ASSERT_TRUE(a->OnOpenDocument(inA));
    ASSERT_TRUE(ab->OnOpenDocument(inAb));
    ASSERT_TRUE(QDir().rename(f.Library() + "/a", f.Library() + "/b"));

    // Renaming /a to /b matches /a/l.vrl at a whole component, but not /ab/l.vrl.
    EXPECT_TRUE(a->FollowRenamedFile(f.Library() + "/a", f.Library() + "/b"));
    EXPECT_FALSE(ab->FollowRenamedFile(f.Library() + "/a", f.Library() + "/b"));
    EXPECT_EQ(a->Canvas().labelName, f.Library() + "/b/l.vrl");
    EXPECT_EQ(a->PathText(), f.Library() + "/b/l.vrl");
    EXPECT_EQ(a->Title(), "l");
    EXPECT_EQ(ab->Canvas().labelName, inAb);
    EXPECT_EQ(ab->PathText(), inAb);

    // A rename of the label itself; a rename whose result does not exist changes nothing.
    ASSERT_TRUE(QFile::rename(f.Library() + "/b/l.vrl", f.Library() + "/b/新名.vrl"));
    EXPECT_TRUE(a->FollowRenamedFile(f.Library() + "/b/l.vrl", f.Library() + "/b/新名.vrl"));
    EXPECT_EQ(a->Title(), "新名");
    // The result /c does not exist, so nothing changes.
    EXPECT_FALSE(a->FollowRenamedFile(f.Library() + "/b", f.Library() + "/c"));
    EXPECT_EQ(a->PathText(), f.Library() + "/b/新名.vrl");
}

TEST(LabelLibraryPaths, RenamesReplaceWholeComponents)
{
    struct Case {
        const char* path;
        const char* oldText;
        const char* newText;
        const char* result;
        int count;
    };
    // The relative "a" replaces each component that equals it whole, while the file name a.vrl
    // stays: 2 replacements. An empty old text changes nothing.
    const Case cases[] = {
        {"/L/a/l.vrl", "/L/a", "/L/b", "/L/b/l.vrl", 1},
        {"/L/ab/l.vrl", "/L/a", "/L/b", "/L/ab/l.vrl", 0},
        {"/L/a/a/a.vrl", "a", "x", "/L/x/x/a.vrl", 2},
        {"/L/a/l.vrl", "/L/a/l.vrl", "/L/a/m.vrl", "/L/a/m.vrl", 1},
        {"/L/a/l.vrl", "", "x", "/L/a/l.vrl", 0},
    };
    for (const Case& c : cases) {
        QString path = c.path;
        EXPECT_EQ(morvak::ReplacePathComponents(path, c.oldText, c.newText), c.count) << c.path << " " << c.oldText;
        EXPECT_EQ(path, c.result);
    }
}

TEST(LabelDocument, ListenersFeedTheStatusBarAndPanes)
{
    DocumentFixture f;
    morvak::DPaper paper = WizardPaper("LISTEN");
    paper.dpi = 254;
    f.prompts.wizardPaper = paper;
    auto doc = f.Make();
    ASSERT_TRUE(doc->OnNewDocument());
    morvak::UIBaseCanvas& canvas = doc->Canvas();

    // At 254 dpi and zoom 1 one pixel is 0.1 mm.
    canvas.zoom = 1.0f;
    canvas.workRect = {30, 20, 700, 500};
    canvas.paperRect = {10, 5, 610, 405};
    const Point origin = canvas.LocalToWindow(0, 0);
    // The point is the window origin, plus the work offset (30, 20) and paper offset (10, 5), plus
    // (125, 80) pixels: at 0.1 mm a pixel that is [12.50, 8.00] mm.
    doc->OnMouseMove(&canvas, {origin.x + 30 + 10 + 125, origin.y + 20 + 5 + 80});
    EXPECT_EQ(f.host.Take("pane3:"), QStringList{"pane3:坐标：[12.50, 8.00]"});

    // LogStatus writes to pane 2 with a time stamp.
    doc->LogStatus("保存成功！");
    const QStringList logged = f.host.Take();
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(QRegularExpression("^pane2:\\[\\d\\d:\\d\\d:\\d\\d\\] 保存成功！$").match(logged[0]).hasMatch()) << logged[0].toStdString();

    auto text = std::make_unique<morvak::DLabelSingleline>(canvas.paper);
    SetFaceName(text->font, "黑体");
    text->font.lfHeight = 571;  // 12 pt: 16 px of 黑体 (WenQuanYi Zen Hei), 21.59 px a line
    // The colour 0x0000FF is logged as the decimal 255.
    text->foreColor = 0x0000FF;
    text->backColor = -1;
    text->dataSource = "名称";
    morvak::DElement* textElement = canvas.AddElement(std::move(text));
    auto line = std::make_unique<morvak::DLine>(canvas.paper);
    line->lineColor = 0x00FF00;
    morvak::DElement* lineElement = canvas.AddElement(std::move(line));
    f.host.Take();

    // Selecting by id shows only the element page, and the stats count one text.
    doc->SelectElementById(textElement->id);
    EXPECT_EQ(f.host.Take(), QStringList{QStringLiteral("element:%1").arg(textElement->id)});
    EXPECT_EQ(doc->Stats()[morvak::SelectionStats::kTexts], 1);
    doc->OnSelectItemsChanged(&canvas, 1);
    // A single text refreshes the font face, the size in points, the text and back colours, and
    // then the element page.
    EXPECT_EQ(f.host.Take(), QStringList({"face:黑体", "size:12", "text:255", "back:-1",
                                          QStringLiteral("element:%1").arg(textElement->id)}));
    canvas.SelectElement(lineElement);
    doc->OnSelectItemsChanged(&canvas, 1);
    // A single line refreshes only the line colour, 0x00FF00 = 65280.
    EXPECT_EQ(f.host.Take(), QStringList({"line:65280", QStringLiteral("element:%1").arg(lineElement->id)}));
    canvas.ToggleSelected(textElement);
    doc->OnSelectItemsChanged(&canvas, 2);
    // With two selected, no format control is refreshed and the element page shows the text
    // element.
    EXPECT_EQ(f.host.Take(), QStringList{QStringLiteral("element:%1").arg(textElement->id)});
    canvas.SelectElement(nullptr);
    doc->OnSelectItemsChanged(&canvas, 0);
    // With nothing selected the paper page shows.
    EXPECT_EQ(f.host.Take(), QStringList{"paper"});

    // The check index becomes the canvas tool.
    doc->OnCheckIndexChanged(&canvas, 9);
    EXPECT_EQ(canvas.tool, 9);

    // The change is reported with an empty data set and no counts, and the text's field binding is
    // registered in the client data singleton.
    doc->OnDataSourceChanged(&canvas);
    EXPECT_EQ(f.host.Take(), QStringList{"fields::0:0"});
    const auto& bindings = morvak::CQDKClientData::Instance().FieldBindings();
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0]->fieldName, "名称");

    // Without a main frame the listeners do nothing.
    auto headless = f.Make(false);
    headless->OnMouseMove(&headless->Canvas(), {5, 5});
    headless->OnSelectItemsChanged(&headless->Canvas(), 0);
    headless->LogStatus("x");
    EXPECT_TRUE(f.host.Take().isEmpty());
}

}  // namespace

}  // namespace label_document_test
