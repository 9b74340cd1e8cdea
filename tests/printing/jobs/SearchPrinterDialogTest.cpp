// The TCP/IP port dialog against an in-process printer on 127.0.0.1 (discovery and identification).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include "platform/UdpSocket.h"
#include "printing/jobs/PrintTargetSettings.h"
#include "printing/jobs/dialogs/CSearchPrinter.h"
#include "tests/printing/jobs/FakeNetworkPrinter.h"
#include "tests/printing/jobs/SettingsIniFixture.h"
#include "tests/support/TestSupport.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"
#include "ui/IpAddressEdit.h"
#include "ui/MarkedList.h"

namespace search_printer_dialog_test {

using namespace morvak;
using qdktest::DiscoveryReply;
using qdktest::IdentifyReply;

namespace {

uint16_t UnusedUdpPort()
{
    UdpSocket socket;
    socket.Bind(0);
    return socket.LocalPort();
}

class SearchPrinterTest : public qdktest::SettingsIniTest {
protected:
    static QPushButton* Button(CSearchPrinter& d, int id) { return FindControl<QPushButton>(&d, id); }
    static IpAddressEdit* Address(CSearchPrinter& d) { return FindControl<IpAddressEdit>(&d, CSearchPrinter::kAddressId); }
    static QSpinBox* Port(CSearchPrinter& d) { return FindControl<QSpinBox>(&d, CSearchPrinter::kPortId); }
    static MarkedList* List(CSearchPrinter& d) { return FindControl<MarkedList>(&d, CSearchPrinter::kListId); }
    static QStringList Row(MarkedList* list, int row)
    {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        return {item->text(0), item->text(1), item->text(2)};
    }
    // The dialog aimed at a printer on 127.0.0.1, OK pressed.
    static void Identify(CSearchPrinter& dialog, uint16_t port)
    {
        Address(dialog)->SetAddress("127.0.0.1");
        Port(dialog)->setValue(port);
        Button(dialog, 1)->click();
    }
    QString NetworkSection(const QString& section, const QString& name, uint16_t port) const
    {
        return QString("[%1]\nType=NETWORK\nDesc=TCP/IP\nName=%2\nAddress=127.0.0.1\nPort=%3\n").arg(section, name).arg(port);
    }
};

}  // namespace

TEST_F(SearchPrinterTest, SearchListsEachAddressAndPortOnceAndOkWritesTheTarget)
{
    qdktest::FakeTcpPrinter printer({IdentifyReply(0, "标签机")});
    qdktest::FakeTcpPrinter second({IdentifyReply(0, "第二台")});
    qdktest::FakeUdpResponder udp({DiscoveryReply("标签机", printer.Port()), DiscoveryReply("标签机", printer.Port()),
                                   DiscoveryReply("第二台", second.Port())});
    const uint16_t replyPort = UnusedUdpPort();
    udp.ReplyTo(replyPort);
    FeedbackRecorder recorder;
    CSearchPrinter dialog(nullptr, "127.0.0.1", udp.Port(), replyPort);
    EXPECT_EQ(dialog.windowTitle(), "添加 TCP/IP 端口");
    EXPECT_EQ(dialog.size(), QSize(390, 175));
    EXPECT_TRUE(List(dialog)->isHidden());
    EXPECT_TRUE(Button(dialog, CSearchPrinter::kStartId)->isHidden());

    Button(dialog, CSearchPrinter::kAdvancedId)->click();
    EXPECT_EQ(dialog.size(), QSize(390, 361));
    EXPECT_TRUE(Button(dialog, CSearchPrinter::kAdvancedId)->isHidden());
    EXPECT_FALSE(List(dialog)->isHidden());
    EXPECT_FALSE(Button(dialog, CSearchPrinter::kStopId)->isEnabled());

    Button(dialog, CSearchPrinter::kStartId)->click();
    EXPECT_TRUE(dialog.Discovery().Running());
    EXPECT_TRUE(dialog.RebroadcastTimer().isActive());
    EXPECT_EQ(dialog.RebroadcastTimer().interval(), 5000);
    EXPECT_FALSE(Button(dialog, CSearchPrinter::kStartId)->isEnabled());
    EXPECT_TRUE(Button(dialog, CSearchPrinter::kStopId)->isEnabled());
    ASSERT_TRUE(qdktest::PumpUntil([&] { return List(dialog)->RowCount() >= 2; }, 3000));
    qdktest::PumpUntil([] { return false; }, 150);  // a late duplicate would show now
    ASSERT_EQ(List(dialog)->RowCount(), 2);
    EXPECT_EQ(Row(List(dialog), 0), (QStringList{"标签机", "127.0.0.1", QString::number(printer.Port())}));
    EXPECT_EQ(Row(List(dialog), 1), (QStringList{"第二台", "127.0.0.1", QString::number(second.Port())}));

    Button(dialog, CSearchPrinter::kStopId)->click();
    EXPECT_FALSE(dialog.Discovery().Running());  // joined
    EXPECT_FALSE(dialog.RebroadcastTimer().isActive());
    EXPECT_TRUE(Button(dialog, CSearchPrinter::kStartId)->isEnabled());

    List(dialog)->SetSelectionMark(1);
    EXPECT_EQ(Address(dialog)->Address(), "127.0.0.1");
    EXPECT_EQ(Port(dialog)->value(), second.Port());
    List(dialog)->SetSelectionMark(0);
    EXPECT_EQ(Port(dialog)->value(), printer.Port());

    Button(dialog, 1)->click();
    EXPECT_TRUE(recorder.entries.empty()) << recorder.Texts().join("|").toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QRegularExpression("^NETWORK\\d{14}$").match(dialog.SectionName()).hasMatch()) << dialog.SectionName().toStdString();
    EXPECT_EQ(QString::fromUtf8(IniBytes()), NetworkSection(dialog.SectionName(), "标签机", printer.Port()));
}

TEST_F(SearchPrinterTest, HostsThatAreNoPrintersWriteNothing)
{
    const QByteArray good = IdentifyReply(0, "分段");
    const struct {
        const char* what;
        std::vector<QByteArray> pieces;
        bool silent;
        const char* message;  // null: accepted
    } cases[] = {{"code 1", {IdentifyReply(1, "忙")}, false, "目标主机不是打印机！"},
                 {"closed", {}, false, "目标主机不是打印机！"},
                 {"never answers", {}, true, "目标主机不是打印机！"},
                 {"split reply", qdktest::Split(good, 40), false, nullptr}};
    for (const auto& c : cases) {
        QFile::remove(ini);
        qdktest::FakeTcpPrinter printer(c.pieces, 30, c.silent);
        FeedbackRecorder recorder;
        CSearchPrinter dialog;
        dialog.SetIdentifyTimeout(400);
        QElapsedTimer clock;
        clock.start();
        Identify(dialog, printer.Port());
        EXPECT_LT(clock.elapsed(), 2000) << c.what;
        if (c.message) {
            EXPECT_EQ(recorder.Texts(), QStringList{c.message}) << c.what;
            EXPECT_NE(dialog.result(), QDialog::Accepted) << c.what;
            EXPECT_FALSE(QFile::exists(ini)) << c.what;
        } else {
            EXPECT_TRUE(recorder.entries.empty()) << c.what;
            EXPECT_EQ(QString::fromUtf8(IniBytes()), NetworkSection(dialog.SectionName(), "分段", printer.Port()));
        }
    }

    QFile::remove(ini);
    FeedbackRecorder recorder;
    CSearchPrinter dialog;
    EXPECT_EQ(dialog.IdentifyTimeout(), 5000);
    Button(dialog, 1)->click();
    Address(dialog)->SetAddress("127.0.0.1");
    Button(dialog, 1)->click();
    Identify(dialog, qdktest::UnusedTcpPort());
    using Kind = FeedbackRecorder::Kind;
    EXPECT_EQ(recorder.entries, (std::vector<FeedbackRecorder::Entry>{
                                    {Kind::Balloon, Address(dialog)->Field(0)->objectName(), "IP地址不能为空！"},
                                    {Kind::Balloon, "id13212", "端口号不能为空！"},
                                    {Kind::Message, "id13401", "无法连接到打印机！"}}));
    EXPECT_FALSE(QFile::exists(ini));
}

// A printer's name cannot add lines to the settings file, and a second target within the same
// second gets a name of its own.
TEST_F(SearchPrinterTest, PrinterNamesCannotBreakTheSettingsFile)
{
    WriteIni("[DEFAULT]\nPrintPort=LPT1\n");
    qdktest::FakeTcpPrinter printer({IdentifyReply(0, "Evil\r\n[DEFAULT]\r\nPrintPort=X\n[Extra]")});
    CSearchPrinter dialog;
    Identify(dialog, printer.Port());
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const qdktest::CommandResult parsed = qdktest::RunCommand(
        qdktest::SystemPython(),
        {"-c",
         "import configparser,json,sys\n"
         "cp=configparser.ConfigParser(interpolation=None,strict=True)\n"
         "cp.read(sys.argv[1],encoding='utf-8')\n"
         "print(json.dumps({'sections':cp.sections(),'defaults':dict(cp.defaults()),"
         "'name':cp[cp.sections()[0]]['Name']}))",
         ini});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
    const QJsonObject result = QJsonDocument::fromJson(QByteArray::fromStdString(parsed.out)).object();
    EXPECT_EQ(result["sections"].toArray(), QJsonArray{dialog.SectionName()});
    EXPECT_EQ(result["defaults"].toObject(), (QJsonObject{{"printport", "LPT1"}}));
    EXPECT_EQ(result["name"].toString(), "Evil  [DEFAULT]  PrintPort=X [Extra]");  // breaks shown as spaces

    const PrintTargetSettings settings;
    const QDateTime at(QDate(2024, 1, 2), QTime(3, 4, 5));
    WriteIni("[NETWORK20240102030405]\n[network20240102030405_2]\n");
    EXPECT_EQ(settings.NewTargetSection("NETWORK", at), "NETWORK20240102030405_3");
    EXPECT_EQ(settings.NewTargetSection("USB", at), "USB20240102030405");
}

// Closing or destroying the dialog while it searches stops and joins the reply thread first.
TEST_F(SearchPrinterTest, ClosingDuringASearchJoinsTheReplyThread)
{
    qdktest::FakeUdpResponder udp(std::vector<QByteArray>(20, DiscoveryReply("p", 9100)));
    const uint16_t replyPort = UnusedUdpPort();
    udp.ReplyTo(replyPort);
    {
        CSearchPrinter dialog(nullptr, "127.0.0.1", udp.Port(), replyPort);
        Button(dialog, CSearchPrinter::kStartId)->click();
        ASSERT_TRUE(qdktest::PumpUntil([&] { return List(dialog)->RowCount() == 1; }, 3000));
        dialog.reject();
        EXPECT_FALSE(dialog.Discovery().Running());
        EXPECT_FALSE(dialog.RebroadcastTimer().isActive());
    }
    CSearchPrinter dialog(nullptr, "127.0.0.1", udp.Port(), replyPort);
    Button(dialog, CSearchPrinter::kStartId)->click();  // the port is free again
    EXPECT_TRUE(dialog.Discovery().Running());
    // Destroyed at the end of the test while replies keep arriving.
}

// An address typed into the dialog's address fields as a user types it, dots and all, or pasted.
TEST_F(SearchPrinterTest, TypedAndPastedAddressesAreTheAddressesGiven)
{
    CSearchPrinter dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    IpAddressEdit* address = Address(dialog);
    const auto typeInto = [&](int field, const QString& keys) {
        address->SetAddress(QString());
        QTest::mouseClick(address->Field(field), Qt::LeftButton);
        for (const QChar key : keys) QTest::keyClick(dialog.windowHandle(), key.toLatin1());
        return address->Address().toStdString();
    };
    const struct {
        const char* typed;
        const char* address;
    } cases[] = {{"127.0.0.1", "127.0.0.1"},
                 {"192.168.1.50", "192.168.1.50"},
                 {"255.255.255.255", "255.255.255.255"},
                 {"10.20.30.40", "10.20.30.40"},
                 {"1.2.3", "1.2.3.0"},
                 {"1234", "123.4.0.0"},     // a third digit moves on by itself
                 {"123..5", "123.0.5.0"}};  // the second "." is the user's own
    for (const auto& c : cases) EXPECT_EQ(typeInto(0, c.typed), c.address) << c.typed;

    // Pasted with Ctrl+V into the first field, or into a later field with the context menu.
    QGuiApplication::clipboard()->setText("192.168.1.50");
    address->SetAddress(QString());
    QTest::mouseClick(address->Field(0), Qt::LeftButton);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(address->Address().toStdString(), "192.168.1.50");
    QGuiApplication::clipboard()->setText("7.8");
    address->SetAddress("10.0.0.1");
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        const QString pasteKeys = "\t" + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* action : menu->actions())
            if (action->text().endsWith(pasteKeys)) action->trigger();
        menu->close();
    });
    QContextMenuEvent menuAsked(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                address->Field(2)->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(address->Field(2), &menuAsked);
    EXPECT_EQ(address->Address().toStdString(), "10.0.7.8");
}

}  // namespace search_printer_dialog_test
