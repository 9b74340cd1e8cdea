// The print-settings dialog and its pages on a real settings file under a data root of the test.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "foundation/AppFolders.h"
#include "printing/jobs/ParamFile.h"
#include "printing/jobs/PrintParamsFactory.h"
#include "printing/jobs/PrintTargetSettings.h"
#include "printing/jobs/dialogs/CPrintSetting.h"
#include "printing/jobs/dialogs/CPrintSettingDevice.h"
#include "printing/jobs/dialogs/CPrintSettingFile.h"
#include "printing/jobs/dialogs/CPrintSettingPort.h"
#include "tests/printing/jobs/FakePrinterServices.h"
#include "tests/printing/jobs/SettingsIniFixture.h"
#include "tests/support/ModalDriver.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"
#include "ui/MarkedList.h"

namespace print_setting_dialog_test {

using namespace morvak;
using Kind = FeedbackRecorder::Kind;
using Entries = std::vector<FeedbackRecorder::Entry>;

namespace {

// The base fixture supplies the temporary dir, the ini path and the WriteIni and IniBytes helpers
// used throughout.
class PrintSettingDialogTest : public qdktest::SettingsIniTest {
protected:
    // The dialog opened on a tab, its OK pressed.
    static void PressOk(CPrintSetting& dialog, int tab)
    {
        // OK acts on the page shown, so the tab must be chosen before the click; the messages
        // below differ per tab.
        dialog.Tabs()->setCurrentIndex(tab);
        // Control 1 is the OK button and control 2 is Cancel, as the first test checks by their
        // texts.
        FindControl<QPushButton>(&dialog, 1)->click();
    }

    static QLineEdit* Folder(CPrintSetting& d) { return FindControl<QLineEdit>(&d, CPrintSettingFile::kFolderId); }
    static QAbstractButton* Control(CPrintSetting& d, int id) { return FindControl<QAbstractButton>(&d, id); }

    qdktest::FakePrinterServices printers;  // none
};

TEST_F(PrintSettingDialogTest, OpensOnThePrinterTabOfThree)
{
    // Chooser mode sets the title, and the third argument makes the port page restricted. The
    // given port becomes PortName and the current target of both list pages.
    CPrintSetting dialog(CPrintSetting::kChooserMode, "COM1", true);
    EXPECT_EQ(dialog.windowTitle(), "打印设置-请选择一个目标端口或打印机");
    ASSERT_EQ(dialog.Tabs()->count(), 3);
    EXPECT_EQ(dialog.Tabs()->tabText(0), "打印机");
    EXPECT_EQ(dialog.Tabs()->tabText(1), "端口");
    EXPECT_EQ(dialog.Tabs()->tabText(2), "文件");
    EXPECT_EQ(dialog.Tabs()->currentWidget(), dialog.DevicePage());
    EXPECT_EQ(dialog.Tabs()->widget(1), dialog.PortPage());
    EXPECT_EQ(dialog.Tabs()->widget(2), dialog.FilePage());
    EXPECT_EQ(dialog.PortName(), "COM1");
    EXPECT_EQ(dialog.DevicePage()->CurrentTarget(), "COM1");
    EXPECT_EQ(dialog.PortPage()->CurrentTarget(), "COM1");
    EXPECT_TRUE(dialog.PortPage()->Restricted());
    EXPECT_EQ(FindControl<QPushButton>(&dialog, 1)->text(), "确定");
    EXPECT_EQ(FindControl<QPushButton>(&dialog, 2)->text(), "取消");
}

TEST_F(PrintSettingDialogTest, PagesWithoutAMarkedRowKeepTheDialogOpen)
{
    FeedbackRecorder recorder;
    // LPT9 appears in no list, so OK on either list tab finds no marked row.
    CPrintSetting dialog(0, "LPT9", false);  // marks no row
    PressOk(dialog, CPrintSetting::kPrinterTab);
    PressOk(dialog, CPrintSetting::kPortTab);
    // The two messages differ in their final punctuation, and the comparison is exact.
    EXPECT_EQ(recorder.entries, (Entries{{Kind::Message, "id13374", "请选中一个打印机"},
                                         {Kind::Message, "id13374", "请选中一个端口！"}}));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.PortName(), "LPT9");
    // Refused presses write nothing, not even an empty settings file.
    EXPECT_FALSE(QFile::exists(ini));
}

// The list pages make the marked row the current target, whatever the lists hold.
TEST_F(PrintSettingDialogTest, MarkedRowBecomesTheCurrentTarget)
{
    // The existing DEFAULT key and printer section show that writes keep what is already in the
    // file.
    WriteIni("[DEFAULT]\nAutoSave=1\n[办公室打印机]\nLangSet=1\n");
    {
        CPrintSetting dialog(0, "", false);
        MarkedList* ports = dialog.PortPage()->List();
        // AddRow returns the new row's index, which is what SetSelectionMark takes. LPT1 is added
        // but never marked, so only LPT2 counts.
        ports->AddRow({"LPT1", "LPT", "禁用", ""}, 0);
        ports->SetSelectionMark(ports->AddRow({"LPT2", "LPT", "禁用", ""}, 1));
        PressOk(dialog, CPrintSetting::kPortTab);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.PortName(), "LPT2");
    }
    // PrintPort and PrintPortType are appended after AutoSave inside DEFAULT, and the new target
    // section with its Type goes at the end of the file.
    EXPECT_EQ(IniBytes(), "[DEFAULT]\nAutoSave=1\nPrintPort=LPT2\nPrintPortType=LPT\n[办公室打印机]\nLangSet=1\n"
                          "[LPT2]\nType=LPT\n");
    {
        CPrintSetting dialog(0, "LPT2", false);
        MarkedList* printers = dialog.DevicePage()->List();
        // Printer rows have three columns and port rows have four.
        printers->SetSelectionMark(printers->AddRow({"办公室打印机", "LOCAL", "禁用"}, 0));
        PressOk(dialog, CPrintSetting::kPrinterTab);
        EXPECT_EQ(dialog.PortName(), "办公室打印机");
    }
    // The printer's existing section gets Type after its LangSet, and sections keep their places.
    EXPECT_EQ(IniBytes(), "[DEFAULT]\nAutoSave=1\nPrintPort=办公室打印机\nPrintPortType=LOCAL\n"
                          "[办公室打印机]\nLangSet=1\nType=LOCAL\n[LPT2]\nType=LPT\n");
    {
        CPrintSetting dialog(0, "办公室打印机", false);
        MarkedList* ports = dialog.PortPage()->List();
        ports->SetSelectionMark(ports->AddRow({"COM3", "COM", "禁用", ""}, 0));
        dialog.Tabs()->setCurrentIndex(CPrintSetting::kPortTab);
        // Cancel with a marked row must leave the file exactly as it was, which the next check
        // shows.
        FindControl<QPushButton>(&dialog, 2)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(IniBytes(), "[DEFAULT]\nAutoSave=1\nPrintPort=办公室打印机\nPrintPortType=LOCAL\n"
                          "[办公室打印机]\nLangSet=1\nType=LOCAL\n[LPT2]\nType=LPT\n");
}

TEST_F(PrintSettingDialogTest, FilePageRefusesFoldersThatDoNotExist)
{
    // The stored folder is shown in the box even though it does not exist, and pressing OK with it
    // is refused.
    WriteIni("[FILE]\nPath=/nowhere\n");
    const QByteArray before = IniBytes();
    // An existing plain file shows that a path that exists is still refused when it is not a
    // folder.
    QFile file(dir.filePath("plain.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    FeedbackRecorder recorder;
    CPrintSetting dialog(0, "", false);
    EXPECT_EQ(Folder(dialog)->text(), "/nowhere");
    // The empty box gets its own balloon. The file, the missing path and the stored path share the
    // second balloon.
    for (const QString& path : {QString(), file.fileName(), dir.filePath("missing"), QString("/nowhere")}) {
        Folder(dialog)->setText(path);
        PressOk(dialog, CPrintSetting::kFileTab);
    }
    // Balloons are keyed by "id" followed by the folder box's control id.
    const QString folder = "id" + QString::number(CPrintSettingFile::kFolderId);
    EXPECT_EQ(recorder.entries, (Entries{{Kind::Balloon, folder, "请设置输出目录！"},
                                         {Kind::Balloon, folder, "输出目录不存在！"},
                                         {Kind::Balloon, folder, "输出目录不存在！"},
                                         {Kind::Balloon, folder, "输出目录不存在！"}}));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(IniBytes(), before);
}

TEST_F(PrintSettingDialogTest, FilePageWritesItsKeysInOrderThenTheCurrentTarget)
{
    // A non-ASCII folder name checks that the path is written to the ini as UTF-8.
    const QString out = dir.filePath("输出");
    ASSERT_TRUE(QDir().mkpath(out));
    {
        CPrintSetting dialog(0, "", false);
        EXPECT_EQ(Folder(dialog)->text(), "");
        // Without a FILE section the PDF radio starts checked.
        EXPECT_TRUE(Control(dialog, CPrintSettingFile::kPdfId)->isChecked());
        Folder(dialog)->setText(out);  // typed by hand
        PressOk(dialog, CPrintSetting::kFileTab);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.PortName(), "FILE");
    }
    // The FILE keys come in a fixed order, SaveType through Border, then Type and Path. DEFAULT is
    // created after the section because the file had none.
    EXPECT_EQ(IniBytes(), "[FILE]\nSaveType=0\nSingleColor=0\nBackColor=0\nBorder=0\nType=FILE\nPath=" +
                              out.toUtf8() + "\n[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n");

    // What a print run then reads: a PDF channel into that folder.
    const PrintTargetSettings settings;
    std::unique_ptr<PrintParams> channel;
    ASSERT_EQ(CreatePrintParams(settings.Ini(), settings.CurrentKind(), settings.ReadDefaults().printPort, channel),
              ChannelSetup::Created);
    // Save type 0 yields a plain file channel, not an image channel.
    ASSERT_NE(dynamic_cast<ParamFile*>(channel.get()), nullptr);
    EXPECT_EQ(channel->target, out);
}

TEST_F(PrintSettingDialogTest, FilePageShowsStoredValuesAndKeepsTheHiddenBorder)
{
    const QString out = dir.filePath("out");
    ASSERT_TRUE(QDir().mkpath(out));
    struct Case {
        int storedType;
        int shownId;  // the checked radio
        int clickId;  // clicked before OK, 0 for none
        int writtenType;
    };
    // Stored types 7 and -1 are out of range, so they show the PDF radio and are written back as
    // 0. Types 1 to 3 check the radio that many ids after kPdfId. A clicked radio decides the
    // written type.
    const Case cases[] = {
        {7, CPrintSettingFile::kPdfId, 0, 0},      {-1, CPrintSettingFile::kPdfId, 0, 0},
        {1, CPrintSettingFile::kPdfId + 1, 0, 1},  {2, CPrintSettingFile::kPdfId + 2, 0, 2},
        {3, CPrintSettingFile::kPdfId + 3, 0, 3},  {0, CPrintSettingFile::kPdfId, CPrintSettingFile::kPdfId + 2, 2},
        {3, CPrintSettingFile::kPdfId + 3, CPrintSettingFile::kPdfId, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedType);
        // The ini is rewritten on every pass, so each case starts from the same stored options.
        WriteIni(QString("[FILE]\nType=FILE\nPath=%1\nSaveType=%2\nSingleColor=0\nBackColor=1\nBorder=1\n")
                     .arg(out)
                     .arg(c.storedType)
                     .toUtf8());
        CPrintSetting dialog(0, "FILE", false);
        EXPECT_EQ(Folder(dialog)->text(), out);
        EXPECT_TRUE(Control(dialog, c.shownId)->isChecked());
        EXPECT_FALSE(Control(dialog, CPrintSettingFile::kSingleColorId)->isChecked());
        EXPECT_TRUE(Control(dialog, CPrintSettingFile::kBackColorId)->isChecked());
        QAbstractButton* border = Control(dialog, CPrintSettingFile::kBorderId);
        EXPECT_EQ(border->text(), "纸张边框");
        // The border box is hidden, yet its stored 1 is written back unchanged below.
        EXPECT_TRUE(border->isHidden());
        if (c.clickId != 0) Control(dialog, c.clickId)->click();
        // The click flips SingleColor from the stored 0 to 1 in every case.
        Control(dialog, CPrintSettingFile::kSingleColorId)->click();
        PressOk(dialog, CPrintSetting::kFileTab);
        // With all FILE keys present, each one is rewritten in place and only DEFAULT is appended.
        EXPECT_EQ(IniBytes(), QString("[FILE]\nType=FILE\nPath=%1\nSaveType=%2\nSingleColor=1\nBackColor=1\nBorder=1\n"
                                      "[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n")
                                  .arg(out)
                                  .arg(c.writtenType)
                                  .toUtf8());
    }
}

TEST_F(PrintSettingDialogTest, FolderChooserFillsTheBox)
{
    // The path is made absolute because that is the form the chooser puts in the box.
    const QString picked = QDir(dir.filePath("picked")).absolutePath();
    ASSERT_TRUE(QDir().mkpath(picked));
    CPrintSetting dialog(0, "", false);
    dialog.Tabs()->setCurrentIndex(CPrintSetting::kFileTab);
    QAbstractButton* browse = Control(dialog, CPrintSettingFile::kBrowseId);
    EXPECT_EQ(browse->text(), "设置");

    QString title;
    // The handler runs inside the next modal QFileDialog, which opens during browse->click()
    // below.
    qdktest::OnNextModal<QFileDialog>([&](QFileDialog* chooser) {
        title = chooser->windowTitle();
        EXPECT_EQ(chooser->fileMode(), QFileDialog::Directory);
        chooser->setDirectory(picked);
        static_cast<QDialog*>(chooser)->accept();  // QFileDialog::accept takes the directory
    });
    browse->click();
    EXPECT_EQ(title, "文件夹路径选择");
    EXPECT_EQ(Folder(dialog)->text(), picked);

    // Rejecting the chooser keeps the folder picked earlier.
    qdktest::OnNextModal<QFileDialog>([&](QFileDialog* chooser) { chooser->reject(); });
    browse->click();
    EXPECT_EQ(Folder(dialog)->text(), picked);
}

// Settings that cannot be written keep the dialog open instead of claiming a new target.
TEST_F(PrintSettingDialogTest, UnwritableSettingsAreReported)
{
    // With a directory at the settings file's path, every write fails.
    ASSERT_TRUE(QDir().mkpath(ini));  // a folder where the settings file belongs
    FeedbackRecorder recorder;
    CPrintSetting dialog(0, "LPT1", false);
    MarkedList* ports = dialog.PortPage()->List();
    ports->SetSelectionMark(ports->AddRow({"LPT2", "LPT", "禁用", ""}, 0));
    PressOk(dialog, CPrintSetting::kPortTab);
    // The folder exists, so the file page passes its folder check and fails only when saving.
    Folder(dialog)->setText(dir.path());
    PressOk(dialog, CPrintSetting::kFileTab);
    // Both tabs report the same save failure, and PortName stays at the original port.
    EXPECT_EQ(recorder.Texts(), QStringList({"打印设置保存失败！", "打印设置保存失败！"}));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.PortName(), "LPT1");
}

}  // namespace

}  // namespace print_setting_dialog_test
