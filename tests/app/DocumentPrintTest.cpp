// The label document's print commands, quick entry and print data from other programs, against
// fake print windows.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "model/design/DLabelSingleline.h"
#include "model/design/LabelWriter.h"
#include "tests/app/LabelDocumentSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using morvak::CQDKProDoc;
using qdktest::DocumentFixture;
using qdktest::FixturePath;
using qdktest::ReadAll;
using qdktest::WriteAll;

// A saved label from the test fixtures. The first test copies it into the library so the document
// has its own path. Its bytes are also the baseline for checking that printing leaves the file
// unchanged.
const QString kFixture = QString::fromStdString(FixturePath("label-v7.vrl"));

// A label never saved: a 60 × 40 mm paper from the wizard.
std::unique_ptr<CQDKProDoc> NewLabel(DocumentFixture& f)
{
    // Width and height are in 0.01 mm, so 6000 × 4000 gives the 60 × 40 mm paper. The paper is
    // given to the fake prompts before the document is made and asked for a new document.
    morvak::DPaper paper;
    paper.width = 6000;
    paper.height = 4000;
    paper.dpi = 300;
    paper.labelId = "ID-NEW";
    f.prompts.wizardPaper = paper;
    auto doc = f.Make();
    EXPECT_TRUE(doc->OnNewDocument());
    return doc;
}

// Adds a single-line text whose dataSource names the field and whose rawContent is the sample. The
// tests below expect that sample as the field's value in each default record.
void AddBoundText(morvak::UIBaseCanvas& canvas, const QString& field, const QString& sample)
{
    auto text = std::make_unique<morvak::DLabelSingleline>(canvas.paper);
    text->dataSource = field;
    text->rawContent = sample;
    canvas.AddElement(std::move(text));
}

// Parses UTF-8 text. Malformed input gives a null document, which the isArray checks then reject.
QJsonDocument Json(const std::string& utf8)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(utf8));
}

TEST(DocumentPrint, PrintSendsTheUnsavedStateOfASavedLabelWithItsDefaultRecords)
{
    DocumentFixture f;
    // A label that was never saved is refused with a single message and opens no preview.
    auto fresh = NewLabel(f);
    fresh->OnPrint();
    EXPECT_EQ(f.prompts.messages, QStringList{"请先保存标签！"});
    EXPECT_TRUE(f.printWindows.previews.empty());

    // A copy of the fixture inside the library gives the opened document a path, which
    // request.labelRef must match.
    const QString path = f.Library() + "/类别/l.vrl";
    ASSERT_TRUE(WriteAll(path, ReadAll(kFixture)));
    auto doc = f.Make();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    f.prompts.messages.clear();  // the fixture's serial-number factors are missing here
    morvak::UIBaseCanvas& canvas = doc->Canvas();
    AddBoundText(canvas, "名称", "样品");
    // Two columns by three rows is why six default records are expected below.
    canvas.paper.columns = 2;
    canvas.paper.rows = 3;
    canvas.PushUndo(2);

    doc->OnPrint();
    ASSERT_EQ(f.printWindows.previews.size(), 1u);
    // Each preview holds the mode it was opened with and its request. Printing the document uses
    // mode 1, while sent data in the last test uses mode 0.
    const auto& [mode, request] = f.printWindows.previews[0];
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(request.source, 1);
    EXPECT_EQ(request.labelRef, path);
    // The size check keeps the three-byte slice on the next line from reading past a short buffer.
    ASSERT_GE(request.labelBytes.size(), 3u);
    EXPECT_EQ(std::string(request.labelBytes.begin(), request.labelBytes.begin() + 3), "VRL");
    std::vector<uint8_t> current;
    // Writing the canvas now gives the bytes of the edited, unsaved surface, which the request
    // must carry instead of the file on disk.
    ASSERT_TRUE(morvak::WriteLabelBytes(canvas.paper, canvas.elements, current));
    EXPECT_EQ(request.labelBytes, current);  // the surface as it is, with the new text

    const QJsonDocument records = Json(request.printData);
    ASSERT_TRUE(records.isArray()) << request.printData;
    // 6 = 2 columns × 3 rows, and each record fills the bound field with the sample text.
    EXPECT_EQ(records.array().size(), 6);
    for (const auto& record : records.array()) EXPECT_EQ(record.toObject().value("名称").toString(), "样品");

    // Printing saves nothing.
    EXPECT_EQ(ReadAll(path), ReadAll(kFixture));
    EXPECT_TRUE(doc->IsModified());
    // The fixture's messages were cleared after opening, so any message left here came from the
    // edits or the print.
    EXPECT_TRUE(f.prompts.messages.isEmpty()) << f.prompts.messages.join("|").toStdString();
}

TEST(DocumentPrint, PrintSampleRunsTheWizardAndLogsOnlyAnOk)
{
    DocumentFixture f;
    auto doc = NewLabel(f);
    // Drains what creating the label logged, so only lines from the sample print are counted.
    f.host.Take();
    // The fake wizard first reports cancel, then OK. Only the OK run may log exactly one pane2
    // line stamped hh:mm:ss.
    for (bool ok : {false, true}) {
        f.printWindows.wizardOk = ok;
        doc->OnPrintSample();
        const QStringList logged = f.host.Take("pane2:");
        if (!ok) {
            EXPECT_TRUE(logged.isEmpty());
            continue;
        }
        ASSERT_EQ(logged.size(), 1);
        EXPECT_TRUE(QRegularExpression("^pane2:\\[\\d\\d:\\d\\d:\\d\\d\\] 打印成功！$").match(logged[0]).hasMatch())
            << logged[0].toStdString();
    }
    // Both runs open the wizard, so index 1 holds the arguments of the OK run.
    ASSERT_EQ(f.printWindows.wizards.size(), 2u);
    const morvak::PrintWizardArgs& args = f.printWindows.wizards[1];
    EXPECT_EQ(args.title, doc->Title());
    EXPECT_EQ(args.copies, 1);
    EXPECT_EQ(args.first, 0);
    EXPECT_EQ(args.second, 0);
    EXPECT_EQ(args.restrictFlag, 0);
    EXPECT_TRUE(args.port.isEmpty());
    // A sample print goes through the wizard alone and never opens a preview.
    EXPECT_TRUE(f.printWindows.previews.empty());
}

TEST(DocumentPrint, QuickEntryNeedsADataSourceAndHandsOverTheDefaultRecord)
{
    struct Case {
        const char* name;
        std::string rfid;
        QString textField;
        QString expectedField;  // empty: refused
        QString expectedValue;
    };
    // An empty expectedField marks a refusal. Each refused case has no bound text, and its RFID
    // text is missing, not JSON, or lacks a dataSource.
    const Case cases[] = {
        {"nothing bound", "", "", "", ""},
        {"RFID text that is not JSON", "{not json", "", "", ""},
        {"RFID without a data source", R"({"mimeType":1,"text":"E2"})", "", "", ""},
        {"only the RFID is bound", R"({"mimeType":1,"text":"E200","dataSource":"芯片"})", "", "芯片", "E200"},
        {"a bound text", "", "名称", "名称", "样品"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFixture f;
        auto doc = NewLabel(f);
        // When rfidText parses as JSON and names a dataSource, its text becomes that field's value
        // in the handed-over record.
        doc->Canvas().paper.rfidText = c.rfid;
        if (!c.textField.isEmpty()) AddBoundText(doc->Canvas(), c.textField, "样品");

        // The window value is checked to arrive unchanged in call.window.
        doc->QuickEntry(4242);
        if (c.expectedField.isEmpty()) {
            EXPECT_EQ(f.prompts.messages, QStringList{"当前标签没有数据源，无法执行快速录入！"});
            EXPECT_TRUE(f.printWindows.quickEntries.empty());
            continue;
        }
        EXPECT_TRUE(f.prompts.messages.isEmpty());
        ASSERT_EQ(f.printWindows.quickEntries.size(), 1u);
        const auto& call = f.printWindows.quickEntries[0];
        EXPECT_EQ(call.window, 4242);
        // The label was never saved, so the call carries an empty path along with its name.
        EXPECT_TRUE(call.labelPath.isEmpty());
        EXPECT_EQ(call.labelName, doc->LabelName());
        const QJsonDocument fields = QJsonDocument::fromJson(call.fieldsJson.toUtf8());
        ASSERT_TRUE(fields.isObject()) << call.fieldsJson.toStdString();
        EXPECT_EQ(fields.object().value(c.expectedField).toString(), c.expectedValue);
    }
}

TEST(DocumentPrint, SentDataOpensThePreviewWithWellFormedRecords)
{
    DocumentFixture f;
    auto doc = NewLabel(f);  // never saved: the request has no path

    // Empty sent data is refused with one message and no preview.
    doc->PrintSentData(QByteArray());
    EXPECT_EQ(f.prompts.messages, QStringList{"OnCopyData"});
    EXPECT_TRUE(f.printWindows.previews.empty());

    // Two records, the second with a byte that is not UTF-8.
    const QByteArray sent = QByteArray("[{\"$打印份数$\":\"2\"},{\"名称\":\"b") + char(0xFF) + "\"}]";
    // The 0xFF byte is not valid UTF-8. printData shows it replaced by EF BF BD (U+FFFD), so the
    // text still parses as two records.
    doc->PrintSentData(sent);
    ASSERT_EQ(f.printWindows.previews.size(), 1u);
    const auto& [mode, request] = f.printWindows.previews[0];
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(request.source, 1);
    EXPECT_TRUE(request.labelRef.isEmpty());
    EXPECT_EQ(std::string(request.labelBytes.begin(), request.labelBytes.begin() + 3), "VRL");
    EXPECT_EQ(request.printData, "[{\"$打印份数$\":\"2\"},{\"名称\":\"b\xEF\xBF\xBD\"}]");
    const QJsonDocument records = Json(request.printData);
    ASSERT_TRUE(records.isArray());
    EXPECT_EQ(records.array().size(), 2);
    // Only the message from the empty call remains; the malformed byte raises none.
    EXPECT_EQ(f.prompts.messages.size(), 1);
}

}  // namespace
