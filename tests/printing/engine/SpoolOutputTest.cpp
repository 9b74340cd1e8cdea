#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <sys/stat.h>

#include <memory>

#include "printing/engine/DeviceLists.h"
#include "printing/engine/SpoolOutput.h"
#include "tests/printing/engine/PortTestSupport.h"

using namespace morvak;
using enginetest::Q;

namespace {

// A cupsd of the test's own (configuration, spool and socket in a temporary folder) with one raw
// queue "QDKRaw" that sends to a loopback listener.
class PrivateCupsd {
public:
    bool Start(int port)
    {
        if (!QFile::exists(QStringLiteral("/usr/sbin/cupsd"))) return Fail("no /usr/sbin/cupsd");
        if (!dir_.isValid()) return Fail("no temporary folder");
        const QString d = dir_.path();
        ::chmod(QFile::encodeName(d).constData(), 0755);  // the backend runs as another user
        for (const char* sub : {"spool", "cache", "state", "tmp", "log"}) QDir(d).mkpath(QString::fromUtf8(sub));
        socket_ = d + "/cups.sock";
        Write("cupsd.conf", "Listen " + socket_ + "\nLogLevel warn\nBrowsing Off\nWebInterface No\n"
                            "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  JobPrivateValues none\n  <Limit All>\n    Order deny,allow\n"
                            "  </Limit>\n</Policy>\n");
        Write("cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nCacheDir " + d +
                                     "/cache\nStateDir " + d + "/state\nTempDir " + d + "/tmp\nAccessLog " + d +
                                     "/log/access_log\nErrorLog " + d + "/log/error_log\nPageLog " + d +
                                     "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n");
        Write("printers.conf", "<Printer QDKRaw>\nInfo raw\nDeviceURI socket://127.0.0.1:" + QString::number(port) +
                                   "\nState Idle\nType 4\nAccepting Yes\nShared No\n</Printer>\n");
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("/usr/sbin/cupsd"),
                       {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        if (!process_.waitForStarted(5000)) return Fail("cupsd did not start");
        for (int i = 0; i < 100 && !QFile::exists(socket_); ++i) {
            if (process_.waitForFinished(100)) return Fail("cupsd ended: " + process_.readAll().toStdString());
        }
        if (!QFile::exists(socket_)) return Fail("cupsd made no socket");
        cupsSetServer(QFile::encodeName(socket_).constData());
        return true;
    }
    ~PrivateCupsd()
    {
        cupsSetServer(nullptr);
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) process_.kill();
            process_.waitForFinished(2000);
        }
    }
    const std::string& Why() const { return why_; }

private:
    bool Fail(const std::string& why)
    {
        why_ = why;
        return false;
    }
    void Write(const char* name, const QString& text)
    {
        QFile file(dir_.filePath(QString::fromUtf8(name)));
        if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
    }

    QTemporaryDir dir_;
    QString socket_;
    QProcess process_;
    std::string why_;
};

// Everything the peer sends until it closes (10 s at most).
std::string ReadToEnd(int socket)
{
    std::string got;
    char buffer[65536];
    for (;;) {
        pollfd entry{socket, POLLIN, 0};
        if (::poll(&entry, 1, 10000) <= 0) return got;
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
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
        started_ = cupsd_->Start(printer_->Port());
    }
    static void TearDownTestSuite()
    {
        cupsd_.reset();
        printer_.reset();
    }
    void SetUp() override
    {
        if (!started_) GTEST_SKIP() << "no private cupsd: " << cupsd_->Why();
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
    printer_->Serve([&](int s) { received = ReadToEnd(s); });
    const std::string records = "{\"n\":\"R\"}";
    EXPECT_EQ(PrintToPrinterRaw(context, false, records, 2, Q("QDKRaw")), 0) << context.Message().toStdString();
    EXPECT_EQ(context.Message(), Q("打印成功！"));
    printer_->Join();
    const std::vector<uint8_t> expected = Encoded(false, records, 2);
    EXPECT_EQ(received, std::string(expected.begin(), expected.end()));

    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "QDKRaw", 0, CUPS_WHICHJOBS_ALL);
    ASSERT_GE(count, 1);
    EXPECT_STREQ(jobs[count - 1].title, "QDK Printing");
    cupsFreeJobs(count, jobs);
}

TEST_F(SpoolOutput, MissingQueueAndTheQueueList)
{
    EXPECT_EQ(PrintToPrinterRaw(context, true, "{}", 1, Q("NoSuchQueue")), kSpoolNoPrinter);
    EXPECT_TRUE(context.Message().startsWith(Q("打印失败：找不到打印机[NoSuchQueue]！"))) << context.Message().toStdString();

    DeviceList list{{Q("stale"), Q("")}};
    EXPECT_TRUE(EnumLocalPrinters(list));
    const DeviceList expected{{Q("QDKRaw"), "socket://127.0.0.1:" + QString::number(printer_->Port())}};
    EXPECT_EQ(list, expected);
}
