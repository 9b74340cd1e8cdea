/*
 * Runs print jobs through a private cupsd whose queue list the test expects to hold only QDKRaw,
 * which points at a loopback printer. It checks the bytes that reach the socket, the job title
 * CUPS records and the queue list. Suite setup starts the printer before cupsd, because cupsd is
 * given the printer's port. Each test is skipped when cupsd did not start. Tests call Serve before
 * printing and Join before comparing the received bytes.
 */
#include <cups/cups.h>

#include <memory>

#include "printing/engine/DeviceLists.h"
#include "printing/engine/SpoolOutput.h"
#include "tests/printing/engine/PortTestSupport.h"
#include "tests/support/PrivateCupsd.h"
#include "tests/support/TestSupport.h"

namespace spool_output_test {

using namespace morvak;
using enginetest::Q;
using qdktest::PrivateCupsd;

namespace {

// Everything the peer sends until it closes (10 s at most).
std::string ReadToEnd(int socket)
{
    std::string got;
    char buffer[65536];
    for (;;) {
        pollfd entry{socket, POLLIN, 0};
        // Ten seconds of silence ends the read just as a close does, so a peer that never closes
        // cannot hang the test; whatever arrived so far is returned.
        if (::poll(&entry, 1, 10000) <= 0) return got;
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        // Zero is the peer's orderly close and a negative value is an error; both end the read
        // with the bytes gathered so far.
        if (n <= 0) return got;
        got.append(buffer, static_cast<size_t>(n));
    }
}

class SpoolOutput : public porttest::PortOutput {
protected:
    static void SetUpTestSuite()
    {
        printer_ = std::make_unique<porttest::LoopbackPrinter>();
        cupsd_ = std::make_unique<PrivateCupsd>();
        // If cupsd fails to start, started_ stays false, and SetUp then skips every test with
        // cupsd's reason instead of failing the suite.
        started_ = cupsd_->Start(printer_->Port());
    }
    static void TearDownTestSuite()
    {
        // cupsd is stopped before the printer it was pointed at, the reverse of setup.
        cupsd_.reset();
        printer_.reset();
    }
    void SetUp() override
    {
        if (!started_) QDK_SKIP_MISSING_TOOL() << "no private cupsd: " << cupsd_->Why();
        porttest::PortOutput::SetUp();
    }

    static std::unique_ptr<porttest::LoopbackPrinter> printer_;
    static std::unique_ptr<PrivateCupsd> cupsd_;
    static bool started_;
};

std::unique_ptr<porttest::LoopbackPrinter> SpoolOutput::printer_;
std::unique_ptr<PrivateCupsd> SpoolOutput::cupsd_;
bool SpoolOutput::started_ = false;

}  // namespace

TEST_F(SpoolOutput, RawJobReachesTheQueuesDeviceUnchanged)
{
    std::string received;
    // Join below waits for this handler, so received is only compared once the peer has closed or
    // gone quiet.
    printer_->Serve([&](int s) { received = ReadToEnd(s); });
    const std::string records = "{\"n\":\"R\"}";
    EXPECT_EQ(PrintToPrinterRaw(context, false, records, 2, Q("QDKRaw")), 0) << context.Message().toStdString();
    EXPECT_EQ(context.Message(), Q("打印成功！"));
    printer_->Join();
    // The device must get exactly what Encoded yields for the same arguments, so the queue passes
    // the job through unfiltered.
    const std::vector<uint8_t> expected = Encoded(false, records, 2);
    EXPECT_EQ(received, std::string(expected.begin(), expected.end()));

    cups_job_t* jobs = nullptr;
    // Lists jobs of every state on QDKRaw; the last entry is taken to be this test's job.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "QDKRaw", 0, CUPS_WHICHJOBS_ALL);
    ASSERT_GE(count, 1);
    EXPECT_STREQ(jobs[count - 1].title, "QDK Printing");
    cupsFreeJobs(count, jobs);
}

TEST_F(SpoolOutput, MissingQueueAndTheQueueList)
{
    EXPECT_EQ(PrintToPrinterRaw(context, true, "{}", 1, Q("NoSuchQueue")), kSpoolNoPrinter);
    EXPECT_TRUE(context.Message().startsWith(Q("打印失败：找不到打印机[NoSuchQueue]！"))) << context.Message().toStdString();

    // Starting with a stale entry shows that EnumLocalPrinters replaces the list's contents rather
    // than appending to them.
    DeviceList list{{Q("stale"), Q("")}};
    EXPECT_TRUE(EnumLocalPrinters(list));
    // The queue's device URI is the loopback printer's socket address.
    const DeviceList expected{{Q("QDKRaw"), "socket://127.0.0.1:" + QString::number(printer_->Port())}};
    EXPECT_EQ(list, expected);
}

}  // namespace spool_output_test
