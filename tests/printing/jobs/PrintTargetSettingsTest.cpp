// The print-target settings on real ini files: defaults, the current target's kind, write order,
// Chinese names read back by Python's configparser.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "printing/jobs/PrintTargetSettings.h"
#include "tests/support/TestSupport.h"

namespace print_target_settings_test {

using namespace morvak;

namespace {

// A file that cannot be opened reads as empty bytes, so a missing file compares equal to an empty
// one.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT in a void helper returns only from the helper, so the calling test carries on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every key of every section kind, as "Key=value" texts in table order.
QString Dump(const PrintTargetSettings& s, const QString& section)
{
    // Every reader is run on the same section, whatever kind it really is, which shows how each
    // kind reads the shared keys. The 1 and 203 passed in are the defaults used for chipClass and
    // dpiValue when the key is absent.
    const PrintDefaults d = s.ReadDefaults();
    const LptTarget lpt = s.ReadLpt(section);
    const ComTarget com = s.ReadCom(section);
    const UsbTarget usb = s.ReadUsb(section);
    const NetworkTarget net = s.ReadNetwork(section);
    const NarvoTarget narvo = s.ReadNarvo(section, 1);
    const LocalTarget local = s.ReadLocal(section, 203);
    const FileTarget file = s.ReadFile(section);
    const ServiceTarget service = s.ReadService(section);
    return QStringList{
        QString("DEFAULT PrintPort=%1 PrintPortType=%2 PrintInterval=%3 AutoClose=%4 PrintDefaultValue=%5 "
                "UniqueKey=%6 PrintType=%7 PrintedClose=%8")
            .arg(d.printPort, d.printPortType)
            .arg(d.printInterval)
            .arg(d.autoClose)
            .arg(d.printDefaultValue)
            .arg(d.uniqueKey)
            .arg(d.printType)
            .arg(d.printedClose),
        QString("Type=%1").arg(s.TargetType(section)),
        QString("LPT TimeInterval=%1 Note=%2").arg(lpt.timeInterval).arg(lpt.note),
        QString("COM Rate=%1 ByteSize=%2 Parity=%3 StopBits=%4 Note=%5")
            .arg(com.rate)
            .arg(com.byteSize)
            .arg(com.parity)
            .arg(com.stopBits)
            .arg(com.note),
        QString("USB Name=%1 Path=%2 Note=%3").arg(usb.name, usb.path, usb.note),
        QString("NETWORK Desc=%1 Name=%2 Address=%3 Port=%4 Note=%5")
            .arg(net.desc, net.name, net.address)
            .arg(net.port)
            .arg(net.note),
        QString("NARVO Printer=%1 Paper=%2 ChipClass=%3 UpChannel=%4 Note=%5")
            .arg(narvo.printer, narvo.paper)
            .arg(narvo.chipClass)
            .arg(narvo.upChannel)
            .arg(narvo.note),
        QString("LOCAL LangSet=%1 AutoAdaptive=%2 SingleColor=%3 InitParams=%4 DpiConvert=%5 DpiValue=%6")
            .arg(local.langSet)
            .arg(local.autoAdaptive)
            .arg(local.singleColor)
            .arg(local.initParams)
            .arg(local.dpiConvert)
            .arg(local.dpiValue),
        QString("FILE Path=%1 SaveType=%2 SingleColor=%3 BackColor=%4 Border=%5")
            .arg(file.path)
            .arg(file.saveType)
            .arg(file.singleColor)
            .arg(file.backColor)
            .arg(file.border),
        QString("SERVICE ID=%1 Name=%2 Printer=%3").arg(service.id, service.name, service.printer),
    }.join('\n');
}

// Each test gets its own temporary directory, removed when the test ends.
class PrintTargetSettingsTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(PrintTargetSettingsTest, EveryKeyReadsItsDefaultFromAnEmptyFile)
{
    // Notable non-zero defaults: PrintInterval 1, TimeInterval 90, Rate 9600, ByteSize 8,
    // InitParams 1, plus the 1 and 203 passed in by Dump.
    const QString defaults = "DEFAULT PrintPort= PrintPortType= PrintInterval=1 AutoClose=0 PrintDefaultValue=0 "
                             "UniqueKey=0 PrintType=0 PrintedClose=0\n"
                             "Type=\n"
                             "LPT TimeInterval=90 Note=\n"
                             "COM Rate=9600 ByteSize=8 Parity=0 StopBits=0 Note=\n"
                             "USB Name= Path= Note=\n"
                             "NETWORK Desc= Name= Address= Port=0 Note=\n"
                             "NARVO Printer= Paper= ChipClass=1 UpChannel=1 Note=\n"
                             "LOCAL LangSet=0 AutoAdaptive=0 SingleColor=0 InitParams=1 DpiConvert=0 DpiValue=203\n"
                             "FILE Path= SaveType=0 SingleColor=0 BackColor=0 Border=0\n"
                             "SERVICE ID= Name= Printer=";
    WriteBytes(Path("empty.ini"), "");
    // CRLF line ends and a section holding none of the known keys must still read as all defaults.
    WriteBytes(Path("other.ini"), "[DEFAULT]\r\nAutoSave=1\r\n[T]\r\nX=1\r\n");
    for (const char* file : {"missing.ini", "empty.ini", "other.ini"}) {
        SCOPED_TRACE(file);
        const PrintTargetSettings settings(Path(file));
        EXPECT_EQ(Dump(settings, "T"), defaults);
        // The second argument is the value read when the key is absent, so passing 0 here reads 0.
        EXPECT_EQ(settings.ReadNarvo("T", 0).chipClass, 0);  // the print wizard's default
        EXPECT_EQ(settings.ReadLocal("T", 0).dpiValue, 0);   // a converting channel's default
        EXPECT_EQ(settings.CurrentKind(), "");
    }
    EXPECT_FALSE(QFile::exists(Path("missing.ini")));  // reading creates nothing
}

TEST_F(PrintTargetSettingsTest, EveryKeyIsReadUnderItsName)
{
    // One section holds every key, so the readers that share Note, Name, Path or Printer all read
    // the same value.
    WriteBytes(Path("all.ini"), "[DEFAULT]\n"
                                "PrintPort=T\nPrintPortType=USB\nPrintInterval=10\nAutoClose=1\nPrintDefaultValue=1\n"
                                "UniqueKey=1\nPrintType=2\nPrintedClose=1\n"
                                "[T]\n"
                                "Type=USB\nTimeInterval=30\nNote=一楼\nRate=19200\nByteSize=7\nParity=2\nStopBits=1\n"
                                "Name=n\nPath=/dev/usb/lp0\nDesc=TCP/IP\nAddress=10.0.0.9\nPort=9100\n"
                                "Printer=标签机\nPaper=A4\nChipClass=2\nUpChannel=0\n"
                                "LangSet=1\nAutoAdaptive=1\nSingleColor=1\nInitParams=0\nDpiConvert=1\nDpiValue=300\n"
                                "SaveType=3\nBackColor=1\nBorder=1\nID=svc-1\n");
    const PrintTargetSettings settings(Path("all.ini"));
    // The FILE path reads /dev/usb/lp0 because it shares the Path key with USB.
    EXPECT_EQ(Dump(settings, "t"),  // sections match without regard to case
              "DEFAULT PrintPort=T PrintPortType=USB PrintInterval=10 AutoClose=1 PrintDefaultValue=1 "
              "UniqueKey=1 PrintType=2 PrintedClose=1\n"
              "Type=USB\n"
              "LPT TimeInterval=30 Note=一楼\n"
              "COM Rate=19200 ByteSize=7 Parity=2 StopBits=1 Note=一楼\n"
              "USB Name=n Path=/dev/usb/lp0 Note=一楼\n"
              "NETWORK Desc=TCP/IP Name=n Address=10.0.0.9 Port=9100 Note=一楼\n"
              "NARVO Printer=标签机 Paper=A4 ChipClass=2 UpChannel=0 Note=一楼\n"
              "LOCAL LangSet=1 AutoAdaptive=1 SingleColor=1 InitParams=0 DpiConvert=1 DpiValue=300\n"
              "FILE Path=/dev/usb/lp0 SaveType=3 SingleColor=1 BackColor=1 Border=1\n"
              "SERVICE ID=svc-1 Name=n Printer=标签机");

    // A stored interval outside 0..10 is ignored.
    for (const auto& [stored, read] : {std::pair{"0", 0}, {"11", 1}, {"-1", 1}, {"x", 0}}) {
        // Each pass writes through a separate object, and the earlier one sees the write, so
        // ReadDefaults does not keep a copy from construction. "11" and "-1" fall back to 1. "x"
        // reads as 0, which is in range and kept.
        PrintTargetSettings(Path("all.ini")).Ini().WriteString("DEFAULT", "PrintInterval", stored);
        EXPECT_EQ(settings.ReadDefaults().printInterval, read) << stored;
    }
}

TEST_F(PrintTargetSettingsTest, CurrentKindFallsBackToTheTargetsType)
{
    struct Case {
        const char* ini;
        const char* kind;
    };
    // A non-empty PrintPortType wins. Otherwise the kind is the Type of the section named by
    // PrintPort, matched without regard to case. With that section missing, or PrintPort empty,
    // the kind is empty, even if a section with an empty name exists.
    const Case cases[] = {
        {"[DEFAULT]\nPrintPort=NETWORK1\nPrintPortType=FILE\n[NETWORK1]\nType=NETWORK\n", "FILE"},
        {"[DEFAULT]\nPrintPort=NETWORK1\n[NETWORK1]\nType=NETWORK\n", "NETWORK"},
        {"[DEFAULT]\nPrintPort=NETWORK1\nPrintPortType=\n[network1]\nType=NETWORK\n", "NETWORK"},
        {"[DEFAULT]\nPrintPort=NETWORK1\n", ""},
        {"[DEFAULT]\nPrintPortType=\n[]\nType=LPT\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        WriteBytes(Path("kind.ini"), c.ini);
        EXPECT_EQ(PrintTargetSettings(Path("kind.ini")).CurrentKind(), c.kind);
    }
}

TEST_F(PrintTargetSettingsTest, WritersKeepTheirKeyOrder)
{
    // On a missing file, SetDefaultPort writes the target section first and DEFAULT after it.
    const PrintTargetSettings settings(Path("order.ini"));
    ASSERT_TRUE(settings.SetDefaultPort("LPT2", "LPT"));
    EXPECT_EQ(Contents(Path("order.ini")), "[LPT2]\nType=LPT\n[DEFAULT]\nPrintPort=LPT2\nPrintPortType=LPT\n");

    // A printer's options stay beside its Type; DEFAULT keeps its other keys.
    WriteBytes(Path("order.ini"), "[DEFAULT]\r\nAutoSave=1\r\nPrintPort=LPT2\r\n\r\n"
                                  "[Zebra]\r\nLangSet=1\r\nDpiValue=300\r\n");
    ASSERT_TRUE(settings.SetDefaultPort("Zebra", "LOCAL"));
    EXPECT_EQ(Contents(Path("order.ini")), "[DEFAULT]\r\nAutoSave=1\r\nPrintPort=Zebra\r\nPrintPortType=LOCAL\r\n\r\n"
                                           "[Zebra]\r\nLangSet=1\r\nDpiValue=300\r\nType=LOCAL\r\n");

    // WriteFile uses the same key order as the dialog's file page. Between them, the two option
    // writers put six keys in DEFAULT, writing fields left unset as 0.
    const PrintTargetSettings fresh(Path("file.ini"));
    FileTarget file;
    file.path = "/srv/out";
    file.saveType = 2;
    file.border = 1;
    ASSERT_TRUE(fresh.WriteFile(file));
    PrintDefaults options;
    options.printInterval = 3;
    options.uniqueKey = 1;
    options.printType = 1;
    ASSERT_TRUE(fresh.WriteJobOptions(options));
    ASSERT_TRUE(fresh.WriteWizardOptions(options));
    EXPECT_EQ(Contents(Path("file.ini")),
              "[FILE]\nSaveType=2\nSingleColor=0\nBackColor=0\nBorder=1\nType=FILE\nPath=/srv/out\n"
              "[DEFAULT]\nPrintInterval=3\nAutoClose=0\nPrintDefaultValue=0\nUniqueKey=1\nPrintType=1\nPrintedClose=0\n");

    // A name that would break the file into lines writes nothing and says so.
    const QByteArray before = Contents(Path("file.ini"));
    // A newline in a name could start a new line or section in the file, so the call fails and the
    // file must stay byte-identical.
    EXPECT_FALSE(fresh.SetDefaultPort("LPT1\n[DEFAULT]", "LPT"));
    file.path = "/srv/a\nPrintPort=x";
    EXPECT_FALSE(fresh.WriteFile(file));
    EXPECT_EQ(Contents(Path("file.ini")), before);
}

TEST_F(PrintTargetSettingsTest, ChineseNamesAndNotesSurvive)
{
    // Without python3 the test is skipped rather than failed.
    if (!qdktest::HaveTool("python3")) QDK_SKIP_MISSING_TOOL() << "python3 is missing";
    const QString ini = Path("中文.ini");
    const PrintTargetSettings settings(ini);
    // The space and full-width brackets check that the name survives as a section name in both
    // readers.
    const QString printer = "办公室 彩色打印机（二楼）";
    ASSERT_TRUE(settings.SetDefaultPort(printer, "LOCAL"));
    // The "=" inside the value checks that only the first delimiter separates key from value.
    ASSERT_TRUE(settings.Ini().WriteString("LPT1", "Note", "仓库；发货区 = 东门"));
    FileTarget file;
    file.path = dir.filePath("输出 目录");
    ASSERT_TRUE(settings.WriteFile(file));

    EXPECT_EQ(settings.ReadDefaults().printPort, printer);
    EXPECT_EQ(settings.ReadLpt("LPT1").note, "仓库；发货区 = 东门");
    EXPECT_EQ(settings.ReadFile().path, file.path);

    // With interpolation off, values are read as they stand. optionxform = str keeps key case,
    // which configparser would otherwise fold to lower case.
    const char* script = "import configparser, sys\n"
                         "p = configparser.ConfigParser(interpolation=None)\n"
                         "p.optionxform = str\n"
                         "p.read(sys.argv[1], encoding='utf-8')\n"
                         "print(p['DEFAULT']['PrintPort'])\n"
                         "print(p['" "办公室 彩色打印机（二楼）" "']['Type'])\n"
                         "print(p['LPT1']['Note'])\n"
                         "print(p['FILE']['Path'])\n";
    // The ini path is passed as sys.argv[1] to the script.
    const qdktest::CommandResult result = qdktest::RunCommand("python3", {"-c", script, ini});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Each print adds its own newline, so the expected text ends with one.
    EXPECT_EQ(QString::fromStdString(result.out),
              printer + "\nLOCAL\n仓库；发货区 = 东门\n" + file.path + "\n");
}

}  // namespace

}  // namespace print_target_settings_test
