// The cloud label store client against a TLS server on the loopback (certificates from a CA the
// test makes), and the list dialog's handling of the store's answers.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <sys/stat.h>

#include "app/frame/CBackupDlg.h"
#include "app/shell/CloudRequest.h"
#include "app/shell/CloudStoreSettings.h"
#include "app/shell/CloudWorkers.h"
#include "model/design/DAction.h"
#include "model/design/LabelWriter.h"
#include "tests/app/LabelDocumentSupport.h"
#include "tests/support/TestSupport.h"
#include "ui/FeedbackRecorder.h"
#include "ui/MarkedList.h"
#include "ui/UIBaseCanvas.h"

namespace cloud_store_test {

using namespace qdktest;
using morvak::CBackupDlg;
using morvak::FeedbackRecorder;

namespace {

const QString kPane = QStringLiteral("pane1:");

// The main frame's side: its window, pane 1 and the files it opened.
class FakeCloudFrame : public morvak::cloud::CloudFrame {
public:
    QWidget* CloudWindow() override { return &window; }
    // Records each status call as "pane<N>:<text>", the form the upload test matches with its
    // "pane1:" pattern.
    void SetStatusText(int32_t pane, const QString& text) override { calls << QStringLiteral("pane%1:%2").arg(pane).arg(text); }
    // Records the path and reports success, so the dialog goes on to close with Accepted after a
    // fetch.
    bool OpenFetchedLabel(const QString& path) override
    {
        calls << "open:" + path;
        return true;
    }
    // The widget handed out by CloudWindow; it is never shown.
    QWidget window;
    // Every status and open call in order; tests clear it before a step whose calls they check.
    QStringList calls;
};

// One request as the server script recorded it: the URL path, the Content-Type header and the raw
// body bytes.
struct Request {
    QString path;
    QString type;
    QByteArray body;
};

// tests/tools/cloud_store_server.py in a folder of its own.
class CloudStoreServer {
public:
    // Starts the script with the temporary folder as its argument and waits up to 20 s for its
    // first output line, read as the port; if nothing arrives or the line is not a number, port_
    // stays 0, which tests check with ASSERT_GT before relying on the server.
    CloudStoreServer()
    {
        process_.start(SystemPython(), {QString::fromStdString(ToolPath("cloud_store_server.py")), dir_.path()});
        if (process_.waitForReadyRead(20000)) port_ = process_.readLine().trimmed().toInt();
    }
    // Kills the script in the destructor body, which runs before the members are destroyed, so the
    // process is gone before the temporary folder it writes into is removed.
    ~CloudStoreServer()
    {
        process_.kill();
        process_.waitForFinished();
    }

    int Port() const { return port_; }
    // The CA certificate in the server's folder; the client is pointed at it through CloudCaFile
    // in QDKPro.ini.
    QString CaFile() const { return dir_.filePath("ca.pem"); }

    // path → {status, body} or {silent}.
    void Answer(const QString& path, int status, const QByteArray& body)
    {
        // Replaces any earlier answer for this path and keeps the others; Write then rewrites the
        // whole replies.json, so the next request to that path sees the new answer.
        replies_[path] = QJsonObject{{"status", status}, {"body", QString::fromUtf8(body)}};
        Write();
    }
    void AnswerFile(const QString& path, const QString& file, int status = 200)
    {
        // Names a file whose bytes the server sends as the body, for bodies too large or too
        // binary to hold inline as JSON text.
        replies_[path] = QJsonObject{{"status", status}, {"file", file}};
        Write();
    }
    void Silent(const QString& path)
    {
        // The path gets no answer at all, which is how the time-out of a worker is exercised.
        replies_[path] = QJsonObject{{"silent", true}};
        Write();
    }

    // The requests so far, oldest first; forgets them.
    std::vector<Request> Take()
    {
        std::vector<Request> taken;
        QDir requests(dir_.filePath("requests"));
        // Sorting by name is what gives the oldest-first order, given the script's file names sort
        // in arrival order.
        const QStringList names = requests.entryList({"*.json"}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            // chopped(5) drops ".json", leaving the base name shared by the metadata file and its
            // ".body" file.
            const QString base = requests.filePath(name.chopped(5));
            const QJsonObject meta = QJsonDocument::fromJson(ReadAll(base + ".json")).object();
            taken.push_back({meta["path"].toString(), meta["type"].toString(), ReadAll(base + ".body")});
            // Both files are removed so the next Take returns only requests made after this one.
            QFile::remove(base + ".json");
            QFile::remove(base + ".body");
        }
        return taken;
    }

private:
    // Writes all answers at once; there is no per-path file.
    void Write() { WriteAll(dir_.filePath("replies.json"), QJsonDocument(replies_).toJson()); }

    // Holds replies.json, ca.pem and the requests folder the script fills.
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
    QJsonObject replies_;
};

// Overwrites the whole ini with just the two cloud keys; tests call it again mid-test to change
// the server or CA, and the next operation uses the new values.
void WriteIni(const ScratchUser& user, const QString& server, const QString& caFile)
{
    WriteAll(user.Root() + "/QDKPro.ini",
             QStringLiteral("[DEFAULT]\nCloudServer=%1\nCloudCaFile=%2\n").arg(server, caFile).toUtf8());
}

QString Local(int port)
{
    return QStringLiteral("https://127.0.0.1:%1").arg(port);
}

QStringList Rows(morvak::MarkedList& list)
{
    // One string per row, the first three columns joined by '|', e.g. "箱标|--|--" for a row with no
    // usable size or time.
    QStringList rows;
    for (int i = 0; i < list.RowCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        rows << item->text(0) + "|" + item->text(1) + "|" + item->text(2);
    }
    return rows;
}

void Reply(CBackupDlg& dialog, uint32_t message, const QByteArray& body)
{
    // Wraps the body the way a worker's reply arrives and hands it to the dialog directly, so
    // reply handling is tested without any network; the record lives only for the call.
    morvak::HttpPostData record;
    record.bytes.assign(body.begin(), body.end());
    dialog.OnServiceMessage(message, &record);
}

// The second entry has a string size and a numeric upload time; kTwoRows shows both are displayed
// as "--" while the entry itself is kept.
const QByteArray kTwoLabels = R"({"ret":0,"msg":"","data":{"Labels":[
    {"FID":"f1","FName":"货架标签","FSize":1024,"FUploadTime":"2026-12-01 08:00:00"},
    {"FID":"f2","FName":"箱标","FSize":"大","FUploadTime":7}]}})";
const QStringList kTwoRows = {"货架标签|1024|2026-12-01 08:00:00", "箱标|--|--"};

// The fixture: a scratch user whose QDKPro.ini points at the server with its CA.
struct CloudFixture : DocumentFixture {
    CloudFixture()
    {
        // Runs after the server member is built, so Port and CaFile are ready; the frame is
        // installed as the fixture's cloud side for documents made by Make.
        WriteIni(user, Local(server.Port()), server.CaFile());
        cloud = &frame;
    }
    // The id file the client creates in the user's root on first use; the test compares it with
    // every request body.
    QString MachineId() const { return QString::fromLatin1(ReadAll(user.Root() + "/MachineId")); }

    CloudStoreServer server;
    FakeCloudFrame frame;
};

}  // namespace

TEST(CloudStore, ListRepliesFillTheDialog)
{
    ScratchUser user;
    FakeCloudFrame frame;
    // A message of 0 means a list reply. Read together, the cases show that a well-formed list
    // reply replaces the rows even with no labels, a missing or non-object data leaves them, a
    // non-zero ret shows only msg, and a non-integer ret or a missing msg gives the format error.
    const struct {
        const char* name;
        QByteArray body;
        uint32_t message;
        QStringList texts;  // messages shown
        QStringList rows;   // afterwards, starting from kTwoRows
    } cases[] = {
        {"empty Labels", R"({"ret":0,"msg":"","data":{"Labels":[]}})", 0, {}, {}},
        {"Labels null", R"({"ret":0,"msg":"","data":{"Labels":null}})", 0, {}, {}},
        {"data null", R"({"ret":0,"msg":"","data":null})", 0, {}, {}},
        {"no data", R"({"ret":0,"msg":""})", 0, {}, kTwoRows},
        {"data an array", R"({"ret":0,"msg":"","data":[]})", 0, {}, kTwoRows},
        {"ret 3, empty msg", R"({"ret":3,"msg":"","data":null})", 0, {""}, kTwoRows},
        {"ret -1 with msg", R"({"ret":-1,"msg":"设备未注册"})", 0, {"设备未注册"}, kTwoRows},
        {"ret 0.0", R"({"ret":0.0,"msg":"","data":null})", 0, {"获取云端标签列表失败：响应格式不正确！"}, kTwoRows},
        {"ret a string", R"({"ret":"0","msg":""})", 0, {"获取云端标签列表失败：响应格式不正确！"}, kTwoRows},
        {"ret beyond int", R"({"ret":4294967296,"msg":""})", 0, {"获取云端标签列表失败：响应格式不正确！"}, kTwoRows},
        {"msg missing", R"({"ret":0})", 0, {"获取云端标签列表失败：响应格式不正确！"}, kTwoRows},
        {"root an array", R"([0,""])", 0, {"获取云端标签列表失败：响应格式不正确！"}, kTwoRows},
        {"not JSON", "<html>", 0, {"获取云端标签列表失败：JSON解析出错！"}, kTwoRows},
        {"delete: not JSON", "", morvak::cloud::UM_CLOUD_DELETE_REPLY, {"删除云端标签失败：JSON解析出错！"}, kTwoRows},
        {"delete refills", R"({"ret":0,"msg":"","data":{"Labels":[{"FID":"f2","FName":"箱标"}]}})",
         morvak::cloud::UM_CLOUD_DELETE_REPLY, {}, {"箱标|--|--"}},
        {"entries checked one by one", R"({"ret":0,"msg":"","data":{"Labels":[
            {"FID":"a","FName":"甲","FSize":1024,"FUploadTime":"t"}, {"FName":"no FID"}, {"FID":1,"FName":"x"},
            5, null, {"FID":"b","FName":"乙","FSize":true}, {"FID":"c","FName":"丙","FSize":1.5},
            {"FID":"d","FName":"丁","FSize":-7,"FUploadTime":null}]}})",
         0, {}, {"甲|1024|t", "乙|1|--", "丙|--|--", "丁|-7|--"}},
        {"FSize beyond int stops the filling", R"({"ret":0,"msg":"","data":{"Labels":[
            {"FID":"a","FName":"甲","FSize":2147483647}, {"FID":"b","FName":"乙","FSize":2147483648},
            {"FID":"c","FName":"丙"}]}})",
         0, {"JSON解析异常！"}, {"甲|2147483647|--"}},
    };
    // Each case gets a fresh dialog filled with kTwoLabels first, so "rows" always describes what
    // happens to those two existing rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBackupDlg dialog(frame);
        Reply(dialog, morvak::cloud::UM_CLOUD_LIST_REPLY, kTwoLabels);
        ASSERT_EQ(Rows(dialog.List()), kTwoRows);
        FeedbackRecorder rec;
        Reply(dialog, c.message ? c.message : morvak::cloud::UM_CLOUD_LIST_REPLY, c.body);
        EXPECT_EQ(rec.Texts(), c.texts);
        EXPECT_EQ(Rows(dialog.List()), c.rows);
        // The dialog's label entries must stay in step with the rows shown, one entry per row.
        EXPECT_EQ(dialog.Labels().size(), size_t(c.rows.size()));
    }
}

TEST(CloudStore, ListOpenAndDeleteOverTls)
{
    CloudFixture f;
    // A port of 0 means the script never reported one, and nothing below could work.
    ASSERT_GT(f.server.Port(), 0);
    f.server.Answer("/GetStorageInfo.ashx", 200, kTwoLabels);
    CBackupDlg dialog(f.frame);
    FeedbackRecorder rec;
    // The rows are checked right after the call, so this relies on OnRefresh finishing its request
    // and handling the reply before it returns.
    dialog.OnRefresh();
    EXPECT_EQ(Rows(dialog.List()), kTwoRows);
    EXPECT_TRUE(rec.Texts().isEmpty()) << rec.Texts().join(';').toStdString();

    // The installation id: 32 hex digits, private, the same on every request.
    const QString id = f.MachineId();
    // Lower-case hex only, exactly 32 digits.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(id).hasMatch()) << id.toStdString();
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(f.user.Root() + "/MachineId").constData(), &info), 0);
    // Only the owner may read or write the id file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::vector<Request> requests = f.server.Take();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/GetStorageInfo.ashx");
    EXPECT_EQ(requests[0].type, "application/x-www-form-urlencoded");
    // The form fields come in this order with nothing URL-encoded, since the id is plain hex.
    EXPECT_EQ(requests[0].body, ("MachineId=" + id + "&ProductType=QDKPro").toUtf8());

    // Open: the answer is written to SrvLabels/<FName>.vrl, opened, and the dialog ends with OK.
    std::vector<uint8_t> label(70000);
    // 70000 varying bytes, more than one buffer's worth; for i = 300 the byte is (2100 + 1) mod
    // 256 = 53.
    for (size_t i = 0; i < label.size(); ++i) label[i] = uint8_t(i * 7 + i / 256);
    const QString source = f.user.Path("served.vrl");
    WriteAll(source, QByteArray(reinterpret_cast<const char*>(label.data()), qsizetype(label.size())));
    f.server.AnswerFile("/GetLabelFile.ashx", source);
    const QString fetched = f.user.Root() + "/Files/SrvLabels/货架标签.vrl";
    // A stale file at the target shows that a fetch overwrites it rather than keeping it or
    // choosing another name.
    WriteAll(fetched, "an older copy");
    // Row 0 is f1, so LabelId=f1 is expected below and the file is named after its FName.
    dialog.List().SetSelectionMark(0);
    dialog.OnOpen();
    EXPECT_EQ(ReadAll(fetched), ReadAll(source));
    EXPECT_EQ(f.frame.calls, QStringList{"open:" + fetched});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    requests = f.server.Take();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/GetLabelFile.ashx");
    EXPECT_EQ(requests[0].body, ("MachineId=" + id + "&ProductType=QDKPro&LabelId=f1").toUtf8());

    // Another status: it and its text follow the message, and nothing is written or opened.
    f.frame.calls.clear();
    // A 404 with a short text body; the message must carry both the status and that text.
    f.server.Answer("/GetLabelFile.ashx", 404, "标签不存在");
    dialog.List().SetSelectionMark(1);
    dialog.OnOpen();
    EXPECT_EQ(rec.Texts(), QStringList{"获取标签文件失败：HTTP 404 标签不存在"});
    // Row 1's file must not be created, even empty.
    EXPECT_FALSE(QFile::exists(f.user.Root() + "/Files/SrvLabels/箱标.vrl"));
    EXPECT_TRUE(f.frame.calls.isEmpty());
    // Discards the failed request so later counts start from zero.
    f.server.Take();

    // Delete asks first; No sends nothing, Yes sends the id and the answer refills the list.
    rec.entries.clear();
    // The first confirmation is answered No and the second Yes.
    rec.answers = {false, true};
    f.server.Answer("/RemoveLabel.ashx", 200, R"({"ret":0,"msg":"","data":{"Labels":[{"FID":"f2","FName":"箱标"}]}})");
    dialog.List().SetSelectionMark(0);
    dialog.OnDelete();
    EXPECT_TRUE(f.server.Take().empty());
    dialog.OnDelete();
    // The question is asked both times; only the Yes sends a request.
    EXPECT_EQ(rec.Texts(), (QStringList{"您确定要删除云端标签[货架标签]吗？", "您确定要删除云端标签[货架标签]吗？"}));
    requests = f.server.Take();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/RemoveLabel.ashx");
    EXPECT_EQ(requests[0].body, ("MachineId=" + id + "&ProductType=QDKPro&LabelId=f1").toUtf8());
    // The delete reply's label list replaces the rows, as a list reply would.
    EXPECT_EQ(Rows(dialog.List()), QStringList{"箱标|--|--"});

    // Nothing chosen.
    rec.entries.clear();
    // -1 means no row is chosen; both commands must stop at the prompt before any request.
    dialog.List().SetSelectionMark(-1);
    dialog.OnOpen();
    dialog.OnDelete();
    EXPECT_EQ(rec.Texts(), (QStringList{"请选择一张标签！", "请选择一张标签！"}));
    EXPECT_TRUE(f.server.Take().empty());
}

// A server's error page is never shown whole: the status and the start of a body that is text,
// cleaned, at once also for a 20 MiB page; a body that is not text is not shown at all.
TEST(CloudStore, ErrorPagesAreShownShortAndClean)
{
    CloudFixture f;
    const QString page = f.user.Path("page.html");
    const QString binary = f.user.Path("page.bin");
    // A 20 MiB body (20 << 20 bytes of 'x') after a line break and an escape byte; the expected
    // text in the cases shows CR and LF each becoming a space and ESC becoming U+FFFD.
    WriteAll(page, "<html>\r\n\x1b[31mNot Found" + QByteArray(20 << 20, 'x'));
    // The explicit length of 10 keeps the embedded NUL bytes; with them and the 0xFF bytes the
    // body is not treated as text.
    WriteAll(binary, QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) + QByteArray(1000, '\xff'));
    CBackupDlg dialog(f.frame);
    Reply(dialog, morvak::cloud::UM_CLOUD_LIST_REPLY, kTwoLabels);
    dialog.List().SetSelectionMark(0);
    // The replacement character the escape byte is expected to show as.
    const QString bad(QChar(0xFFFD));
    const struct {
        const char* name;
        QString file;
        int status;
        QString text;
    } cases[] = {
        {"a 20 MiB page", page, 404,
         "获取标签文件失败：HTTP 404 <html>  " + bad + "[31mNot Found" + QString(200 - 22, 'x') + QChar(0x2026)},
        {"a binary body", binary, 500, "获取标签文件失败：HTTP 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.server.AnswerFile("/GetLabelFile.ashx", c.file, c.status);
        FeedbackRecorder rec;
        QElapsedTimer clock;
        clock.start();
        dialog.OnOpen();
        // The 20 MiB page must be cut short and shown within a second.
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(rec.Texts(), QStringList{c.text});
        EXPECT_TRUE(f.frame.calls.isEmpty());
    }
    // Neither failed fetch may leave a file behind.
    EXPECT_FALSE(QFile::exists(f.user.Root() + "/Files/SrvLabels/货架标签.vrl"));
}

TEST(CloudStore, FetchedNamesStayInsideTheFetchFolder)
{
    CloudFixture f;
    f.server.AnswerFile("/GetLabelFile.ashx", QString::fromStdString(FixturePath("label-v7.vrl")));
    // Each name would leave the fetch folder, be empty, name a folder or hold a separator or
    // control character; every one must be refused before a request is sent.
    const char* names[] = {"../x", "..", ".", "", "a/b", "a\\b", "tab\there"};
    QJsonArray labels;
    for (const char* name : names) labels.append(QJsonObject{{"FID", "id"}, {"FName", name}});
    // The last row, at index size(names), has a name with two dots inside it, which must be
    // accepted.
    labels.append(QJsonObject{{"FID", "ok"}, {"FName", "a..b"}});
    const QJsonObject reply{{"ret", 0}, {"msg", ""}, {"data", QJsonObject{{"Labels", labels}}}};
    CBackupDlg dialog(f.frame);
    Reply(dialog, morvak::cloud::UM_CLOUD_LIST_REPLY, QJsonDocument(reply).toJson());
    // Every entry is listed, the empty name included; the check happens only when opening.
    ASSERT_EQ(dialog.List().RowCount(), int(std::size(names)) + 1);
    for (int row = 0; row < int(std::size(names)); ++row) {
        SCOPED_TRACE(names[row]);
        FeedbackRecorder rec;
        dialog.List().SetSelectionMark(row);
        dialog.OnOpen();
        EXPECT_EQ(rec.Texts(), QStringList{"获取标签文件失败：创建缓存文件出错！"});
    }
    EXPECT_TRUE(f.server.Take().empty());
    // "../x" must not have been written one folder up.
    EXPECT_FALSE(QFile::exists(f.user.Root() + "/Files/x.vrl"));
    // Not even a hidden or temporary file may remain in SrvLabels.
    EXPECT_EQ(QDir(f.user.Root() + "/Files/SrvLabels").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{});
    EXPECT_TRUE(f.frame.calls.isEmpty());

    // Two dots inside a name are fine.
    dialog.List().SetSelectionMark(int(std::size(names)));
    dialog.OnOpen();
    EXPECT_EQ(ReadAll(f.user.Root() + "/Files/SrvLabels/a..b.vrl"), ReadAll(QString::fromStdString(FixturePath("label-v7.vrl"))));
}

TEST(CloudStore, UploadSendsTheSavedLabelAndReportsInPaneOne)
{
    CloudFixture f;
    f.server.Answer("/SaveLabel.ashx", 200, R"({"ret":0,"msg":"ok"})");
    const QString path = f.Library() + "/标签一.vrl";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(FixturePath("label-v7.vrl")), path));
    auto doc = f.Make();

    // A new label is refused.
    ASSERT_TRUE(doc->Canvas().labelName.isEmpty());
    doc->OnUploadToCloud();
    EXPECT_EQ(f.prompts.messages, QStringList{"请选保存标签！"});
    EXPECT_TRUE(f.server.Take().empty());

    ASSERT_TRUE(doc->OnOpenDocument(path));
    std::vector<uint8_t> expected;
    // The bytes the label writer makes for the opened label are what the File part must carry.
    ASSERT_TRUE(morvak::WriteLabelBytes(doc->Canvas().paper, doc->Canvas().elements, expected));
    ASSERT_TRUE(doc->OnCommand(32958));
    // A successful upload shows exactly one status line, in pane 1.
    ASSERT_EQ(f.frame.calls.size(), 1);
    // The status line starts with the time as [hh:mm:ss].
    EXPECT_TRUE(QRegularExpression("^pane1:\\[\\d\\d:\\d\\d:\\d\\d\\] 标签上传到云端成功！$").match(f.frame.calls[0]).hasMatch())
        << f.frame.calls[0].toStdString();

    const std::vector<Request> requests = f.server.Take();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/SaveLabel.ashx");
    const QRegularExpressionMatch type =
        QRegularExpression("^multipart/form-data; boundary=(----------cl7Pi8F3Lg6sD9GT2Pk5lw9hl9xg2-?\\d+)$").match(requests[0].type);
    ASSERT_TRUE(type.hasMatch()) << requests[0].type.toStdString();
    const QByteArray b = type.captured(1).toUtf8();
    const QByteArray labelId = doc->Canvas().paper.labelId.toUtf8();
    const QByteArray id = f.MachineId().toUtf8();
    // Each later part starts with CRLF, which ends the previous part's content, then the boundary
    // and its header.
    auto field = [&b](const char* name) {
        return "\r\n--" + b + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
    };
    // Parts in order MachineId, LabelId, LabelName, ProductType, then File with a fixed file name
    // and octet-stream type; the closing boundary ends with "--" and CRLF.
    const QByteArray whole = "--" + b + "\r\nContent-Disposition: form-data; name=\"MachineId\"\r\n\r\n" + id +
                             field("LabelId") + labelId + field("LabelName") + "标签一" + field("ProductType") + "QDKPro" +
                             "\r\n--" + b + "\r\nContent-Disposition: form-data; name=\"File\"; filename=\"C:\\1.vrl\"\r\n" +
                             "Content-Type: application/octet-stream\r\n\r\n" +
                             QByteArray(reinterpret_cast<const char*>(expected.data()), qsizetype(expected.size())) +
                             "\r\n--" + b + "--\r\n";
    EXPECT_EQ(requests[0].body, whole);

    // Python's email parser sees the parts in order, the fixed file name and the label unchanged.
    QTemporaryDir scratch;
    WriteAll(scratch.filePath("body"), requests[0].body);
    const CommandResult parsed = RunCommand(SystemPython(), {QString::fromStdString(ToolPath("multipart_parts.py")),
                                                             scratch.filePath("body"), requests[0].type});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
    // Contents are compared as hex, so binary label bytes and UTF-8 names survive the trip through
    // the script's text output.
    const QByteArray labelHex = QByteArray(reinterpret_cast<const char*>(expected.data()), qsizetype(expected.size())).toHex();
    EXPECT_EQ(QString::fromStdString(parsed.out).split('\n', Qt::SkipEmptyParts),
              (QStringList{"MachineId\t-\t" + id.toHex(), "LabelId\t-\t" + labelId.toHex(),
                           "LabelName\t-\t" + QByteArray("标签一").toHex(), "ProductType\t-\t" + QByteArray("QDKPro").toHex(),
                           "File\tC:\\1.vrl\t" + labelHex}));

    // Failed uploads only tell why; a changed label is refused.
    const struct {
        int status;
        QByteArray body;
        QString text;
    } failures[] = {{200, R"({"ret":9,"msg":"空间已满"})", "空间已满"},
                    {200, R"({"ret":0.0,"msg":""})", "标签同步云端失败：响应格式不正确！"},
                    {200, "oops", "标签同步云端失败：JSON解析出错！"},
                    {500, R"({"ret":0,"msg":""})", "操作失败：服务器内部错误！"}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.text.toStdString());
        // Cleared so any success status line would show up as a failure here.
        f.frame.calls.clear();
        f.server.Answer("/SaveLabel.ashx", failure.status, failure.body);
        FeedbackRecorder rec;
        doc->OnUploadToCloud();
        EXPECT_EQ(rec.Texts(), QStringList{failure.text});
        EXPECT_TRUE(f.frame.calls.isEmpty());
    }
    f.prompts.messages.clear();
    doc->Canvas().paper.width += 100;
    // Recording an undo step after changing the width marks the document modified, and a modified
    // label is refused like an unsaved one.
    doc->Canvas().PushUndo(morvak::DAction::kMoved);
    ASSERT_TRUE(doc->IsModified());
    doc->OnUploadToCloud();
    EXPECT_EQ(f.prompts.messages, QStringList{"请选保存标签！"});
}

TEST(CloudStore, TransportFailuresAndAMissingIdSendNothingFurther)
{
    CloudFixture f;
    f.server.Answer("/GetStorageInfo.ashx", 200, kTwoLabels);
    // A delete that fails with status 500 and an empty body.
    f.server.Answer("/RemoveLabel.ashx", 500, "");
    CBackupDlg dialog(f.frame);
    Reply(dialog, morvak::cloud::UM_CLOUD_LIST_REPLY, kTwoLabels);
    dialog.List().SetSelectionMark(0);
    const struct {
        const char* name;
        QString server;
        QString caFile;
        QString text;
    } cases[] = {
        {"server without the test CA", Local(f.server.Port()), "", "获取云端标签列表失败：网络故障！"},
        {"plain http is not offered", QStringLiteral("http://127.0.0.1:%1").arg(f.server.Port()), f.server.CaFile(),
         "获取云端标签列表失败：网络故障！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni(f.user, c.server, c.caFile);
        FeedbackRecorder rec;
        dialog.OnRefresh();
        EXPECT_EQ(rec.Texts(), QStringList{c.text});
        // A failed refresh leaves the rows from the earlier reply.
        EXPECT_EQ(Rows(dialog.List()), kTwoRows);
    }
    f.server.Take();
    // Restores a working setup for the delete below.
    WriteIni(f.user, Local(f.server.Port()), f.server.CaFile());
    {
        FeedbackRecorder rec;
        rec.answers = {true};
        dialog.OnDelete();
        // Entry 0 is the confirmation question; value(1) gives an empty string instead of failing
        // when no second message exists.
        EXPECT_EQ(rec.Texts().value(1), "操作失败：服务器内部错误！");
        EXPECT_EQ(Rows(dialog.List()), kTwoRows);
    }

    // A silent server: the worker gives up within its time-out.
    f.server.Silent("/GetStorageInfo.ashx");
    // A list request built by hand with the form body and a default endpoint, so the worker can be
    // called directly.
    morvak::cloud::CloudRequest request{{}, "MachineId=x&ProductType=QDKPro", {}, morvak::cloud::CloudEndpoint()};
    // A total time-out of 1.5 s; the check below allows up to 5 s.
    request.endpoint.totalTimeoutMs = 1500;
    {
        FeedbackRecorder rec;
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(morvak::cloud::ListCloudLabelsWorker(&request), 0);
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_EQ(rec.Texts(), QStringList{"获取云端标签列表失败：网络故障！"});
    }
    f.server.Take();

    // No usable id: no request, no question, no message, for every operation.
    QFile::remove(f.user.Root() + "/MachineId");
    // An empty id file and one that is not 32 hex digits are both unusable.
    for (const QByteArray& content : {QByteArray(), QByteArray("not an id")}) {
        WriteAll(f.user.Root() + "/MachineId", content);
        FeedbackRecorder rec;
        dialog.OnRefresh();
        dialog.OnOpen();
        dialog.OnDelete();
        auto doc = f.Make();
        // Uploading directly, with arbitrary id, name and bytes, must also stop before asking or
        // sending anything.
        doc->UploadLabelToCloud("id", "name", {1, 2, 3});
        // Not even a confirmation question is asked when the id is unusable.
        EXPECT_TRUE(rec.entries.empty());
        EXPECT_TRUE(f.server.Take().empty());
        EXPECT_TRUE(f.frame.calls.isEmpty());
    }
    // A MachineId that cannot be made (a folder in its place).
    QFile::remove(f.user.Root() + "/MachineId");
    // A folder at the id's path means no id file can be read or written.
    QDir().mkpath(f.user.Root() + "/MachineId");
    EXPECT_TRUE(morvak::cloud::CloudMachineId().isEmpty());
    dialog.OnRefresh();
    EXPECT_TRUE(f.server.Take().empty());
}

}  // namespace cloud_store_test
