// Channels built from the print-settings ini: every key and default.
#include "printing/jobs/PrintParamsFactory.h"

#include "printing/jobs/ParamCOM.h"
#include "printing/jobs/ParamImage.h"
#include "printing/jobs/ParamNetwork.h"
#include "printing/jobs/ParamPrinter.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace print_params_factory_test {

using namespace morvak;

namespace {

// Every field of a channel as one line.
QString Describe(const PrintParams& channel)
{
    // The four base fields always come first; each dynamic_cast below appends the fields of one
    // subclass in a fixed order, so the expected strings in the tables must list their suffixes in
    // exactly this order, and a channel matching no subclass prints only these four.
    QString text = QStringLiteral("type=%1 init=%2 dpi=%3 target=%4")
                       .arg(channel.type)
                       .arg(channel.initParams)
                       .arg(channel.dpi)
                       .arg(channel.target);
    if (const auto* com = dynamic_cast<const ParamCOM*>(&channel))
        text += QStringLiteral(" rate=%1 byteSize=%2 parity=%3 stopBits=%4")
                    .arg(com->rate)
                    .arg(com->byteSize)
                    .arg(com->parity)
                    .arg(com->stopBits);
    if (const auto* network = dynamic_cast<const ParamNetwork*>(&channel)) text += QStringLiteral(" port=%1").arg(network->port);
    if (const auto* printer = dynamic_cast<const ParamPrinter*>(&channel))
        text += QStringLiteral(" langSet=%1 autoAdaptive=%2 singleColor=%3")
                    .arg(printer->langSet)
                    .arg(printer->autoAdaptive)
                    .arg(printer->singleColor);
    // The image rows of the table expect these file fields followed by saveType, so an image
    // channel passes this cast as well as the next one.
    if (const auto* file = dynamic_cast<const FileChannelParams*>(&channel))
        text += QStringLiteral(" singleColor=%1 backColor=%2 border=%3").arg(file->singleColor).arg(file->backColor).arg(file->border);
    if (const auto* image = dynamic_cast<const ParamImage*>(&channel)) text += QStringLiteral(" saveType=%1").arg(image->saveType);
    return text;
}

}  // namespace

// Every row goes through the same fixture ini, so a change to that file shows up as a changed
// description here.
TEST(PrintParamsFactory, ReadsEveryKeyWithItsDefault)
{
    const CIniFile ini(QString::fromStdString(qdktest::FixturePath("printing/targets.ini")));
    // Type numbers follow the kind: LPT 0, COM 1, NETWORK 2, USB 3, LOCAL 4. FILE rows split on
    // the stored save type: sections yielding saveType 1 to 3 give type 9 image channels, and the
    // rest give a type 7 file channel. A FILE section that does not exist still yields a channel
    // filled with defaults.
    const struct {
        const char* kind;
        const char* section;
        const char* channel;
    } cases[] = {
        {"LPT", "LPT2", "type=0 init=1 dpi=0 target=LPT2"},
        {"LPT", "LPT3", "type=0 init=1 dpi=0 target=LPT3"},  // fixed ports need no section
        {"COM", "COM1", "type=1 init=1 dpi=0 target=COM1 rate=19200 byteSize=7 parity=3 stopBits=2"},
        {"COM", "COM4", "type=1 init=1 dpi=0 target=COM4 rate=9600 byteSize=8 parity=0 stopBits=0"},
        {"NETWORK", "NETWORK20240305080910", "type=2 init=1 dpi=0 target=192.168.1.50 port=9100"},
        {"USB", "USB20240305080910", "type=3 init=1 dpi=0 target=/dev/usb/lp0"},
        {"LOCAL", "办公室打印机", "type=4 init=0 dpi=300 target=办公室打印机 langSet=1 autoAdaptive=1 singleColor=1"},
        {"LOCAL", "Printer Not Converting",
         "type=4 init=1 dpi=0 target=Printer Not Converting langSet=0 autoAdaptive=0 singleColor=0"},
        {"LOCAL", "Printer Without Settings",
         "type=4 init=1 dpi=0 target=Printer Without Settings langSet=0 autoAdaptive=0 singleColor=0"},
        {"FILE", "FILE", "type=7 init=0 dpi=0 target=/srv/labels singleColor=1 backColor=1 border=1"},
        {"FILE", "FILE-4", "type=7 init=0 dpi=0 target= singleColor=0 backColor=0 border=0"},
        {"FILE", "FILE-PNG", "type=9 init=0 dpi=0 target=/srv/png singleColor=0 backColor=0 border=0 saveType=1"},
        {"FILE", "FILE-JPG", "type=9 init=0 dpi=0 target= singleColor=0 backColor=0 border=0 saveType=2"},
        {"FILE", "FILE-BMP", "type=9 init=0 dpi=0 target= singleColor=0 backColor=1 border=0 saveType=3"},
        {"FILE", "NO-SUCH-SECTION", "type=7 init=0 dpi=0 target= singleColor=0 backColor=0 border=0"},
    };
    for (const auto& c : cases) {
        // The table runs in one test, so each failure is labelled with its kind and section.
        SCOPED_TRACE(std::string(c.kind) + " " + c.section);
        std::unique_ptr<PrintParams> channel;
        // An ASSERT here returns from the whole test function, so one refused row skips every row
        // after it.
        ASSERT_EQ(CreatePrintParams(ini, c.kind, c.section, channel), ChannelSetup::Created);
        ASSERT_TRUE(channel);
        EXPECT_EQ(Describe(*channel), QString(c.channel));
        // These three fields are left out of Describe and hold the same values for every kind,
        // whatever the ini holds.
        EXPECT_EQ(channel->copiesMultiplier, 1);
        EXPECT_EQ(channel->printDefaultValue, 0);
        EXPECT_EQ(channel->uniqueKey, 0);
    }
}

TEST(PrintParamsFactory, RefusesUnknownKindsAndBadPorts)
{
    const CIniFile ini(QString::fromStdString(qdktest::FixturePath("printing/targets.ini")));
    // Kinds are compared with their case intact, and an empty kind is refused. NARVO and SERVICE
    // have readers in the settings but still get no channel here. A network port that is too large
    // or missing is refused as bad settings rather than truncated or defaulted.
    const struct {
        const char* kind;
        const char* section;
        ChannelSetup setup;
    } cases[] = {
        {"lpt", "LPT2", ChannelSetup::UnknownKind},  // kinds are upper case
        {"NARVO", "NARVO20240305080910", ChannelSetup::UnknownKind},
        {"SERVICE", "SERVICE20240305080910", ChannelSetup::UnknownKind},
        {"", "COM1", ChannelSetup::UnknownKind},
        {"NETWORK", "NETWORK-HIGH", ChannelSetup::BadSettings},  // not cut to its low 16 bits
        {"NETWORK", "NETWORK-NO-PORT", ChannelSetup::BadSettings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.section);
        // The pointer starts null, so the check below shows that a refused call assigns nothing to
        // it.
        auto channel = std::unique_ptr<PrintParams>(nullptr);
        EXPECT_EQ(CreatePrintParams(ini, c.kind, c.section, channel), c.setup);
        EXPECT_FALSE(channel);
    }
}

}  // namespace print_params_factory_test
