// The print wizard on a designer canvas holding the two-code label: its three outputs, every kind
// of print target, and the choices it keeps in the ini.

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <json/reader.h>

#include "model/design/DBarcode.h"
#include "model/design/LabelReader.h"
#include "printing/engine/NetworkPrint.h"
#include "printing/engine/VRLContext.h"
#include "printing/jobs/dialogs/CPrintWizard.h"
#include "tests/printing/jobs/PreviewTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/ui/FakeCanvas.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"

namespace print_wizard_test {

using namespace morvak;
using namespace previewtest;

namespace {

// Returns an empty array when the file cannot be opened. A missing output then simply compares
// unequal to the expected bytes, and the read itself never fails.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Resolves a name under the print-wizard fixture folder through qdktest::FixturePath. The only use
// here is the reference printer-command file.
QString Fixture(const char* name)
{
    return QString::fromStdString(qdktest::FixturePath(std::string("print-wizard/") + name));
}

// Each test builds its own fixture, so the ini under root, the out folder, the recorded feedback
// and the canvas all start fresh. The constructor loads CodesLabel into the canvas's paper,
// elements and pictures before any wizard is opened.
struct WizardFixture {
    WizardFixture()
    {
        const std::vector<uint8_t> bytes = CodesLabel();
        // EXPECT rather than ASSERT, since gtest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(
            ReadLabelBytes(bytes, canvas.canvas->paper, canvas.canvas->elements, canvas.canvas->pictures, true).Ok());
    }

    // A wizard as the designer opens it; save dialogs answer with out/<name>.
    std::unique_ptr<CPrintWizard> Open()
    {
        auto wizard = std::make_unique<CPrintWizard>(canvas.canvas.get(), QStringLiteral("样例"));
        // The chooser never shows a dialog. It records the filter it was asked with, so a test can
        // tell which outputs asked for a path. It answers with the proposed file name placed in
        // out, and returns true as if the user had confirmed.
        wizard->SetSaveFileChooser([this](QWidget*, const QString& filter, const QString& proposed, QString& path) {
            filters << filter;
            path = out.filePath(QFileInfo(proposed).fileName());
            return true;
        });
        // Run before handing the wizard back, so FindControl finds the controls already holding
        // the choices restored from the ini.
        wizard->OnInitDialog();
        return wizard;
    }
    // Only sets the output radio and the close-after-print box; printing still needs a separate
    // OnOK.
    static void Choose(CPrintWizard& wizard, int radio, bool closeAfter)
    {
        FindControl<QRadioButton>(&wizard, radio)->setChecked(true);
        FindControl<QCheckBox>(&wizard, CPrintWizard::kCloseCheck)->setChecked(closeAfter);
    }
    static bool Checked(const CPrintWizard& wizard, int id)
    {
        return FindControl<QAbstractButton>(&wizard, id)->isChecked();
    }
    // The default print data encoded directly by the engine.
    std::vector<uint8_t> Encoded(int32_t copies, int32_t rows = 1, int32_t columns = 1) const
    {
        LabelOptions sheet;
        sheet.rows = rows;
        sheet.columns = columns;
        const std::vector<uint8_t> label = CodesLabel(sheet);
        VRLContext vrl;
        EXPECT_EQ(vrl.LoadLabelBytes(label.data(), label.size(), 0, 1), 0);
        std::vector<uint8_t> job;
        EXPECT_EQ(vrl.EncodeJob(true, copies, CPrintWizard::DefaultPrintData(vrl, rows, columns), job), 0);
        return job;
    }

    ScratchRoot root;
    QTemporaryDir outDir;
    // Declared after outDir because members are built in declaration order, and out needs the
    // temporary folder's path.
    QDir out{outDir.path()};
    FeedbackRecorder feedback;
    uitest::CanvasFixture canvas;
    QStringList filters;
};

}  // namespace

TEST(PrintWizard, FileAndPictureOutputsWorkWithoutAPrintTargetAndTheChoicesPersist)
{
    WizardFixture f;
    {
        auto wizard = f.Open();
        // With an empty ini the printer output is chosen and the close box is unticked.
        EXPECT_TRUE(WizardFixture::Checked(*wizard, CPrintWizard::kPrinterRadio));
        EXPECT_FALSE(WizardFixture::Checked(*wizard, CPrintWizard::kCloseCheck));
        // No PrintPort: the printer output refuses and prints nothing.
        wizard->OnOK();
        EXPECT_EQ(f.feedback.Texts(), QStringList{U("请设置打印端口！")});
        // Rejected here means the dialog stayed open.
        EXPECT_EQ(wizard->result(), QDialog::Rejected);

        // Printer commands, three copies, the dialog stays open.
        WizardFixture::Choose(*wizard, CPrintWizard::kFileRadio, false);
        // The quantity becomes the copy count. The output is then compared with Encoded(3) and
        // with the reference file, and it must carry ^PQ3.
        FindControl<QSpinBox>(wizard.get(), CPrintWizard::kQuantityBox)->setValue(3);
        wizard->OnOK();
        EXPECT_EQ(f.feedback.Texts().last(), U("打印成功！"));
        // With the close box unticked, even a successful print leaves the result Rejected.
        EXPECT_EQ(wizard->result(), QDialog::Rejected);
    }
    // The saved name is the name given to the wizard in Open, plus the output's extension.
    const QByteArray prn = ReadFile(f.out.filePath(U("样例.prn")));
    const std::vector<uint8_t> encoded = f.Encoded(3);
    EXPECT_EQ(prn, QByteArray(reinterpret_cast<const char*>(encoded.data()), static_cast<qsizetype>(encoded.size())));
    EXPECT_EQ(prn, ReadFile(Fixture("codes-label-3.prn")));
    EXPECT_TRUE(prn.contains("^PQ3"));

    {
        // Choices live in the ini under the fixture's root, so a newly opened wizard shows the
        // output picked in the previous block.
        auto wizard = f.Open();  // the file output is chosen again
        EXPECT_TRUE(WizardFixture::Checked(*wizard, CPrintWizard::kFileRadio));
        WizardFixture::Choose(*wizard, CPrintWizard::kPictureRadio, true);
        wizard->OnOK();
        EXPECT_EQ(wizard->result(), QDialog::Accepted);
    }
    // One filter per save dialog. The printer output that failed never asked for a path, so only
    // the file and picture outputs appear, in that order.
    EXPECT_EQ(f.filters, (QStringList{U("文件 (*.prn)"), U("位图 (*.bmp)")}));
    // The file tool checks the bitmap header independently of Qt, and QImage then checks that the
    // picture decodes.
    const qdktest::CommandResult file = qdktest::RunCommand("file", {f.out.filePath(U("样例.bmp"))});
    EXPECT_NE(file.out.find("PC bitmap"), std::string::npos) << file.out;
    EXPECT_FALSE(QImage(f.out.filePath(U("样例.bmp")), "BMP").isNull());

    auto wizard = f.Open();
    EXPECT_TRUE(WizardFixture::Checked(*wizard, CPrintWizard::kPictureRadio));
    EXPECT_TRUE(WizardFixture::Checked(*wizard, CPrintWizard::kCloseCheck));
    const QByteArray ini = f.root.ReadIni();
    // The picture output is stored as PrintType=2 and the ticked box as PrintedClose=1.
    EXPECT_TRUE(ini.contains("PrintType=2") && ini.contains("PrintedClose=1")) << ini.toStdString();
}

// A picture or printer-command file the disk takes only in part is a failure with its reason, and
// the earlier file stays whole.
TEST(PrintWizard, AnOutputCutShortFailsAndKeepsTheEarlierFile)
{
    const struct {
        int radio;
        const char* file;
        const char* failure;
    } outputs[] = {
        {CPrintWizard::kPictureRadio, "样例.bmp", "打印到图片失败！"},
        {CPrintWizard::kFileRadio, "样例.prn", "打印失败：无法写入文件！File too large"},
    };
    for (const auto& o : outputs) {
        SCOPED_TRACE(o.file);
        // A fresh fixture per row, so feedback and the out folder hold only this row's results.
        WizardFixture f;
        const QString path = f.out.filePath(U(o.file));
        {
            auto wizard = f.Open();
            WizardFixture::Choose(*wizard, o.radio, false);
            // The first print runs without a size limit and writes the whole file.
            wizard->OnOK();
        }
        const QByteArray whole = ReadFile(path);
        // Over 200 bytes, so half of it still cuts the output inside its content.
        ASSERT_GT(whole.size(), 200);
        {
            auto wizard = f.Open();
            // The limit holds only for this block's second OnOK, capping writes at half the whole
            // file. It is lifted before the file is read back.
            const qdktest::FileSizeLimit limit(static_cast<uint64_t>(whole.size() / 2));
            wizard->OnOK();
        }
        // Success for the first print, then the row's failure text for the cut one.
        EXPECT_EQ(f.feedback.Texts(), (QStringList{U("打印成功！"), U(o.failure)}));
        // The earlier file must come back byte for byte, so the cut write never replaced it.
        EXPECT_EQ(ReadFile(path), whole);
        // Hidden files are listed too, so a leftover partial or temporary file would fail the
        // test.
        EXPECT_EQ(f.out.entryList(QDir::Files | QDir::Hidden), QStringList{U(o.file)});
    }
}

TEST(PrintWizard, ANetworkTargetGetsOneSheetOfDefaultRecords)
{
    WizardFixture f;
    FakeNetworkPrinter printer;
    // A NETWORK port pointing at the fake printer. PrintedClose=1 makes a successful print accept
    // the dialog.
    f.root.WriteIni("[DEFAULT]\nPrintPort=NETWORK1\nPrintPortType=NETWORK\nPrintedClose=1\n"
                    "[NETWORK1]\nType=NETWORK\nAddress=127.0.0.1\nPort=" +
                    std::to_string(printer.Port()) + "\n");
    // Three rows by two columns puts six labels on one sheet.
    f.canvas.canvas->paper.rows = 3;
    f.canvas.canvas->paper.columns = 2;
    auto wizard = f.Open();
    EXPECT_EQ(wizard->TargetName(), U("NETWORK1"));
    FindControl<QSpinBox>(wizard.get(), CPrintWizard::kQuantityBox)->setValue(2);
    wizard->OnOK();
    // If the print fails, the recorded feedback is printed with the failure.
    EXPECT_EQ(wizard->result(), QDialog::Accepted) << f.feedback.Texts().join('|').toStdString();

    // Six copies of the label's default record, in one job of two copies.
    VRLContext vrl;
    const std::vector<uint8_t> label = CodesLabel();
    ASSERT_EQ(vrl.LoadLabelBytes(label.data(), label.size(), 0, 1), 0);
    Json::Value sheet;
    // DefaultPrintData returns JSON text: an array with one record per label on the sheet.
    ASSERT_TRUE(Json::Reader().parse(CPrintWizard::DefaultPrintData(vrl, 3, 2), sheet));
    Json::Value record(Json::objectValue);
    vrl.BuildDefaultRecord(record);
    ASSERT_TRUE(sheet.isArray());
    ASSERT_EQ(sheet.size(), 6u);
    for (const Json::Value& r : sheet) EXPECT_EQ(r, record);
    EXPECT_EQ(record["sku"].asString(), "S-00");

    // The expected job is the engine's encoding of the 3 × 2 sheet with two copies, matching the
    // quantity set in the wizard.
    const std::vector<uint8_t> job = f.Encoded(2, 3, 2);
    const auto header = NetworkPrintHeader(kNetworkPrintCommand, static_cast<uint32_t>(job.size()));
    ASSERT_EQ(printer.Requests().size(), 1u);
    // Exactly one request reaches the printer: the header carrying the command and the job length,
    // followed by the job bytes.
    EXPECT_EQ(printer.Requests()[0], std::string(header.begin(), header.end()) + std::string(job.begin(), job.end()));
}

TEST(PrintWizard, AFileTargetWritesOnePagePdfsThatNeverReplaceEachOther)
{
    WizardFixture f;
    // A FILE port whose Path is the out folder.
    f.root.WriteIni("[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n[FILE]\nType=FILE\nPath=" +
                    f.out.path().toStdString() + "\n");
    auto wizard = f.Open();
    wizard->OnOK();
    // Two prints in a row must yield two files, the second not replacing the first.
    wizard->OnOK();
    EXPECT_EQ(f.feedback.Texts(), (QStringList{U("打印成功！"), U("打印成功！")}));
    const QStringList pdfs = f.out.entryList({"*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs.size(), 2) << "two prints, two files";
    for (const QString& pdf : pdfs) {
        // Names are fourteen digits with an optional _N suffix, which keeps two otherwise equal
        // names apart.
        EXPECT_TRUE(QRegularExpression("^\\d{14}(_\\d+)?\\.pdf$").match(pdf).hasMatch()) << pdf.toStdString();
        // The qpdf checks run only when qpdf is installed. The name check always runs.
        if (!qdktest::HaveOracle("qpdf")) continue;
        const qdktest::CommandResult check = qdktest::RunCommand("qpdf", {"--check", f.out.filePath(pdf)});
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        EXPECT_EQ(qdktest::RunCommand("qpdf", {"--show-npages", f.out.filePath(pdf)}).out, "1\n");
    }
}

TEST(PrintWizard, TargetsThatCannotPrintSayWhyAndKeepTheDialog)
{
    const struct {
        const char* name;
        std::string ini;
        const char* message;
    } rows[] = {
        {"unknown kind", "[DEFAULT]\nPrintPort=X1\nPrintPortType=PLOTTER\n", "打印端口不正确！"},
        {"kind from the section", "[DEFAULT]\nPrintPort=X1\n[X1]\nType=FAX\n", "打印端口不正确！"},
        {"missing folder", "[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n[FILE]\nPath=/nonexistent/qdk\n",
         "输出目录不存在！"},
        {"no partner library", "[DEFAULT]\nPrintPort=N1\nPrintPortType=NARVO\n[N1]\nPrinter=P\n",
         "NarvoRFID打印插件未装载！"},
        {"not signed in", "[DEFAULT]\nPrintPort=S1\nPrintPortType=SERVICE\n[S1]\nID=7\nPrinter=P\n",
         "打印失败：请先登录！"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WizardFixture f;
        // Every row starts with "[DEFAULT]\n". substr drops that header, and the rest follows a
        // [DEFAULT] that sets PrintedClose=1. A wrong success would therefore accept the dialog,
        // so Rejected shows the failure.
        f.root.WriteIni("[DEFAULT]\nPrintedClose=1\n" + row.ini.substr(std::string("[DEFAULT]\n").size()));
        auto wizard = f.Open();
        wizard->OnOK();
        EXPECT_EQ(f.feedback.Texts(), QStringList{U(row.message)});
        EXPECT_EQ(wizard->result(), QDialog::Rejected);
        // A failed target leaves no file behind.
        EXPECT_TRUE(f.out.entryList(QDir::Files).isEmpty());
    }
}

// A label with a code that cannot be drawn prints on no output: the wizard says why.
TEST(PrintWizard, ALabelWithACodeThatCannotBeDrawnPrintsNowhere)
{
    WizardFixture f;
    FakeNetworkPrinter printer;
    f.root.WriteIni(
        "[DEFAULT]\nPrintPort=NETWORK1\nPrintPortType=NETWORK\n[NETWORK1]\nType=NETWORK\n"
        "Address=127.0.0.1\nPort=" +
        std::to_string(printer.Port()) + "\n");
    // Every barcode on the canvas gets content with é, which the Code 128 encoder rejects with the
    // message below.
    for (const auto& [id, element] : f.canvas.canvas->elements)
        if (auto* code = dynamic_cast<DBarcode*>(element.get())) code->ShowContent(U("S-é"));
    const QString why = U("条码内容无效：Code 128（sku）：[Code128B] The text contains not suported chars.");
    auto wizard = f.Open();
    // One wizard tries all three outputs with the close box ticked. Each one refuses, so the
    // dialog never closes.
    for (const int radio : {CPrintWizard::kPrinterRadio, CPrintWizard::kFileRadio, CPrintWizard::kPictureRadio}) {
        WizardFixture::Choose(*wizard, radio, true);
        wizard->OnOK();
        EXPECT_EQ(wizard->result(), QDialog::Rejected);
    }
    EXPECT_EQ(f.feedback.Texts(), (QStringList{why, why, why}));
    EXPECT_TRUE(f.out.entryList(QDir::Files).isEmpty());
    // Nothing reaches the network printer either.
    EXPECT_TRUE(printer.Requests().empty());
}

}  // namespace print_wizard_test
