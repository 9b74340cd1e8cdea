// The port page, its editors and the choosers that add ports, on a real settings file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTreeWidgetItem>

#include "printing/jobs/dialogs/CEditCOMDlg.h"
#include "printing/jobs/dialogs/CEditLPTDlg.h"
#include "printing/jobs/dialogs/CEditNarvoDlg.h"
#include "printing/jobs/dialogs/CEditTCPDlg.h"
#include "printing/jobs/dialogs/CEditUSBDlg.h"
#include "printing/jobs/dialogs/CNewPortWizard.h"
#include "printing/jobs/dialogs/CPrintSettingPort.h"
#include "printing/jobs/dialogs/CUSBWizard.h"
#include "tests/printing/jobs/FakePrinterServices.h"
#include "tests/printing/jobs/SettingsIniFixture.h"
#include "tests/support/ModalDriver.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"
#include "ui/IpAddressEdit.h"
#include "ui/MarkedList.h"

namespace port_page_test {

using namespace morvak;

namespace {

// Fixture combining the settings file of qdktest::SettingsIniTest with helpers that turn widgets
// into strings. The base gives the file's path in ini, writes it with WriteIni and reads it back
// with IniBytes, so whole lists and whole files can be compared in one expectation.
class PortPageTest : public qdktest::SettingsIniTest {
protected:
    static QStringList Rows(const MarkedList* list)
    {
        // An empty list gives an empty QStringList, which compares equal to {} in the tests.
        QStringList rows;
        for (int row = 0; row < list->RowCount(); ++row) {
            const QTreeWidgetItem* item = list->topLevelItem(row);
            QStringList cells;
            for (int column = 0; column < item->columnCount(); ++column) cells << item->text(column);
            // Cells are joined with '|', so an empty last column still leaves a trailing bar, as
            // in "LPT1|LPT|禁用|".
            rows << cells.join('|');
        }
        return rows;
    }
    static int RowNamed(const MarkedList* list, const QString& name)
    {
        // The comparison is exact and case-sensitive on the first column, and the first match
        // wins.
        for (int row = 0; row < list->RowCount(); ++row)
            if (list->topLevelItem(row)->text(0) == name) return row;
        // -1 means no such row; passed to SetSelectionMark it clears the selection, which the
        // delete tests rely on.
        return -1;
    }
    // The tests pass 1 as the id of the dialogs' OK control, since pressing it leaves result() at
    // QDialog::Accepted.
    static void Press(QWidget* dialog, int id) { FindControl<QPushButton>(dialog, id)->click(); }
    static QComboBox* Combo(QWidget* dialog, int id) { return FindControl<QComboBox>(dialog, id); }
    static QStringList Items(const QComboBox* list)
    {
        // The texts come in the combo's own order, including items that are not current.
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        return items;
    }
    static void WriteText(const QString& path, const QByteArray& text)
    {
        // QFile does not create missing parent directories, so the sysfs-style paths are made
        // first.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // In a void helper ASSERT_TRUE returns only from the helper, so a failed open skips the
        // write but lets the test continue.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    static bool Matches(const QString& text, const char* pattern)
    {
        // The pattern is not anchored by itself, so callers add ^ and $ when they need the whole
        // text to match.
        return QRegularExpression(pattern).match(text).hasMatch();
    }

    // These are the printers and papers the Narvo editor lists. The tests fill them before
    // building the editor, and the printer combo shows them right after construction.
    qdktest::FakePrinterServices printers;
};

}  // namespace

TEST_F(PortPageTest, AnEmptyFileListsTheSevenFixedPortsDisabled)
{
    // The empty current-target name matches no row, so every row shows the disabled state and none
    // is selected.
    CPrintSettingPort page(PrintTargetSettings(), "", false);
    EXPECT_EQ(Rows(page.List()), (QStringList{"LPT1|LPT|禁用|", "LPT2|LPT|禁用|", "LPT3|LPT|禁用|", "COM1|COM|禁用|",
                                              "COM2|COM|禁用|", "COM3|COM|禁用|", "COM4|COM|禁用|"}));
    EXPECT_EQ(page.List()->SelectionMark(), -1);
    // Building the page only reads the settings, so no file is created.
    EXPECT_FALSE(QFile::exists(ini));
}

TEST_F(PortPageTest, ListsAddedTargetsAndDeletesOnlyThose)
{
    // FILE and the LOCAL section Office are left out of the list. COM4 stays among the fixed ports
    // but takes its Note. The NARVO section without a Type key is listed with an empty kind.
    WriteIni("[DEFAULT]\nPrintPort=NETWORK20240101000000\nPrintPortType=NETWORK\n[COM4]\nNote=末口\n"
             "[usb20240101000000]\nType=USB\nNote=小写\n[FILE]\nType=FILE\n[NETWORK20240101000000]\nType=NETWORK\n"
             "Note=网口\n[Office]\nType=LOCAL\n[NARVO20240101000000]\nNote=无类型\n");
    FeedbackRecorder recorder;
    // The two answers are used in order by the two delete confirmations below: first No, then Yes.
    recorder.answers = {false, true};
    CPrintSettingPort page(PrintTargetSettings(), "network20240101000000", false);  // added targets match in any case
    MarkedList* list = page.List();
    // The first six rows are fixed ports without notes, so the check starts at COM4, the last
    // fixed port.
    EXPECT_EQ(Rows(list).mid(6), (QStringList{"COM4|COM|禁用|末口", "usb20240101000000|USB|禁用|小写",
                                              "NETWORK20240101000000|NETWORK|启用|网口", "NARVO20240101000000||禁用|无类型"}));
    // Rows 0 to 6 are the fixed ports and row 7 is the USB target, so row 8 is the current NETWORK
    // target, found despite the lower-case name given.
    EXPECT_EQ(list->SelectionMark(), 8);

    list->SetSelectionMark(RowNamed(list, "usb20240101000000"));
    // This delete is refused with the same message as the fixed LPT1 below, and both rows stay,
    // which leaves 9 rows at the end.
    Press(&page, CPrintSettingPort::kDeleteId);
    list->SetSelectionMark(RowNamed(list, "LPT1"));
    Press(&page, CPrintSettingPort::kDeleteId);
    list->SetSelectionMark(-1);
    // With no row selected, both delete and configure show the "select a port" message, one each.
    Press(&page, CPrintSettingPort::kDeleteId);
    Press(&page, CPrintSettingPort::kConfigureId);
    // A kind without an editor opens nothing.
    list->SetSelectionMark(RowNamed(list, "NARVO20240101000000"));
    // No message is recorded for this press; the texts go straight from the two selection messages
    // to the first question.
    Press(&page, CPrintSettingPort::kConfigureId);
    // The bytes are taken now so the No answer can be shown to leave the file untouched.
    const QByteArray before = IniBytes();
    list->SetSelectionMark(RowNamed(list, "NETWORK20240101000000"));
    Press(&page, CPrintSettingPort::kDeleteId);  // No
    EXPECT_EQ(IniBytes(), before);
    // The question is asked again, and the Yes answer removes only that section.
    Press(&page, CPrintSettingPort::kDeleteId);  // Yes
    EXPECT_EQ(recorder.Texts(), (QStringList{"不能删除预置端口！", "不能删除预置端口！", "请选中一个端口！", "请选中一个端口！",
                                             "是否删除 NETWORK20240101000000 端口？", "是否删除 NETWORK20240101000000 端口？"}));
    // [DEFAULT] still names the removed target, and the other sections keep their order and bytes.
    EXPECT_EQ(IniBytes(), "[DEFAULT]\nPrintPort=NETWORK20240101000000\nPrintPortType=NETWORK\n[COM4]\nNote=末口\n"
                          "[usb20240101000000]\nType=USB\nNote=小写\n[FILE]\nType=FILE\n[Office]\nType=LOCAL\n"
                          "[NARVO20240101000000]\nNote=无类型\n");
    // 7 fixed ports plus the USB and NARVO rows: the list is refilled without the deleted target.
    EXPECT_EQ(list->RowCount(), 9);
    EXPECT_EQ(RowNamed(list, "NETWORK20240101000000"), -1);
}

TEST_F(PortPageTest, SerialEditorShowsAndWritesTheLineSettings)
{
    {
        // With no [COM2] section, the combos show the defaults 9600, 8, no parity and 1 stop bit.
        CEditCOMDlg editor("COM2");
        EXPECT_EQ(editor.windowTitle(), "配置 COM2 属性");
        EXPECT_EQ(Combo(&editor, CEditCOMDlg::kRateId)->currentText(), "9600");
        EXPECT_EQ(Combo(&editor, CEditCOMDlg::kByteSizeId)->currentText(), "8");
        EXPECT_EQ(Combo(&editor, CEditCOMDlg::kParityId)->currentText(), "无");
        EXPECT_EQ(Combo(&editor, CEditCOMDlg::kStopBitsId)->currentText(), "1");
        Press(&editor, 1);
        EXPECT_EQ(editor.result(), QDialog::Accepted);
    }
    // Type is written first for a new section. Parity and StopBits are stored as list indices, so
    // the 1 stop bit shown is written as 0, while Rate and ByteSize are written as their texts.
    EXPECT_EQ(IniBytes(), "[COM2]\nType=COM\nRate=9600\nByteSize=8\nParity=0\nStopBits=0\nNote=\n");

    // Stored values shown by prefix and index; a typed text that is no item keeps its key.
    WriteIni("[COM1]\nRate=192\nByteSize=7\nParity=4\nStopBits=2\nNote=串口\n");
    CEditCOMDlg editor("COM1");
    // The stored 192 picks the first rate item starting with it, 19200; Parity 4 and StopBits 2
    // pick the items at those indices.
    EXPECT_EQ(Combo(&editor, CEditCOMDlg::kRateId)->currentText(), "19200");
    EXPECT_EQ(Combo(&editor, CEditCOMDlg::kParityId)->currentText(), "空格");
    EXPECT_EQ(Combo(&editor, CEditCOMDlg::kStopBitsId)->currentText(), "2");
    EXPECT_EQ(FindControl<QLineEdit>(&editor, CPortEditor::kNoteId)->text(), "串口");
    Combo(&editor, CEditCOMDlg::kRateId)->setEditText("12345");
    // Index 0 of the byte sizes is written back as its text, 5.
    Combo(&editor, CEditCOMDlg::kByteSizeId)->setCurrentIndex(0);
    Press(&editor, 1);
    // Keys already in the section are rewritten in place, and the missing Type key is appended
    // after Note.
    EXPECT_EQ(IniBytes(), "[COM1]\nRate=192\nByteSize=5\nParity=4\nStopBits=2\nNote=串口\nType=COM\n");

    CEditCOMDlg restored("COM1");
    Press(&restored, CEditCOMDlg::kDefaultsId);
    EXPECT_EQ(IniBytes(), "[COM1]\nRate=192\nByteSize=5\nParity=4\nStopBits=2\nNote=串口\nType=COM\n");  // writes nothing
    // The defaults reach the combos only; saving them would need a press of OK.
    EXPECT_EQ(QStringList({Combo(&restored, CEditCOMDlg::kRateId)->currentText(),
                           Combo(&restored, CEditCOMDlg::kByteSizeId)->currentText(),
                           Combo(&restored, CEditCOMDlg::kParityId)->currentText(),
                           Combo(&restored, CEditCOMDlg::kStopBitsId)->currentText()}),
              (QStringList{"9600", "8", "无", "1"}));
}

// The LPT, TCP/IP and USB editors check nothing: OK writes their keys in their order.
TEST_F(PortPageTest, SimpleEditorsWriteTheirKeys)
{
    // NETWORK1 holds a port of 0, and USB1 holds a path and a note but no Type.
    WriteIni("[NETWORK1]\nAddress=10.0.0.7\nPort=0\n[USB1]\nPath=/dev/usb/lp0\nNote=旧\n");
    {
        CEditLPTDlg lpt("LPT3");
        EXPECT_EQ(lpt.windowTitle(), "配置 LPT3 属性");
        // With no [LPT3] section, the retry field starts at 90, which OK writes under the key
        // TimeInterval.
        EXPECT_EQ(FindControl<QLineEdit>(&lpt, CEditLPTDlg::kRetryId)->text(), "90");
        FindControl<QLineEdit>(&lpt, CPortEditor::kNoteId)->setText("并口");
        Press(&lpt, 1);

        CEditTCPDlg tcp("NETWORK1");
        EXPECT_EQ(FindControl<IpAddressEdit>(&tcp, CEditTCPDlg::kAddressId)->Address(), "10.0.0.7");
        EXPECT_EQ(FindControl<QSpinBox>(&tcp, CEditTCPDlg::kPortId)->value(), 1);  // 0 shows clamped
        // OK writes the clamped 1 over Port=0, appends Type, and writes an empty Note because the
        // note field started empty.
        Press(&tcp, 1);

        CEditUSBDlg usb("USB1");
        EXPECT_EQ(usb.windowTitle(), "配置 USB1 属性");
        auto* path = FindControl<QPlainTextEdit>(&usb, CEditUSBDlg::kPathId);
        EXPECT_EQ(path->toPlainText(), "/dev/usb/lp0");
        // The path is shown but cannot be edited, so OK writes back the stored path.
        EXPECT_TRUE(path->isReadOnly());
        Press(&usb, 1);
    }
    // Existing sections keep their place and LPT3 is appended at the end of the file, although its
    // editor saved first.
    EXPECT_EQ(IniBytes(), "[NETWORK1]\nAddress=10.0.0.7\nPort=1\nType=NETWORK\nNote=\n"
                          "[USB1]\nPath=/dev/usb/lp0\nNote=旧\nType=USB\n"
                          "[LPT3]\nType=LPT\nTimeInterval=90\nNote=并口\n");
}

TEST_F(PortPageTest, NarvoEditorChecksEachChoiceInOrderAndCreatesATarget)
{
    // NoPort has an empty port string, the case in which its papers are not loaded.
    printers.printers = {{"RFID-A", "usb://a"}, {"RFID-B", "usb://b"}, {"NoPort", ""}};
    printers.papers = {{"RFID-A", {"50x30", "60x40"}}, {"RFID-B", {"100x50"}}, {"NoPort", {"x"}}};
    FeedbackRecorder recorder;
    // An empty section name makes the editor create a new target on OK.
    CEditNarvoDlg editor("");
    QComboBox* printer = Combo(&editor, CEditNarvoDlg::kPrinterId);
    QComboBox* paper = Combo(&editor, CEditNarvoDlg::kPaperId);
    QComboBox* chip = Combo(&editor, CEditNarvoDlg::kChipId);
    EXPECT_EQ(Items(printer), (QStringList{"RFID-A", "RFID-B", "NoPort"}));
    EXPECT_EQ(Items(chip), (QStringList{"M1S50", "M1S70", "FM11RF08"}));
    // No chip is chosen at first; a stored chip out of range, as below, selects index 0 instead.
    EXPECT_EQ(chip->currentIndex(), -1);
    // No printer is current yet, so this OK shows the first message and writes nothing.
    Press(&editor, 1);
    printer->setCurrentIndex(1);
    EXPECT_EQ(Items(paper), QStringList{"100x50"});
    printer->setCurrentIndex(0);  // the first printer lists its own papers, replacing the others
    EXPECT_EQ(Items(paper), (QStringList{"50x30", "60x40"}));
    printer->setCurrentIndex(2);  // no port: the papers stay
    EXPECT_EQ(Items(paper), (QStringList{"50x30", "60x40"}));
    printer->setCurrentIndex(0);
    // Each OK reports only the first missing choice, in the order printer, paper, chip, channel,
    // which gives exactly four messages.
    Press(&editor, 1);
    paper->setCurrentIndex(1);
    Press(&editor, 1);
    chip->setCurrentIndex(2);
    Press(&editor, 1);
    EXPECT_EQ(recorder.Texts(), (QStringList{"请选择NarvoRFID打印机", "请选择纸张类型", "请选择芯片类型", "请选择通道类型"}));
    // None of the refused OKs created the settings file.
    EXPECT_FALSE(QFile::exists(ini));
    FindControl<QRadioButton>(&editor, CEditNarvoDlg::kLowerId)->setChecked(true);
    Press(&editor, 1);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    // A new target is named NARVO followed by 14 digits.
    EXPECT_TRUE(Matches(editor.SectionName(), "^NARVO\\d{14}$"));
    // ChipClass is the chip's index, 2, and the lower channel is written as UpChannel=0.
    EXPECT_EQ(QString::fromUtf8(IniBytes()),
              QString("[%1]\nType=NARVO\nPrinter=RFID-A\nPaper=60x40\nChipClass=2\nUpChannel=0\nNote=\n").arg(editor.SectionName()));

    // A stored target: printer and paper by prefix (the printer ignoring case), a chip out of range
    // as the first, the upper channel by default.
    WriteIni("[NARVO1]\nPrinter=rfid-b\nPaper=100\nChipClass=7\nNote=射频\n");
    CEditNarvoDlg stored("NARVO1");
    EXPECT_EQ(Combo(&stored, CEditNarvoDlg::kPrinterId)->currentText(), "RFID-B");
    EXPECT_EQ(Combo(&stored, CEditNarvoDlg::kPaperId)->currentText(), "100x50");
    EXPECT_EQ(Combo(&stored, CEditNarvoDlg::kChipId)->currentIndex(), 0);
    EXPECT_TRUE(FindControl<QRadioButton>(&stored, CEditNarvoDlg::kUpperId)->isChecked());
    Press(&stored, 1);
    // Printer and Paper are written back as the full matched texts, ChipClass as index 0, and the
    // missing Type and UpChannel are appended.
    EXPECT_EQ(IniBytes(), "[NARVO1]\nPrinter=RFID-B\nPaper=100x50\nChipClass=0\nNote=射频\nType=NARVO\nUpChannel=1\n");
}

TEST_F(PortPageTest, AddingAPortOffersTheKindsTheCallerAllows)
{
    // A restricted page leaves TCP/IP out of the kinds it offers.
    for (const bool restricted : {true, false}) {
        CPrintSettingPort page(PrintTargetSettings(), "", restricted);
        FeedbackRecorder recorder;
        QStringList offered;
        // The callback runs on the next CNewPortWizard shown modally, while Add is still waiting
        // on it.
        qdktest::OnNextModal<CNewPortWizard>([&](CNewPortWizard* chooser) {
            EXPECT_EQ(chooser->windowTitle(), "请选择端口类型");
            offered = Items(chooser->List());
            Press(chooser, 1);  // nothing chosen
            // Rejecting the chooser makes the page's modal call return without opening any further
            // dialog.
            chooser->reject();
        });
        Press(&page, CPrintSettingPort::kAddId);
        const QStringList expected = restricted ? QStringList{"USB 端口", "NarvoRFID打印端口"}
                                                : QStringList{"USB 端口", "TCP/IP 端口", "NarvoRFID打印端口"};
        EXPECT_EQ(offered, expected);
        // Only the chooser's own message is recorded, so a rejected chooser adds nothing to the
        // page.
        EXPECT_EQ(recorder.Texts(), QStringList{"请选择端口类型！"});
    }
}

// Two printers and two hubs in a sysfs tree of the test: the printers, numbered from 1.
TEST_F(PortPageTest, UsbChooserListsPrintingDevicesAndCreatesATarget)
{
    PortSettings settings;
    // The chooser scans a tree under the test's directory set through sysRoot, so the rows depend
    // only on the files written below.
    settings.sysRoot = dir.filePath("sys");
    const QString devices = settings.sysRoot + "/bus/usb/devices/";
    QDir().mkpath(devices);
    FeedbackRecorder recorder;
    {
        // An empty devices directory gives no rows, and OK asks for a device without creating the
        // settings file.
        CUSBWizard empty(settings);
        EXPECT_EQ(empty.List()->RowCount(), 0);
        Press(&empty, 1);
        EXPECT_EQ(recorder.Texts(), QStringList{"请选择一个设备！"});
        EXPECT_FALSE(QFile::exists(ini));
    }
    // Only devices of class 00 with an interface holding usbmisc/lpN are listed; usb1 and 1-2, of
    // class 09, are left out.
    WriteText(devices + "usb1/bDeviceClass", "09\n");
    WriteText(devices + "1-1/bDeviceClass", "00\n");
    WriteText(devices + "1-1/manufacturer", "Acme\n");
    WriteText(devices + "1-1/product", "标签打印机\n");
    QDir().mkpath(devices + "1-1:1.0/usbmisc/lp0");
    WriteText(devices + "1-2/bDeviceClass", "09\n");
    WriteText(devices + "1-2/product", "USB2.0 Hub\n");

    CUSBWizard wizard(settings);
    EXPECT_EQ(wizard.windowTitle(), "设备列表");
    // Rows are numbered from 1. The manufacturer and product are joined by a space with their
    // trailing newlines dropped, and the path is /dev/usb/ plus the lp name.
    EXPECT_EQ(Rows(wizard.List()), QStringList{"1|Acme 标签打印机|/dev/usb/lp0"});
    // 1-3 has no manufacturer file, so its description is the product alone.
    WriteText(devices + "1-3/bDeviceClass", "00\n");
    WriteText(devices + "1-3/product", "Receipt\n");
    QDir().mkpath(devices + "1-3:1.0/usbmisc/lp1");
    // Refresh scans the tree again and numbers the new printer 2.
    Press(&wizard, CUSBWizard::kRefreshId);
    EXPECT_EQ(Rows(wizard.List()), (QStringList{"1|Acme 标签打印机|/dev/usb/lp0", "2|Receipt|/dev/usb/lp1"}));
    wizard.List()->SetSelectionMark(0);
    Press(&wizard, 1);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(Matches(wizard.SectionName(), "^USB\\d{14}$"));
    EXPECT_EQ(QString::fromUtf8(IniBytes()),
              QString("[%1]\nType=USB\nName=USB 虚拟机打印端口\nPath=/dev/usb/lp0\n").arg(wizard.SectionName()));
}

// "配置端口" opens the editor of the row's kind in any letter case; "添加端口" runs the chosen
// kind's dialog; both list the targets again after an OK.
TEST_F(PortPageTest, EditorsAndAddedTargetsRefillTheList)
{
    // The lower-case type network still opens the TCP/IP editor.
    WriteIni("[NETWORK1]\nType=network\nAddress=10.0.0.7\nPort=9100\n");
    printers.printers = {{"RFID-A", "usb://a"}};
    printers.papers = {{"RFID-A", {"50x30"}}};
    // A restricted page, so the chooser lists USB and Narvo only, and index 1 is Narvo.
    CPrintSettingPort page(PrintTargetSettings(), "", true);
    MarkedList* list = page.List();
    list->SetSelectionMark(RowNamed(list, "NETWORK1"));
    qdktest::OnNextModal<CEditTCPDlg>([](CEditTCPDlg* editor) {
        FindControl<QLineEdit>(editor, CPortEditor::kNoteId)->setText("网口");
        Press(editor, 1);
    });
    Press(&page, CPrintSettingPort::kConfigureId);
    // After the OK the list is refilled: the row shows the new note and the kind in capitals.
    EXPECT_EQ(Rows(list).last(), "NETWORK1|NETWORK|禁用|网口");

    qdktest::OnNextModal<CNewPortWizard>([](CNewPortWizard* chooser) {
        // The Narvo handler is registered inside the chooser's handler so that it catches the
        // dialog opened after the chooser's OK.
        qdktest::OnNextModal<CEditNarvoDlg>([](CEditNarvoDlg* editor) {
            // Adding starts the editor with no section, so it creates a target.
            EXPECT_TRUE(editor->SectionName().isEmpty());
            Combo(editor, CEditNarvoDlg::kPrinterId)->setCurrentIndex(0);
            Combo(editor, CEditNarvoDlg::kPaperId)->setCurrentIndex(0);
            Combo(editor, CEditNarvoDlg::kChipId)->setCurrentIndex(1);
            FindControl<QRadioButton>(editor, CEditNarvoDlg::kUpperId)->setChecked(true);
            Press(editor, 1);
        });
        chooser->List()->setCurrentIndex(1);  // "NarvoRFID打印端口" without TCP/IP
        Press(chooser, 1);
    });
    Press(&page, CPrintSettingPort::kAddId);
    // 7 fixed ports, NETWORK1 and the new NARVO target.
    ASSERT_EQ(list->RowCount(), 9);
    // The new target is last, disabled and without a note; on failure the row is printed.
    EXPECT_TRUE(Matches(Rows(list).last(), "^NARVO\\d{14}\\|NARVO\\|禁用\\|$")) << Rows(list).last().toStdString();
}

}  // namespace port_page_test
