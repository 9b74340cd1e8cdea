#include "foundation/CIniFile.h"

#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using morvak::CIniFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir.path() + "/" + name; }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return PathOf(name);
    }

    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(IniFileTest, ReadsWithProfileRules)
{
    const CIniFile ini(Write("app.ini",
                             "; settings\n"
                             "[General]\n"
                             "  Name =  Hello World  \n"
                             "name=second\n"
                             ";Port=1\n"
                             "[ Ports ]\n"
                             "COM1=9600\n"
                             "Empty=\n"
                             "Path = \"C:\\a b\" \n"
                             "Single='x'\n"
                             "Half=\"x\n"
                             "[general]\n"
                             "Extra=third\n"));
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"GENERAL", "NAME", "Hello World"},  // any case, trimmed, first duplicate wins
        {"General", "Port", ""},             // commented out
        {"Ports", "com1", "9600"},
        {"Ports", "Empty", ""},
        {"Ports", "Path", "C:\\a b"},  // enclosing quotation marks are dropped
        {"Ports", "Single", "x"},
        {"Ports", "Half", "\"x"},
        {"Ports", "Missing", ""},
        {"General", "Extra", ""},  // a later section of the same name is not read
        {"Missing", "Name", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        QString value = "stale";
        EXPECT_EQ(ini.ReadString(c.section, c.key, value), static_cast<int32_t>(strlen(c.value)));
        EXPECT_EQ(value, QString(c.value));
    }

    QStringList names{"stale"};
    EXPECT_EQ(ini.GetSectionNames(names), 8 + 6 + 8);  // each name with its NUL
    EXPECT_EQ(names, QStringList({"General", "Ports", "general"}));
}

TEST_F(IniFileTest, MissingFileReadsEmpty)
{
    const CIniFile ini(PathOf("none.ini"));
    QStringList names{"stale"};
    EXPECT_EQ(ini.GetSectionNames(names), 0);
    EXPECT_TRUE(names.isEmpty());
    QString value = "stale";
    EXPECT_EQ(ini.ReadString("A", "B", value), 0);
    EXPECT_TRUE(value.isEmpty());
    EXPECT_EQ(CIniFile().GetSectionNames(names), 0);
}

TEST_F(IniFileTest, LongValueIsReadWhole)
{
    const QString longValue = QString(300, 'x').replace(259, 1, 'Y');
    const CIniFile ini(Write("long.ini", "[S]\nK=" + longValue.toUtf8() + "\n"));
    QString value;
    EXPECT_EQ(ini.ReadString("S", "K", value), 300);
    EXPECT_EQ(value, longValue);
}

TEST_F(IniFileTest, WriteIntCreatesFileAndSection)
{
    const CIniFile ini(PathOf("new.ini"));
    ASSERT_TRUE(ini.WriteInt("Print", "Copies", -5));
    EXPECT_EQ(Contents(ini.Path()), QByteArray("[Print]\nCopies=-5\n"));
    QString value;
    EXPECT_EQ(ini.ReadString("print", "COPIES", value), 2);
    EXPECT_EQ(value, "-5");
    EXPECT_FALSE(CIniFile(PathOf("no/such/folder.ini")).WriteInt("A", "B", 1));
}

TEST_F(IniFileTest, WriteIntKeepsOtherLines)
{
    const CIniFile ini(Write("keep.ini",
                             "; top\r\n"
                             "[A]\r\n"
                             "x = 1\r\n"
                             "X=2\r\n"
                             "\r\n"
                             "[B]\r\n"
                             "other=text with = sign\r\n"));
    ASSERT_TRUE(ini.WriteInt("a", "X", 7));       // the first duplicate is replaced, its key spelling kept
    ASSERT_TRUE(ini.WriteInt("A", "y", 2147483647));  // a new key goes after the section's last entry
    ASSERT_TRUE(ini.WriteInt("C", "z", 0));       // a new section is appended
    EXPECT_EQ(Contents(ini.Path()), QByteArray("; top\r\n"
                                               "[A]\r\n"
                                               "x=7\r\n"
                                               "X=2\r\n"
                                               "y=2147483647\r\n"
                                               "\r\n"
                                               "[B]\r\n"
                                               "other=text with = sign\r\n"
                                               "[C]\r\n"
                                               "z=0\r\n"));
    QString value;
    ini.ReadString("B", "other", value);
    EXPECT_EQ(value, "text with = sign");
}

TEST_F(IniFileTest, ReadIntTakesTheLeadingNumberOrTheDefault)
{
    const CIniFile ini(Write("int.ini",
                             "[S]\n"
                             "plain=259\n"
                             "negative=-12\n"
                             "plus=+7\n"
                             "quoted=\"42\"\n"
                             "tail=15 dpi\n"
                             "text=abc\n"
                             "sign=-\n"
                             "empty=\n"
                             "huge=99999999999\n"
                             "tiny=-99999999999\n"));
    const struct {
        const char* key;
        int32_t value;
    } cases[] = {
        {"plain", 259}, {"negative", -12}, {"plus", 7}, {"quoted", 42}, {"tail", 15},
        {"text", 0},    {"sign", 0},       {"empty", -1}, {"missing", -1},
        {"huge", 2147483647}, {"tiny", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadInt("s", c.key, -1), c.value);
    }
    EXPECT_EQ(ini.ReadInt("Missing", "plain", 9600), 9600);
    EXPECT_EQ(CIniFile(PathOf("none.ini")).ReadInt("S", "plain", 8), 8);
}

TEST_F(IniFileTest, ReadsGbkFileAndRewritesItAsUtf8)
{
    if (!qdktest::HaveTool("iconv")) QDK_SKIP_MISSING_TOOL() << "iconv not installed";
    const std::string utf8 = "[打印设置]\n端口=串口一\n";
    const auto gbk = qdktest::RunCommand("iconv", {"-f", "UTF-8", "-t", "GBK"}, utf8);
    ASSERT_EQ(gbk.exitCode, 0);
    ASSERT_NE(gbk.out, utf8);
    const CIniFile ini(Write("gbk.ini", QByteArray::fromStdString(gbk.out)));

    QString value;
    EXPECT_EQ(ini.ReadString("打印设置", "端口", value), 3);
    EXPECT_EQ(value, "串口一");
    QStringList names;
    ini.GetSectionNames(names);
    EXPECT_EQ(names, QStringList({"打印设置"}));

    ASSERT_TRUE(ini.WriteInt("打印设置", "份数", 2));
    EXPECT_EQ(Contents(ini.Path()), QByteArray::fromStdString(utf8 + "份数=2\n"));
}

// A large file in the code page, with characters cut by any fixed-size piece and bytes that are
// no character, reads whole and in time linear in its size.
TEST_F(IniFileTest, LargeCodePageFileReadsWhole)
{
    constexpr int kRepeats = 1'300'000;  // about 5 MB
    QByteArray bytes = "[S]\nbig=";
    bytes.reserve(8 + 4 * kRepeats + 1);
    for (int i = 0; i < kRepeats; ++i) bytes += "\xB0\xA1x\xFF";  // GB 2312 B0A1 is U+554A
    bytes += "\n";
    const CIniFile ini(Write("large.ini", bytes));
    QString expected;
    expected.reserve(3 * kRepeats);
    for (int i = 0; i < kRepeats; ++i) expected += QStringLiteral(u"\u554Ax?");

    QElapsedTimer timer;
    timer.start();
    QString value;
    EXPECT_EQ(ini.ReadString("S", "big", value), 3 * kRepeats);
    EXPECT_LT(timer.elapsed(), 8000) << "a quadratic read took 29 s here";
    EXPECT_TRUE(value == expected);
}

TEST_F(IniFileTest, NamesThatWouldInjectLinesAreRefused)
{
    const QByteArray original = "[S]\r\nk=1\r\n";
    const CIniFile ini(Write("inject.ini", original));
    const struct {
        QString section;
        QString key;
    } refused[] = {
        {"S\n[Evil]", "k"},
        {"S\r", "k"},
        {QString("S") + QChar(0) + "x", "k"},
        {"S", "k\nEvil=1"},
        {"S", "k\r"},
        {"S", QString("k") + QChar(0)},
        {"S", "a=b"},
        {"S", ";k"},
        {"S", "  ;k"},  // keys are trimmed
        {"S", "[Evil]"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE((row.section + "/" + row.key).toStdString());
        EXPECT_FALSE(ini.WriteInt(row.section, row.key, 2));
        EXPECT_EQ(Contents(ini.Path()), original);
    }
    QStringList names;
    ini.GetSectionNames(names);
    EXPECT_EQ(names, QStringList({"S"}));

    // Those characters elsewhere in a name are harmless.
    ASSERT_TRUE(ini.WriteInt("a=b;[c]", "k;[x]", 3));
    QString value;
    EXPECT_EQ(ini.ReadString("a=b;[c]", "k;[x]", value), 1);
    EXPECT_EQ(value, "3");
}

TEST_F(IniFileTest, WriteStringKeepsTextAndRefusesLineBreaks)
{
    const QByteArray original = "[S]\nk=1\n";
    const CIniFile ini(Write("text.ini", original));
    const QString set = QStringLiteral(R"(["甲","乙 丙","a=b;c"])");
    ASSERT_TRUE(ini.WriteString("S", "set", set));
    ASSERT_TRUE(ini.WriteString("S", "k", ""));
    QString value;
    EXPECT_EQ(ini.ReadString("s", "SET", value), set.size());
    EXPECT_EQ(value, set);
    EXPECT_EQ(ini.ReadString("S", "k", value), 0);
    const QByteArray written = Contents(ini.Path());

    const QString refusedValues[] = {"a\nb", "a\r", QString("a") + QChar(0)};
    for (const QString& bad : refusedValues) {
        EXPECT_FALSE(ini.WriteString("S", "k", bad));
        EXPECT_EQ(Contents(ini.Path()), written);
    }
    EXPECT_FALSE(ini.WriteString("  ", "k", "v"));  // no section to read it back from
    EXPECT_EQ(Contents(ini.Path()), written);
}

TEST_F(IniFileTest, DeleteSectionRemovesEverySectionOfTheName)
{
    const CIniFile ini(Write("del.ini",
                             "; top\r\n"
                             "[Keep]\r\n"
                             "a=1\r\n"
                             "[方案]\r\n"
                             "Count=3\r\n"
                             "; note\r\n"
                             "\r\n"
                             "[Other]\r\n"
                             "b=2\r\n"
                             "[ 方案 ]\r\n"
                             "Count=1\r\n"));
    ASSERT_TRUE(ini.DeleteSection("方案"));
    EXPECT_EQ(Contents(ini.Path()), QByteArray("; top\r\n[Keep]\r\na=1\r\n[Other]\r\nb=2\r\n"));
    ASSERT_TRUE(ini.DeleteSection("missing"));
    ASSERT_TRUE(ini.DeleteSection("other"));
    EXPECT_EQ(Contents(ini.Path()), QByteArray("; top\r\n[Keep]\r\na=1\r\n"));

    for (const QString& bad : {QString(""), QString(" "), QString("Keep\n"), QString("Keep") + QChar(0)}) {
        EXPECT_FALSE(ini.DeleteSection(bad));
        EXPECT_EQ(Contents(ini.Path()), QByteArray("; top\r\n[Keep]\r\na=1\r\n"));
    }
    EXPECT_TRUE(CIniFile(PathOf("none.ini")).DeleteSection("A"));
    EXPECT_FALSE(QFile::exists(PathOf("none.ini")));
}

// Two processes write 1,000 keys each into one file at the same time; every key survives.
TEST_F(IniFileTest, ConcurrentWritersLoseNothing)
{
    constexpr int kKeys = 1000;
    const QString path = PathOf("shared.ini");
    pid_t children[2];
    for (int writer = 0; writer < 2; ++writer) {
        children[writer] = fork();
        ASSERT_GE(children[writer], 0);
        if (children[writer] == 0) {
            const CIniFile ini(path);
            int failures = 0;
            for (int i = 0; i < kKeys; ++i)
                failures += !ini.WriteInt(QString("W%1").arg(i % 3), QString("k%1_%2").arg(writer).arg(i), i);
            _exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write reported failure";
    }
    const CIniFile ini(path);
    int found = 0;
    for (int writer = 0; writer < 2; ++writer) {
        for (int i = 0; i < kKeys; ++i) {
            QString value;
            ini.ReadString(QString("W%1").arg(i % 3), QString("k%1_%2").arg(writer).arg(i), value);
            found += value == QString::number(i);
        }
    }
    EXPECT_EQ(found, 2 * kKeys);
    QStringList names;
    ini.GetSectionNames(names);
    EXPECT_EQ(names.size(), 3);
    EXPECT_EQ(Contents(path).count('\n'), 3 + 2 * kKeys);
}

}  // namespace
