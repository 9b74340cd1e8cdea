#pragma once
// The preview-and-print window under test: a private data root, labels with bound codes, dialogs
// that answer from a script, a network printer on loopback that takes any number of jobs, and
// helpers to press buttons and wait for a job's end.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "model/file/Barcode2DRecord.h"
#include "model/file/BarcodeRecord.h"
#include "model/file/LabelFrame.h"
#include "model/file/TextRecord.h"
#include "printing/jobs/PrintRequest.h"
#include "printing/jobs/dialogs/CQDKPreviewPro.h"
#include "printing/jobs/dialogs/PreviewDialogs.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/printing/engine/PortTestSupport.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/TestSupport.h"
#include "ui/UIImageButton.h"

namespace previewtest {

inline QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// QDK_HOME points at a temporary folder while the root lives.
class ScratchRoot {
public:
    ScratchRoot() : saved_(qgetenv("QDK_HOME")) { qputenv("QDK_HOME", dir_.path().toUtf8()); }
    ~ScratchRoot() { qputenv("QDK_HOME", saved_); }
    QString Path(const QString& name = QString()) const { return name.isEmpty() ? dir_.path() : dir_.filePath(name); }
    QString Ini() const { return dir_.filePath("QDKPro.ini"); }
    QString LogPath(const QString& labelId) const { return dir_.filePath("Files/Logs/" + labelId + ".db"); }
    void WriteIni(const std::string& text) const
    {
        QFile file(Ini());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    QByteArray ReadIni() const
    {
        QFile file(Ini());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
    QByteArray saved_;
};

struct LabelOptions {
    std::string language = "ZPL";
    int32_t dpi = 203;
    int32_t width = 6000;  // 0.01 mm
    int32_t height = 4000;
    int32_t rows = 1;
    int32_t columns = 1;
    bool keyword = true;  // "code" is the keyword field
    std::vector<std::pair<std::string, std::string>> serialFields;  // field, factor id
    std::string copiesFormat;  // a template bound to "$打印份数$"
    std::string labelId = "A5C1D2E3-0041-4000-8000-00000000C0DE";
};

inline constexpr char kLabelId[] = "A5C1D2E3-0041-4000-8000-00000000C0DE";

// A Code 128 bound to "sku" across the top and a QR Code bound to "code" below it, plus a text per
// serial field and one carrying the copies format.
inline std::vector<uint8_t> CodesLabel(const LabelOptions& o = {})
{
    morvak::PaperRecord paper;
    paper.dpi = o.dpi;
    paper.width = o.width;
    paper.height = o.height;
    paper.rows = o.rows;
    paper.columns = o.columns;
    paper.backgroundColor = 0xFFFFFF;
    paper.labelId = o.labelId;
    paper.language = o.language;
    morvak::BarcodeRecord code128;
    code128.typeName = "Code 128";
    code128.dataSource = "sku";
    code128.rawContent = "S-00";
    code128.moduleWidth = 2;
    code128.barHeight = 80;
    code128.x = 500;
    code128.y = 300;
    morvak::Barcode2DRecord qr;
    qr.typeName = "QR Code";
    qr.dataSource = "code";
    qr.rawContent = "Q-00";
    qr.moduleWidth = 4;
    qr.moduleHeight = 4;
    qr.errorLevel = 1;
    qr.keyword = o.keyword ? 1 : 0;
    qr.x = 500;
    qr.y = 1800;
    std::vector<morvak::PackedRecord> records{morvak::PackRecord(code128), morvak::PackRecord(qr)};
    int32_t y = 1800;
    for (const auto& [field, factor] : o.serialFields) {
        morvak::TextRecord text = enginetest::TextAt(3000, y, "0", field);
        text.autoSerial = 1;
        text.serialFactorId = factor;
        text.serialFactorName = factor;
        records.push_back(morvak::PackRecord(text));
        y += 600;
    }
    if (!o.copiesFormat.empty()) {
        morvak::TextRecord text = enginetest::TextAt(3000, 3400, "1", "$打印份数$");
        text.format = o.copiesFormat;
        records.push_back(morvak::PackRecord(text));
    }
    return enginetest::LabelBytes(paper, records);
}

// Records for CodesLabel of which the second and third hold codes their symbologies refuse (a
// Code 128 with a character it has no code for, a QR Code past the largest version) and the fifth
// an empty Code 128, which prints without it; each item's status as "2" (printed) or "-1 <why>".
struct RefusedCodes {
    std::string records;
    std::vector<std::string> statuses;
};

inline RefusedCodes RefusedCodeRecords()
{
    const std::string tooLong(3000, 'x');
    return {R"([{"sku":"S-01","code":"G1"},{"sku":"S-é","code":"G2"},{"sku":"S-03","code":")" + tooLong +
                R"("},{"sku":"S-04","code":"G4"},{"sku":"","code":"G5"}])",
            {"2", "-1 条码内容无效：Code 128（sku）：[Code128B] The text contains not suported chars.",
             "-1 条码内容无效：QR Code（code）：[QRCode] Text too big.", "2", "2"}};
}

// Dialogs that record what they were asked and answer from the test's values.
class FakeDialogs : public morvak::PreviewDialogs {
public:
    struct Script {
        std::vector<std::string> calls;
        bool accept = true;
        std::string printData;
        QString chosenTarget;
        std::function<void(morvak::FormInputMap&)> editForm;
        std::function<void(morvak::FormInputMapArray&)> editRows;
    };
    explicit FakeDialogs(Script& script) : script_(script) {}

    bool RunSolution(QWidget*, const QString& file, std::string& data) override
    {
        script_.calls.push_back("solution " + QFileInfo(file).fileName().toStdString());
        if (script_.accept) data = script_.printData;
        return script_.accept;
    }
    bool RunDataEntry(QWidget*, const QStringList& names, std::string& data) override
    {
        script_.calls.push_back("data " + names.join(',').toStdString());
        if (script_.accept) data = script_.printData;
        return script_.accept;
    }
    bool RunForm(QWidget*, morvak::FormInputMap& form) override
    {
        script_.calls.push_back("form " + std::to_string(form.itemIndex));
        if (script_.accept && script_.editForm) script_.editForm(form);
        return script_.accept;
    }
    bool RunList(QWidget*, morvak::FormInputMapArray& rows) override
    {
        script_.calls.push_back("list " + std::to_string(rows.maps.size()));
        if (script_.accept && script_.editRows) script_.editRows(rows);
        return script_.accept;
    }
    bool RunPrintSetting(QWidget*, const morvak::PrintTargetSettings&, const QString& current, QString& chosen) override
    {
        script_.calls.push_back("settings " + current.toStdString());
        if (script_.accept) chosen = script_.chosenTarget;
        return script_.accept;
    }

private:
    Script& script_;
};

// A window over a request, built and shown (not modal), with scripted dialogs.
struct Window {
    Window(std::vector<uint8_t> label, std::string data, FakeDialogs::Script& script, int32_t mode = 1,
           bool reprint = false)
    {
        request.source = 1;
        request.reprint = reprint;
        request.labelBytes = std::move(label);
        request.printData = std::move(data);
        window = std::make_unique<morvak::CQDKPreviewPro>(mode, request);
        window->SetDialogs(std::make_unique<FakeDialogs>(script));
        morvak::PortSettings ports;
        ports.connectMs = 1000;
        ports.sendMs = 1000;
        ports.receiveMs = 1000;
        window->SetPortSettings(ports);
        window->resize(1000, 700);
        window->OnInitDialog();
        window->show();
    }
    morvak::CQDKPreviewPro* operator->() const { return window.get(); }

    // A click on the button through the mouse.
    void Press(int32_t id) const
    {
        morvak::UIImageButton* button = window->Button(id);
        ASSERT_NE(button, nullptr);
        const auto r = button->WindowRect();
        const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    // Waits for the job to end (the status then shows the result).
    bool WaitForJob(int timeoutMs = 20000) const
    {
        return qdktest::PumpUntil([&] { return !window->IsPrinting(); }, timeoutMs);
    }

    morvak::PrintRequest request;
    std::unique_ptr<morvak::CQDKPreviewPro> window;
};

// A network printer on 127.0.0.1 that takes connection after connection: each request (header and
// data) is kept, and the reply is chosen by the test.
class FakeNetworkPrinter {
public:
    // Answer: "OK" after delayMs; Silent: never answers; Trickle: the reply one byte per delayMs;
    // Stall: takes the whole job, keeps it, and never answers (a printer paused mid-job).
    enum Mode { Answer, Silent, Trickle, Stall };
    explicit FakeNetworkPrinter(Mode mode = Answer, int delayMs = 0) : mode_(mode), delayMs_(delayMs)
    {
        const qdktest::LoopbackListener listener = qdktest::ListenOnLoopback(16);
        EXPECT_GE(listener.fd, 0);
        listener_ = listener.fd;
        port_ = listener.port;
        thread_ = std::thread([this] { Run(); });
    }
    ~FakeNetworkPrinter()
    {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    int Port() const { return port_; }
    std::vector<std::string> Requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Run()
    {
        while (!stop_) {
            pollfd entry{listener_, POLLIN, 0};
            if (::poll(&entry, 1, 50) <= 0) continue;
            const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (socket < 0) continue;
            if (mode_ == Silent) {
                // Takes the job and never answers, until the client gives up.
                while (!stop_ && !porttest::ReadExactly(socket, 1).empty()) {
                }
                ::close(socket);
                continue;
            }
            const std::string request = porttest::ReadRequest(socket);
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            if (mode_ == Stall) {
                while (!stop_ && !porttest::ReadExactly(socket, 1).empty()) {
                }
                ::close(socket);
                continue;
            }
            const std::string reply = porttest::Reply(0, "OK");
            if (mode_ == Trickle) {
                for (size_t i = 0; i < reply.size() && !stop_; ++i) {
                    if (::send(socket, reply.data() + i, 1, MSG_NOSIGNAL) != 1) break;  // the client gave up
                    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
                }
                ::close(socket);
                continue;
            }
            if (delayMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
            ::send(socket, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(socket);
        }
    }

    Mode mode_;
    int delayMs_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace previewtest
