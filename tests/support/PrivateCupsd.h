#pragma once
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <sys/stat.h>

#include <string>

namespace qdktest {

// The PPD of cups-filters' generic PDF printer with a 60 × 40 mm page among its sizes; empty
// without cups-filters.
inline QByteArray PdfPrinterPpd60x40()
{
    QFile file(QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray ppd = file.readAll();
    const auto addBefore = [&](const QByteArray& before, const QByteArray& line) {
        const qsizetype at = ppd.indexOf(before);
        if (at >= 0) ppd.insert(at, line + '\n');
    };
    addBefore("*JCLCloseUI: *PageSize", "*PageSize w170h113/60 x 40 mm: \"@PJL SET PAPER=CUSTOM<0A>\"");
    addBefore("*JCLCloseUI: *PageRegion", "*PageRegion w170h113/60 x 40 mm: \"@PJL SET PAPER=CUSTOM<0A>\"");
    addBefore("*DefaultImageableArea:", "*ImageableArea w170h113/60 x 40 mm: \"0 0 170 113\"");
    addBefore("*DefaultPaperDimension:", "*PaperDimension w170h113/60 x 40 mm: \"170 113\"");
    return ppd;
}

// A cupsd of the test's own (configuration, spool and socket in a temporary folder) with one raw
// queue "QDKRaw" that sends to a loopback listener; queueLines are added to the queue's definition
// (e.g. "Option media iso_a6_105x148mm", "Accepting No"). Start points this process's libcups at
// it, on every thread.
class PrivateCupsd {
public:
    // The queue becomes a driver queue of that name printing through the PPD's driver (before Start).
    void UseDriver(const QString& queue, const QByteArray& ppd)
    {
        queue_ = queue;
        ppd_ = ppd;
    }
    bool Start(int port, const QString& queueLines = {})
    {
        if (!QFile::exists(QStringLiteral("/usr/sbin/cupsd"))) return Fail("no /usr/sbin/cupsd");
        if (!dir_.isValid()) return Fail("no temporary folder");
        const QString d = dir_.path();
        ::chmod(QFile::encodeName(d).constData(), 0755);  // the backend runs as another user
        for (const char* sub : {"spool", "cache", "state", "tmp", "log", "ppd"}) QDir(d).mkpath(QString::fromUtf8(sub));
        if (!ppd_.isEmpty()) Write(("ppd/" + queue_ + ".ppd").toUtf8().constData(), ppd_);
        socket_ = d + "/cups.sock";
        Write("cupsd.conf", "Listen " + socket_ + "\nLogLevel warn\nBrowsing Off\nWebInterface No\n"
                            "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  JobPrivateValues none\n  <Limit All>\n    Order deny,allow\n"
                            "  </Limit>\n</Policy>\n");
        Write("cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nCacheDir " + d +
                                     "/cache\nStateDir " + d + "/state\nTempDir " + d + "/tmp\nAccessLog " + d +
                                     "/log/access_log\nErrorLog " + d + "/log/error_log\nPageLog " + d +
                                     "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n");
        Write("printers.conf", "<Printer " + queue_ +
                                   ">\nInfo raw\nDeviceURI socket://127.0.0.1:" + QString::number(port) +
                                   "\nState Idle\nType 4\nAccepting Yes\nShared No\n" + queueLines + "\n</Printer>\n");
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("/usr/sbin/cupsd"),
                       {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        if (!process_.waitForStarted(5000)) return Fail("cupsd did not start");
        for (int i = 0; i < 100 && !QFile::exists(socket_); ++i) {
            if (process_.waitForFinished(100)) return Fail("cupsd ended: " + process_.readAll().toStdString());
        }
        if (!QFile::exists(socket_)) return Fail("cupsd made no socket");
        cupsSetServer(QFile::encodeName(socket_).constData());
        savedServer_ = qgetenv("CUPS_SERVER");
        serverSet_ = qputenv("CUPS_SERVER", QFile::encodeName(socket_));
        return true;
    }
    ~PrivateCupsd()
    {
        cupsSetServer(nullptr);
        if (serverSet_ && savedServer_.isEmpty()) qunsetenv("CUPS_SERVER");
        if (serverSet_ && !savedServer_.isEmpty()) qputenv("CUPS_SERVER", savedServer_);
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
    void Write(const char* name, const QString& text) { Write(name, text.toUtf8()); }
    void Write(const char* name, const QByteArray& bytes)
    {
        QFile file(dir_.filePath(QString::fromUtf8(name)));
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }

    QString queue_ = QStringLiteral("QDKRaw");
    QByteArray ppd_;
    QByteArray savedServer_;
    bool serverSet_ = false;
    QTemporaryDir dir_;
    QString socket_;
    QProcess process_;
    std::string why_;
};

}  // namespace qdktest
