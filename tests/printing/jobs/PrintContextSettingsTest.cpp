// The print settings a job's channel context hands its print context: the RFID lock password from
// the ini reaches the PPLE lock command; a missing or malformed setting leaves the built-in default.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include "foundation/AppFolders.h"
#include "printing/engine/VRLContext.h"
#include "printing/jobs/JobPrintContext.h"
#include "printing/jobs/PrintTargetSettings.h"
#include "printing/jobs/VrlChannelContext.h"
#include "tests/printing/engine/EngineTestSupport.h"

namespace print_context_settings_test {

using namespace morvak;

namespace {

// A PPLE label whose tag is written and locked.
std::vector<uint8_t> LockedTagLabel()
{
    PaperRecord paper = enginetest::Paper254(4000, 2400);
    paper.language = "PPLE";
    return enginetest::LabelBytes(
        paper, {}, R"({"mimeType": 1, "text": "3000ABCD", "type": 1, "hex": 1, "areaType": 0, "readonly": 1})");
}

// Encodes one job and returns the printer stream as text. A non-zero result fails the test and
// shows the context's message, but the output is still returned, so the caller's search can print
// whatever was produced.
std::string Encoded(VRLContext& context)
{
    std::vector<uint8_t> out;
    EXPECT_EQ(context.EncodeJob(false, 1, "", out), 0) << context.Message().toStdString();
    return std::string(out.begin(), out.end());
}

// Only a value of exactly eight hex digits under [DEFAULT] replaces the default, and it is kept as
// written ("0badF00d" stays mixed case). Five digits, a non-hex "G", nine digits, a missing key, a
// missing file, or the key under [FILE] all leave C4D29A06.
TEST(PrintContextSettings, RfidLockPasswordFromTheIniReachesTheLockCommand)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<uint8_t> label = LockedTagLabel();
    const struct {
        const char* ini;  // nullptr: no file
        const char* password;
    } rows[] = {
        {nullptr, "C4D29A06"},
        {"[DEFAULT]\r\nPrintPort=LPT1\r\n", "C4D29A06"},
        {"[DEFAULT]\r\nRfidLockPassword=0badF00d\r\n", "0badF00d"},
        {"[DEFAULT]\r\nRfidLockPassword=12345\r\n", "C4D29A06"},
        {"[DEFAULT]\r\nRfidLockPassword=1234567G\r\n", "C4D29A06"},
        {"[DEFAULT]\r\nRfidLockPassword=0BADF00D1\r\n", "C4D29A06"},
        {"[FILE]\r\nRfidLockPassword=0BADF00D\r\n", "C4D29A06"},
    };
    // n gives every row its own file name, so an earlier row's ini is never read again. The
    // no-file row still gets a path, print-0.ini, which is never created.
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ini ? row.ini : "no file");
        const QString path = dir.filePath(QString("print-%1.ini").arg(n++));
        if (row.ini) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.ini);
        }
        VRLContext context;
        ASSERT_EQ(context.LoadLabelBytes(label.data(), label.size(), 0, 1), 0);
        // The channel context is not used by name after this line. It is kept alive while the job
        // is encoded so that the settings read from path are in place for the encoding.
        const VrlChannelContext channelContext(context, {}, PrintTargetSettings(path));
        const std::string stream = Encoded(context);
        // The tag write command must be followed directly by the lock command carrying the row's
        // password, each line ending in CRLF.
        EXPECT_NE(stream.find("RF1,0,2,4,1,\"3000ABCD\"\r\nRZ3,2,\"" + std::string(row.password) + "\"\r\n"),
                  std::string::npos)
            << stream;
    }
}

// The print window's job context reads the program's ini.
TEST(PrintContextSettings, AJobsOwnContextTakesTheProgramsSetting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both whether QDK_HOME was set and its value are kept, so the end can unset it rather than
    // leave an empty value behind.
    const bool hadHome = qEnvironmentVariableIsSet("QDK_HOME");
    const QByteArray savedHome = qgetenv("QDK_HOME");
    qputenv("QDK_HOME", dir.path().toUtf8());
    // Read after QDK_HOME is changed, so the path points into the temporary folder. mkpath creates
    // the folders between it and the file.
    const QString ini = GetAppIniPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[DEFAULT]\r\nRfidLockPassword=0BADF00D\r\n");
    file.close();

    // No settings path is given here; the job context locates the program's ini itself through
    // QDK_HOME.
    JobPrintContext job;
    const std::vector<uint8_t> label = LockedTagLabel();
    ASSERT_EQ(job.Vrl().LoadLabelBytes(label.data(), label.size(), 0, 1), 0);
    EXPECT_NE(Encoded(job.Vrl()).find("RZ3,2,\"0BADF00D\"\r\n"), std::string::npos);

    if (hadHome)
        qputenv("QDK_HOME", savedHome);
    else
        qunsetenv("QDK_HOME");
}

}  // namespace

}  // namespace print_context_settings_test
