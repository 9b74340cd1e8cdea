// Data-link (.udl) and data-set (.json) files: exact bytes checked with xxd, iconv and python3's
// json module; the read-back rule; field lists, resolution and listing of the two folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "data/AdoTypes.h"
#include "data/DataFolders.h"
#include "data/DataFieldFile.h"
#include "data/DataLinkFile.h"
#include "data/DataSetFile.h"
#include "data/FuncFile.h"
#include "foundation/JsonParse.h"
#include "tests/data/DataAccessTestSupport.h"
#include "tests/support/MemoryUse.h"
#include "tests/support/TestSupport.h"

namespace data_files_test {

using namespace morvak;

namespace {

// The path holds non-ASCII characters, so the UTF-16 checks below cover more than ASCII. The
// string is 42 UTF-16 units long, ends with ";" and has no line break.
const QString kConnection = "Driver={SQLite3};Database=/数据/货品.db;PWD=p;";

// Emits each UTF-16 unit of the string low byte first, so 'A' (0x41) gives 41 00. It adds no FF FE
// mark, so each case decides for itself whether the file starts with one.
QByteArray Utf16Le(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT_TRUE inside a void helper only leaves this helper. The calling test goes on and fails
    // at its own later checks.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

unsigned Mode(const QString& path)
{
    struct stat info {};
    stat(QFile::encodeName(path).constData(), &info);
    // Keeps only the nine permission bits and drops the file-type bits, so the result compares
    // directly with 0600.
    return info.st_mode & 0777;
}

TEST(DataLinkFile, BytesAndModeOfOurFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("货品.udl");
    // The file already exists, with other content and mode 0644. This shows that Write replaces
    // the bytes and narrows the mode to owner-only instead of keeping the old one.
    WriteBytes(path, "old, readable by all");
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_TRUE(DataLinkFile::Write(path, kConnection));
    EXPECT_EQ(Mode(path), 0600u);

    // xxd -p -l 20 prints the first 20 bytes as one plain hex line with no offsets.
    const qdktest::CommandResult head = qdktest::RunCommand("xxd", {"-p", "-l", "20", path});
    ASSERT_EQ(head.exitCode, 0) << head.err;
    EXPECT_EQ(head.out, "fffe5b006f006c006500640062005d000d000a00\n");  // FF FE "[oledb]" CR LF
    // Because the source encoding is named explicitly as UTF-16LE, iconv keeps the leading mark as
    // U+FEFF, and it shows up as EF BB BF in the UTF-8 output.
    const qdktest::CommandResult text = qdktest::RunCommand("iconv", {"-f", "UTF-16LE", "-t", "UTF-8", path});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, "\xEF\xBB\xBF[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" +
                            kConnection.toStdString() + "\r\n");
    // 2 bytes of mark, then 2 bytes per unit: 63 header units ("[oledb]" CR LF is 9, the comment
    // line with CR LF is 54), 42 connection units and 2 for the final CR LF. That gives 2 + 2*107
    // = 216 bytes.
    EXPECT_EQ(QFileInfo(path).size(), 2 + 2 * (63 + kConnection.size() + 2));

    // The editor text ends with LF, while the string an open uses has no line end at all.
    QString back;
    EXPECT_TRUE(DataLinkFile::ReadEditorText(path, back));
    EXPECT_EQ(back, kConnection + "\n");
    QString opened;
    QString error;
    EXPECT_TRUE(DataLinkFile::ReadConnectionString(path, opened, error));
    EXPECT_EQ(opened, kConnection);
}

// The editor's text of files of other tools: the lines after the last ";" line, empty ones
// included, each with LF. An open takes the same lines but the empty ones, joined as listed.
TEST(DataLinkFile, EditorTextOfForeignFiles)
{
    // Cases cover CRLF, LF only, a bare LF between CRLF lines, no final line end, two ";" lines of
    // which only the last counts, and nothing after the comment. A null opened means there is no
    // connection string.
    const struct {
        const char* text;
        const char* back;
        const char* opened;  // what an open uses
    } cases[] = {
        {"[oledb]\r\n; c\r\nProvider=X;\r\nExtra=1\r\n", "Provider=X;\nExtra=1\n", "Provider=X;Extra=1"},
        {"[oledb]\n; c\nA=1;\nB=2\n", "A=1;\nB=2\n", "A=1;B=2"},
        {"[oledb]\r\n; c\r\nA=1;\r\n\nB=2\r\n", "A=1;\n\nB=2\n", "A=1;B=2"},
        {"[oledb]\r\n; c\r\nA=1", "A=1\n", "A=1"},
        {"x\n;c\nA\n;d\nB\n", "B\n", "B"},
        {"[oledb]\r\n; only a comment\r\n", "", nullptr},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("foreign.udl");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each file starts with FF FE. The single trailing byte cannot form a UTF-16 unit, and the
        // expected texts show that it is dropped.
        WriteBytes(path, QByteArray("\xFF\xFE", 2) + Utf16Le(QString::fromUtf8(c.text)) + QByteArray("x", 1));  // odd byte
        QString back;
        EXPECT_TRUE(DataLinkFile::ReadEditorText(path, back));
        EXPECT_EQ(back, QString::fromUtf8(c.back));
        // The editor shows the string an open uses.
        EXPECT_EQ(DataLinkFile::StringOfEditorText(back), QString::fromUtf8(c.opened != nullptr ? c.opened : ""));
        QString opened;
        QString error;
        EXPECT_EQ(DataLinkFile::ReadConnectionString(path, opened, error), c.opened != nullptr);
        EXPECT_EQ(opened, QString::fromUtf8(c.opened != nullptr ? c.opened : ""));
        // Only a failed open sets the error, and it names the file by its bare name, not its
        // folder.
        EXPECT_EQ(error, c.opened != nullptr ? QString() : QString("数据源文件“foreign.udl”中没有连接字符串。"));
    }
    // A read that fails must empty the output rather than leave the caller's old text in it.
    QString back = "stale";
    EXPECT_FALSE(DataLinkFile::ReadEditorText(dir.filePath("gone.udl"), back));
    EXPECT_TRUE(back.isEmpty());
}

// The manager's rules: the list joins the lines after the last ";" line and skips empty ones; the
// editor gets every one of them with LF.
TEST(DataLinkFile, LinesForTheListAndTheEditor)
{
    // The second case has no FF FE mark at all and is still read as UTF-16LE. The third case ends
    // its last line with a lone CR. The first case uses bytes from the file's own writer.
    const struct {
        QByteArray bytes;
        const char* listed;
        const char* editor;
    } cases[] = {
        {DataLinkFile::Bytes("DSN=a;"), "DSN=a;", "DSN=a;\n"},
        {Utf16Le("[oledb]\r\n; c\r\nA=1;\r\n\r\nB=2\r\n"), "A=1;B=2", "A=1;\n\nB=2\n"},
        {"\xFF\xFE" + Utf16Le("x\n;c\nOld\n;d\nB\r"), "B", "B\n"},
        {"\xFF\xFE" + Utf16Le("[oledb]\r\n; only a comment\r\n"), "", ""},
        {"\xFF\xFE" + Utf16Le("\uFEFFA\n") + "x", "\xEF\xBB\xBF" "A", "\xEF\xBB\xBF" "A\n"},  // a second mark stays
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.udl");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed);
        WriteBytes(path, c.bytes);
        QStringList lines;
        EXPECT_TRUE(DataLinkFile::ReadLines(path, lines));
        EXPECT_EQ(DataLinkFile::ListedString(lines), QString::fromUtf8(c.listed));
        EXPECT_EQ(DataLinkFile::EditorText(lines), QString::fromUtf8(c.editor));
    }
    // As with the editor text, a failed read leaves an empty list, not the old contents.
    QStringList lines{"stale"};
    EXPECT_FALSE(DataLinkFile::ReadLines(dir.filePath("gone.udl"), lines));
    EXPECT_TRUE(lines.isEmpty());
}

TEST(DataLinkFile, NamesAndConnectionTexts)
{
    const struct {
        const char* path;
        const char* name;
    } names[] = {
        {"/q/DataSource/货品.udl", "货品"}, {"/q/a.b.udl", "a.b"}, {"/q/.udl", ".udl"},
        {"/q/plain", "plain"},             {"C:\\QDK\\DataSource\\旧.udl", "旧"},
    };
    // Only a final ".udl" is stripped. "/q/.udl" keeps ".udl" because stripping it would leave no
    // name, and backslash paths are split like slash paths.
    for (const auto& n : names) EXPECT_EQ(DataLinkFile::NameFromPath(QString::fromUtf8(n.path)), QString::fromUtf8(n.name));

    QString path;
    // The reader takes the lowercase "file name=" key, while ConnectionText writes "File Name=".
    // The path runs to the end of the text, keeping its ";".
    EXPECT_TRUE(DataLinkFile::PathFromConnectionText("file name=/a;b/c.udl", path));
    EXPECT_EQ(path, "/a;b/c.udl");
    EXPECT_FALSE(DataLinkFile::PathFromConnectionText("DSN=x", path));
    EXPECT_EQ(DataLinkFile::ConnectionText("/a/b.udl"), "File Name=/a/b.udl");
}

DataSetFile Sample()
{
    DataSetFile file;
    file.dataSource = "/数据/DataSource/货品.udl";
    // The SQL holds CR LF, a double quote, a backslash and a closing quote, so the JSON escaping
    // of each of them is exercised.
    file.sql = "SELECT *\r\nFROM 产品 WHERE 名称 <> \"\\\"";
    file.fields = {{"名称", adVarWChar}, {"数量", adInteger}};
    return file;
}

TEST(DataSetFile, StyledJsonThatPythonReads)
{
    EXPECT_EQ(Sample().ToJson(),
              "{\n"
              "   \"DataSource\" : \"/数据/DataSource/货品.udl\",\n"
              "   \"Fields\" : [\n"
              "      {\n"
              "         \"FieldName\" : \"名称\",\n"
              "         \"FieldType\" : 202\n"
              "      },\n"
              "      {\n"
              "         \"FieldName\" : \"数量\",\n"
              "         \"FieldType\" : 3\n"
              "      }\n"
              "   ],\n"
              "   \"SQL\" : \"SELECT *\\r\\nFROM 产品 WHERE 名称 <> \\\"\\\\\\\"\"\n"
              "}\n");
    DataSetFile bare = Sample();
    bare.fields.clear();
    // An empty field list leaves out the "Fields" key entirely rather than writing an empty array.
    EXPECT_EQ(bare.ToJson().find("Fields"), std::string::npos);

    QTemporaryDir dir;
    const QString path = dir.filePath("货品查询.json");
    ASSERT_TRUE(Sample().Save(path));
    // Python prints repr of the SQL, so the output shows the escapes decoded back to CR LF, a
    // quote and a backslash.
    const char* reader =
        "import json,sys\n"
        "d = json.load(open(sys.argv[1], encoding='utf-8'))\n"
        "print(d['DataSource'], repr(d['SQL']), sorted((f['FieldName'], f['FieldType']) for f in d['Fields']))\n";
    const qdktest::CommandResult python = qdktest::RunCommand("python3", {"-c", reader, path});
    ASSERT_EQ(python.exitCode, 0) << python.err;
    EXPECT_EQ(python.out, "/数据/DataSource/货品.udl 'SELECT *\\r\\nFROM 产品 WHERE 名称 <> \"\\\\\"' "
                          "[('名称', 202), ('数量', 3)]\n");

    // Saving then loading gives back every member unchanged.
    DataSetFile loaded;
    ASSERT_EQ(DataSetFile::Load(path, loaded), DataSetFile::Status::Ok);
    EXPECT_EQ(loaded.dataSource, Sample().dataSource);
    EXPECT_EQ(loaded.sql, Sample().sql);
    EXPECT_EQ(loaded.fields, Sample().fields);
}

TEST(DataSetFile, FieldListRule)
{
    const struct {
        const char* json;
        FieldTypeMap fields;
    } cases[] = {
        {R"({"Fields":[{"FieldName":"a","FieldType":3},{"FieldName":"b","FieldType":2.5},{"FieldName":"c","FieldType":"3"},
            {"FieldName":"d","FieldType":3000000000},{"FieldName":"e","FieldType":-3000000000},{"FieldName":"f","FieldType":-1},
            {"FieldName":"g","FieldType":3e0},{"FieldName":7,"FieldType":3},{"FieldType":3},"h",null,
            {"FieldName":"a","FieldType":5}]})",
         {{"a", 5}, {"f", -1}}},
        {R"({"Fields":null})", {}},
        {R"({"Fields":{"FieldName":"a","FieldType":3}})", {}},
        {R"({"SQL":"x"})", {}},
        {R"([{"FieldName":"a","FieldType":3}])", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Json::Value root;
        ASSERT_TRUE(ParseJson(c.json, root));
        EXPECT_EQ(DataSetFile::FieldsOf(root), c.fields);
    }
}

// Only result columns of the 24 listed types, one per name, the later type winning.
TEST(DataSetFile, FieldsOfQueryColumns)
{
    // adChar, adWChar, adLongVarBinary and adVariant are not among the kept types. "名称" comes
    // twice, and its second column, adInteger, replaces adVarWChar.
    const std::vector<DbColumn> columns = {{"名称", adVarWChar}, {"代码", adChar},    {"宽代码", adWChar},
                                           {"名称", adInteger},  {"图", adLongVarBinary}, {"日期", adDBDate},
                                           {"值", adVariant},    {"金额", adNumeric}};
    const FieldTypeMap expected = {{"名称", adInteger}, {"日期", adDBDate}, {"金额", adNumeric}};
    EXPECT_EQ(CollectFieldTypes(columns), expected);
    // When no column has a kept type, the map is empty.
    EXPECT_TRUE(CollectFieldTypes({{"代码", adChar}, {"图", adBinary}}).empty());
}

TEST(DataSetFile, LoadStatusesAndDataLinks)
{
    QTemporaryDir dir;
    const QString udl = dir.filePath("在.udl");
    ASSERT_TRUE(DataLinkFile::Write(udl, kConnection));
    // This is a directory whose name looks like a link file, so resolving must tell it apart from
    // a regular file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("夹.udl"));
    const struct {
        const char* name;
        QByteArray bytes;
        DataSetFile::Status status;
        bool dataSourceIsText;
    } cases[] = {
        {"gone.json", QByteArray(), DataSetFile::Status::Unreadable, false},
        {"bad.json", "{\"SQL\":", DataSetFile::Status::NotJson, false},
        {"array.json", "[]", DataSetFile::Status::NotDataSet, false},
        {"half.json", "{\"SQL\":\"x\"}", DataSetFile::Status::NotDataSet, false},
        {"number.json", "{\"DataSource\":1,\"SQL\":\"x\"}", DataSetFile::Status::Ok, false},
        {"ok.json", "{\"DataSource\":\"/a\",\"SQL\":null}", DataSetFile::Status::Ok, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        if (!c.bytes.isNull()) WriteBytes(path, c.bytes);
        DataSetFile file;
        EXPECT_EQ(DataSetFile::Load(path, file), c.status);
        EXPECT_EQ(file.dataSourceIsText, c.dataSourceIsText);
        // sqlIsText is never set by a load that does not return Ok.
        EXPECT_FALSE(file.sqlIsText && c.status != DataSetFile::Status::Ok);
    }

    DataSetFile file;
    file.dataSource = udl;
    // A link that resolves gets its name from the file name without ".udl", and its text is "File
    // Name=" followed by the full path.
    DataSetFile::DataLink link = file.ResolveDataLink();
    EXPECT_FALSE(link.missing);
    EXPECT_EQ(link.name, "在");
    EXPECT_EQ(link.connectionText, "File Name=" + udl);
    // A missing file, a directory and an empty path all resolve as missing, with empty connection
    // text.
    for (const QString& gone : {dir.filePath("不在.udl"), dir.filePath("夹.udl"), QString()}) {
        file.dataSource = gone;
        link = file.ResolveDataLink();
        EXPECT_TRUE(link.missing) << gone.toStdString();
        EXPECT_TRUE(link.connectionText.isEmpty());
    }
}

// A FIFO or a device is never opened as a data file: each reader refuses it at once (a FIFO
// would block it for good), with a message where the reader gives one.
TEST(DataFiles, FifosAndDevicesAreRefusedAtOnce)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.json");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.filePath("zero.udl");
    // This is a symbolic link to /dev/zero, a device that a read would never finish.
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    for (const QString& path : {fifo, device}) {
        SCOPED_TRACE(path.toStdString());
        // Running the readers in a child means a read that blocks cannot hang the test process.
        // 20000 is the limit passed to RunInChild, and run.finished reports whether the child
        // returned within it.
        const qdktest::ChildRun run = qdktest::RunInChild([&] {
            DataSetFile dataSet;
            QString text;
            QStringList lines;
            QString error;
            const bool dataSetRefused = DataSetFile::Load(path, dataSet) == DataSetFile::Status::NotRegularFile;
            // The && chain stops at the first reader that accepts the file. Only when all three
            // refuse does the error come from ReadConnectionString, as the expected text needs.
            const bool linkRefused = !DataLinkFile::ReadEditorText(path, text) &&
                                     !DataLinkFile::ReadLines(path, lines) &&
                                     !DataLinkFile::ReadConnectionString(path, text, error);
            DataFieldGroupList groups;
            // The field-group and function loaders scan the same folder, so the FIFO or device
            // lying there must be skipped, and nothing loads.
            DataFieldFile::LoadGroups(dir.path(), groups);
            FuncInfoList funcs;
            FuncFile::Load(dir.path(), funcs);
            return std::string(dataSetRefused ? "data set refused" : "data set read") + ", " +
                   (linkRefused ? "link refused" : "link read") + ": " + error.toStdString() + ", " +
                   std::to_string(groups.size() + size_t(funcs.size())) + " loaded";
        }, 20000);
        ASSERT_TRUE(run.finished) << "a reader blocked";
        EXPECT_EQ(run.text, "data set refused, link refused: “" + QFileInfo(path).fileName().toStdString() +
                                "”不是普通文件，无法读取。, 0 loaded");
    }
}

TEST(DataFolders, ListingAndNames)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("DataSet");
    // A folder that does not exist lists nothing rather than failing.
    EXPECT_TRUE(ListDataFileNames(folder, kDataSetSuffix).isEmpty());  // missing
    ASSERT_TRUE(QDir().mkdir(folder));
    // Of these, only "货品" and "b" qualify. A suffix after ".json", an uppercase suffix, "..", an
    // empty name and the other suffix are all left out, as is the directory named "夹.json" below.
    for (const char* name : {"货品.json", "b.json", "c.json.bak", "D.JSON", "e..f.json", ".json", "g.udl"}) {
        WriteBytes(folder + "/" + QString::fromUtf8(name), "{}");
    }
    ASSERT_TRUE(QDir(folder).mkdir("夹.json"));
    QStringList names = ListDataFileNames(folder, kDataSetSuffix);
    names.sort();
    EXPECT_EQ(names, QStringList({"b", "货品"}));
    EXPECT_EQ(ListDataFileNames(folder, kDataLinkSuffix), QStringList({"g"}));
    // A path that names a file instead of a folder lists nothing.
    EXPECT_TRUE(ListDataFileNames(folder + "/b.json", kDataSetSuffix).isEmpty());  // a file

    QString path;
    EXPECT_TRUE(DataFilePath(folder, "货品", kDataSetSuffix, path));
    EXPECT_EQ(path, folder + "/货品.json");
    // Rejected names are the empty name, either slash, "..", any name containing "..", a tab and a
    // newline. Each failure also clears the output path.
    for (const char* bad : {"", "a/b", "a\\b", "..", "x..y", "a\tb", "a\nb"}) {
        EXPECT_FALSE(DataFilePath(folder, QString::fromUtf8(bad), kDataLinkSuffix, path)) << bad;
        EXPECT_TRUE(path.isEmpty());
    }
    EXPECT_TRUE(DataSetFolder().endsWith("/DataSet"));
    EXPECT_TRUE(DataLinkFolder().endsWith("/DataSource"));
}

}  // namespace

}  // namespace data_files_test
