// The whole designer in one process, started as the program starts: a label opened from the
// command line, bound to a CSV data set, printed through the preview-and-print window into a PDF
// whose pages ZXing reads back.
#include "FrameTestSupport.h"

#include "app/frame/DesignerStartup.h"
#include "app/shell/CQDKProApp.h"
#include "app/shell/WidgetDocumentPrompts.h"
#include "data/DataLinkFile.h"
#include "data/DataSetFile.h"
#include "data/DbConnection.h"
#include "data/dialogs/CSolutionDlg.h"
#include "printing/jobs/dialogs/CQDKPreviewPro.h"
#include "tests/support/TestSupport.h"
#include "ui/UIImageButton.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace designer_end_to_end_test {

using namespace morvak;

namespace {

// The program's prompts, with the data-set choice answered by the test.
class ChoosingPrompts : public WidgetDocumentPrompts {
public:
    bool ChooseDataSet(QString& name, FieldTypeMap& fields) override
    {
        name = QStringLiteral("货品");
        fields = {{"code", 202}, {"name", 202}};
        return true;
    }
};

// Plays the user in the modal windows Print opens: OK in the query-solution dialog, then print in
// the preview-and-print window, waiting for the print thread; then closes the window.
class PrintDriver {
public:
    explicit PrintDriver(int timeoutMs) : timeoutMs_(timeoutMs)
    {
        clock_.start();
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start();
    }

    QStringList steps;
    QString status;
    bool timedOut = false;
    // The print window blocks the frame while it is open.
    bool previewModal = false;

private:
    void Step()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (clock_.elapsed() > timeoutMs_) {
            timedOut = true;
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* preview = dynamic_cast<CQDKPreviewPro*>(window); preview && preview->isVisible()) {
                    status = preview->StatusText();
                    preview->reject();
                }
            return;
        }
        if (auto* solution = dynamic_cast<CSolutionDlg*>(modal)) {
            steps << "solution";
            solution->accept();
            return;
        }
        CQDKPreviewPro* preview = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<CQDKPreviewPro*>(window); found && found->isVisible()) preview = found;
        if (!preview) return;
        if (QApplication::activeModalWidget() == preview) previewModal = true;
        if (!pressed_) {
            UIImageButton* print = preview->Button(CQDKPreviewPro::kPrintButton);
            if (!print || !print->enabled) return;
            steps << "print";
            const auto r = print->WindowRect();
            pressed_ = true;
            QTest::mouseClick(preview, Qt::LeftButton, Qt::NoModifier, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
            return;
        }
        if (preview->IsPrinting()) return;
        status = preview->StatusText();
        steps << "close";
        timer_.stop();
        preview->reject();
    }

    int timeoutMs_;
    QElapsedTimer clock_;
    QTimer timer_;
    bool pressed_ = false;
};

}  // namespace

TEST(Designer, LabelFromTheCommandLineBoundToACsvPrintsThreePdfPagesThatZxingReads)
{
    for (const char* tool : {"qpdf", "pdftoppm"}) {
        if (!qdktest::HaveTool(tool)) QDK_SKIP_MISSING_TOOL() << tool << " missing";
    }
    qdktest::ScratchUser user;
    FeedbackRecorder feedback;
    const QString root = user.Root();
    const QString out = user.Path("out");
    ASSERT_TRUE(QDir().mkpath(out));

    // The label, the CSV with its data link and data set, and a PDF file target.
    const QString label = root + "/Files/UserLabels/测试/货签.vrl";
    ASSERT_TRUE(qdktest::WriteLabelFile(label, "E2E-LABEL-0001"));
    const QString csv = user.Path("货品.csv");
    ASSERT_TRUE(qdktest::WriteAll(csv, "code,name\nQDK0001,甲\nQDK0002,乙\nQDK0003,丙\n"));
    const QString link = root + "/DataSource/货品.udl";
    ASSERT_TRUE(QDir().mkpath(root + "/DataSource"));
    ASSERT_TRUE(DataLinkFile::Write(link, DbConnection::WorkbookConnectionText(csv)));
    DataSetFile dataSet;
    dataSet.dataSource = link;
    dataSet.sql = "SELECT * FROM [货品]";
    dataSet.fields = {{"code", 202}, {"name", 202}};
    ASSERT_TRUE(QDir().mkpath(root + "/DataSet"));
    ASSERT_TRUE(dataSet.Save(root + "/DataSet/货品.json"));
    ASSERT_TRUE(qdktest::WriteAll(root + "/QDKPro.ini", ("[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n[FILE]\nType=FILE\n"
                                                         "SaveType=0\nPath=" + out + "\n").toUtf8()));

    // The program's start with the label on its command line.
    ChoosingPrompts prompts;
    CQDKProApp app;
    app.StartSettings().welcomeMs = 10;
    app.StartSettings().pluginFolder = user.Path("no-plugins");
    DesignerSetup setup;
    setup.services.prompts = &prompts;
    InstallDesignerFrame(app, setup);
    ASSERT_TRUE(app.InitInstance({"QDKPro", "--open", label}));
    CMainFramePro* frame = DesignerFrame(app);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    CQDKProDoc* doc = frame->ActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->PathText(), label);
    EXPECT_EQ(frame->windowTitle(), "货签 - QDK专业版");

    // Bound to the data set, both fields mapped, saved with the label.
    doc->ChooseDataSet();
    doc->Mapping()["code"] = "code";
    doc->Mapping()["name"] = "name";
    ASSERT_TRUE(frame->Commands().Execute(CMainFrame::kSaveLabel));
    ASSERT_TRUE(QFileInfo::exists(root + "/Solution/E2E-LABEL-0001.ini"));

    PrintDriver driver(60000);
    ASSERT_TRUE(frame->Commands().Execute(CMainFrame::kPrint));
    EXPECT_FALSE(driver.timedOut) << feedback.Texts().join('|').toStdString();
    EXPECT_TRUE(driver.previewModal);
    EXPECT_EQ(driver.steps, QStringList({"solution", "print", "close"}));
    EXPECT_EQ(driver.status, "打印完成！总计：3 成功：3 失败：0");

    const QStringList pdfs = QDir(out).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    const QString pdf = QDir(out).filePath(pdfs[0]);
    const qdktest::CommandResult check = qdktest::RunCommand("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    const qdktest::CommandResult pages = qdktest::RunCommand("pdftoppm", {"-r", "300", "-png", pdf, user.Path("page")});
    ASSERT_EQ(pages.exitCode, 0) << pages.err;
    EXPECT_FALSE(QFileInfo::exists(user.Path("page-4.png")));
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const QImage page(user.Path(QString("page-%1.png").arg(i)));
        ASSERT_FALSE(page.isNull());
        const qdktest::Decoded decoded = qdktest::DecodeBarcode(page);
        EXPECT_EQ(decoded.text, "QDK000" + std::to_string(i));
    }
    app.ExitInstance();
}

}  // namespace designer_end_to_end_test
