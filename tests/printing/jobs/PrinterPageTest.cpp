// The printer page and the printer options dialog over a test's list of printers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidgetItem>

#include "printing/jobs/dialogs/CEditDriverDlg.h"
#include "printing/jobs/dialogs/CPrintSettingDevice.h"
#include "tests/printing/jobs/FakePrinterServices.h"
#include "tests/printing/jobs/SettingsIniFixture.h"
#include "tests/support/ModalDriver.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"
#include "ui/MarkedList.h"

namespace printer_page_test {

using namespace morvak;

namespace {

class PrinterPageTest : public qdktest::SettingsIniTest {
protected:
    static QStringList Rows(const MarkedList* list)
    {
        QStringList rows;
        for (int row = 0; row < list->RowCount(); ++row) {
            const QTreeWidgetItem* item = list->topLevelItem(row);
            rows << QStringList{item->text(0), item->text(1), item->text(2)}.join('|');
        }
        return rows;
    }
    static void Press(QWidget* widget, int id) { FindControl<QPushButton>(widget, id)->click(); }
    static QCheckBox* Box(QWidget* dialog, int id) { return FindControl<QCheckBox>(dialog, id); }
    // (checked, enabled) of the four boxes after "以指令集方式打印".
    static QString States(CEditDriverDlg& d)
    {
        QString states;
        for (const int id : {CEditDriverDlg::kAutoAdaptiveId, CEditDriverDlg::kSingleColorId,
                             CEditDriverDlg::kInitParamsId, CEditDriverDlg::kDpiConvertId})
            states += QString("%1%2 ").arg(Box(&d, id)->isChecked() ? 'X' : '_').arg(Box(&d, id)->isEnabled() ? 'e' : 'd');
        return states.trimmed();
    }

    qdktest::FakePrinterServices printers;
};

}  // namespace

TEST_F(PrinterPageTest, MarksTheCurrentPrinter)
{
    printers.printers = {{"Office", "ipp://office"}, {"标签打印机", "usb://label"}};
    {
        // A name that differs only in case is selected but not enabled.
        CPrintSettingDevice page(PrintTargetSettings(), "office");
        EXPECT_EQ(Rows(page.List()), (QStringList{"Office|LOCAL|禁用", "标签打印机|LOCAL|禁用"}));
        EXPECT_EQ(page.List()->SelectionMark(), 0);
    }
    CPrintSettingDevice page(PrintTargetSettings(), "标签打印机");
    EXPECT_EQ(Rows(page.List()), (QStringList{"Office|LOCAL|禁用", "标签打印机|LOCAL|启用"}));
    EXPECT_EQ(page.List()->SelectionMark(), 1);
    printers.printers.push_back({"New", "lpd://new"});
    Press(&page, CPrintSettingDevice::kRefreshId);
    EXPECT_EQ(page.List()->RowCount(), 3);
    EXPECT_EQ(page.List()->SelectionMark(), 1);

    Press(&page, CPrintSettingDevice::kPropertiesId);
    EXPECT_EQ(printers.opened, QStringList{"标签打印机"});
    EXPECT_EQ(PrinterServices::QueuePage("标签 打印机").toString(QUrl::FullyEncoded),
              "http://localhost:631/printers/%E6%A0%87%E7%AD%BE%20%E6%89%93%E5%8D%B0%E6%9C%BA");
}

TEST_F(PrinterPageTest, WithoutPrintersEveryCommandAsksForOne)
{
    FeedbackRecorder recorder;
    CPrintSettingDevice page(PrintTargetSettings(), "Office");
    EXPECT_EQ(page.List()->RowCount(), 0);
    Press(&page, CPrintSettingDevice::kPropertiesId);
    Press(&page, CPrintSettingDevice::kOptionsId);
    QString target;
    EXPECT_FALSE(page.SetDefaultPort(target));
    EXPECT_EQ(recorder.Texts(), QStringList(3, "请选中一个打印机"));
    EXPECT_TRUE(printers.opened.isEmpty());
    EXPECT_FALSE(QFile::exists(ini));
}

// The options of a printer without a section: the defaults, written with Type on OK, and the
// current target left alone.
TEST_F(PrinterPageTest, OptionsOfANewPrinter)
{
    WriteIni("[DEFAULT]\nPrintPort=LPT1\nPrintPortType=LPT\n");
    printers.printers = {{"Office", "ipp://office"}};
    CPrintSettingDevice page(PrintTargetSettings(), "Office");
    qdktest::OnNextModal<CEditDriverDlg>([](CEditDriverDlg* d) {
        EXPECT_EQ(d->windowTitle(), "配置 Office 打印参数");
        EXPECT_FALSE(Box(d, CEditDriverDlg::kLangSetId)->isChecked());
        EXPECT_EQ(States(*d), "_e _e Xd _e");
        EXPECT_EQ(FindControl<QSpinBox>(d, CEditDriverDlg::kDpiValueId)->value(), 203);
        Press(d, 1);
    });
    Press(&page, CPrintSettingDevice::kOptionsId);
    EXPECT_EQ(IniBytes(), "[DEFAULT]\nPrintPort=LPT1\nPrintPortType=LPT\n[Office]\nType=LOCAL\nLangSet=0\n"
                          "AutoAdaptive=0\nSingleColor=0\nInitParams=1\nDpiConvert=0\nDpiValue=203\n");
}

TEST_F(PrinterPageTest, LanguageModeOnlyEnablesAndDisablesTheOtherBoxes)
{
    WriteIni("[P]\nAutoAdaptive=1\nInitParams=0\nDpiConvert=1\nDpiValue=300\n");
    CEditDriverDlg dialog("P");
    EXPECT_EQ(States(dialog), "Xe _e _d Xe");
    Box(&dialog, CEditDriverDlg::kLangSetId)->click();
    EXPECT_EQ(States(dialog), "Xd _d _e Xe");
    Box(&dialog, CEditDriverDlg::kInitParamsId)->click();
    Box(&dialog, CEditDriverDlg::kLangSetId)->click();
    EXPECT_EQ(States(dialog), "Xe _e Xd Xe");
    Press(&dialog, 1);
    EXPECT_EQ(IniBytes(), "[P]\nAutoAdaptive=1\nInitParams=1\nDpiConvert=1\nDpiValue=300\nType=LOCAL\nLangSet=0\n"
                          "SingleColor=0\n");
}

}  // namespace printer_page_test
