// The print settings a job's channel context hands its print context: the RFID lock password from
// the ini reaches the PPLE lock command; a missing or malformed setting leaves the built-in default.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "printing/engine/VRLContext.h"
#include "printing/jobs/PrintTargetSettings.h"
#include "printing/jobs/VrlChannelContext.h"
#include "tests/printing/engine/EngineTestSupport.h"

using namespace morvak;

namespace {

TEST(PrintContextSettings, RfidLockPasswordFromTheIniReachesTheLockCommand)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PaperRecord paper = enginetest::Paper254(4000, 2400);
    paper.language = "PPLE";
    const std::vector<uint8_t> label = enginetest::LabelBytes(
        paper, {}, R"({"mimeType": 1, "text": "3000ABCD", "type": 1, "hex": 1, "areaType": 0, "readonly": 1})");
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
        const VrlChannelContext channelContext(context, {}, PrintTargetSettings(path));
        std::vector<uint8_t> out;
        ASSERT_EQ(context.EncodeJob(false, 1, "", out), 0) << context.Message().toStdString();
        const std::string stream(out.begin(), out.end());
        EXPECT_NE(stream.find("RF1,0,2,4,1,\"3000ABCD\"\r\nRZ3,2,\"" + std::string(row.password) + "\"\r\n"),
                  std::string::npos)
            << stream;
    }
}

}  // namespace
