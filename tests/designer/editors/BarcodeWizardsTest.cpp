// The 1-D and 2-D barcode wizards inside their modal loops, with their editors driven in turn.
#include <QComboBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "designer/editors/CBarcode2DEditor.h"
#include "designer/editors/CBarcode2DGeneral.h"
#include "designer/editors/CBarcode2DWizard.h"
#include "designer/editors/CBarcodeEditor.h"
#include "designer/editors/CBarcodeWizard.h"
#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DPaper.h"
#include "tests/designer/editors/WizardDriver.h"
#include "ui/ColorButton.h"
#include "ui/FeedbackRecorder.h"

namespace barcode_wizards_test {

namespace {

using namespace morvak;
using namespace wizardtest;
using Kind = FeedbackRecorder::Kind;

// Control ids shared by both wizards. kContent's id also appears as "id13221" in balloon entries,
// naming the control that the balloon points at.
constexpr int kContent = 13221, kTypeBox = 13219, kBorder = 13213, kSource = 13220;

// paper supplies the dpi that element-based wizards take (wizard.dpi equals paper.dpi). dialogs is
// handed to every RunWizard call, and feedback records each message shown.
struct BarcodeWizardsTest : ::testing::Test {
    DPaper paper;
    FakeDialogs dialogs;
    FeedbackRecorder feedback;
};

template <class Editor>
void Choose(Editor* editor, const QString& name)
{
    // Works for either editor type through its tree, selecting the first exact match for the name.
    editor->tree->setCurrentItem(editor->tree->findItems(name, Qt::MatchExactly).front());
}

// ---- 1-D ----

TEST_F(BarcodeWizardsTest, NewLinearWizardAndEmptyContent)
{
    CBarcodeWizard wizard(1, nullptr, 300);
    RunWizard(wizard, dialogs, [&] {
        EXPECT_EQ(Text(&wizard, kTypeBox), "Code 128");
        EXPECT_EQ(Text(&wizard, kContent), "");
        EXPECT_EQ(Text(&wizard, kBorder), "0.00");
        EXPECT_EQ(Control<ColorButton>(&wizard, 13018)->GetColor(), 0);
        EXPECT_EQ(Control<ColorButton>(&wizard, 13019)->GetColor(), -1);
        // OK with empty content is refused, which leaves exactly one balloon on the content box.
        EXPECT_FALSE(PressOk(wizard));
    });
    ASSERT_EQ(feedback.entries.size(), 1u);
    EXPECT_EQ(feedback.entries[0], (FeedbackRecorder::Entry{Kind::Balloon, "id13221", "内容不能为空"}));
}

TEST_F(BarcodeWizardsTest, ContentLengthRules)
{
    struct Row {
        const char* symbology;
        bool checkDigit;
        const char* content;
        const char* message;  // empty: accepted
    };
    // With the check digit on, content must omit it (EAN 8 takes 7 digits); with it off, it must
    // include it (8 digits). Code 128 C only needs an even length.
    const Row rows[] = {
        {"EAN 8", true, "1234567", ""},
        {"EAN 8", true, "12345670", "[EAN 8]内容长度必须等于7"},
        {"EAN 8", false, "1234567", "[EAN 8]内容长度必须等于8"},
        {"EAN 13", true, "123456789012", ""},
        {"EAN 13", true, "1234567890128", "[EAN 13]内容长度必须等于12"},
        {"EAN 13", false, "123456789012", "[EAN 13]内容长度必须等于13"},
        {"UPC A", true, "012345678905", "[UPC A]内容长度必须等于11"},
        {"UPC A", false, "01234567890", "[UPC A]内容长度必须等于12"},
        {"UPC E", true, "01234565", "[UPC E]内容长度必须等于7"},
        {"UPC E", false, "0123456", "[UPC E]内容长度必须等于8"},
        {"UPC E", false, "01234565", ""},
        {"Code 128 C", true, "12345", "[Code 128 C]内容长度必须为偶数"},
        {"Code 128 C", false, "123456", ""},
        {"ean 8", true, "12", ""},  // names compare exactly
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.symbology) + " " + row.content);
        // The fixture's recorder is shared by every row, so it is cleared before each wizard.
        feedback.entries.clear();
        CBarcodeWizard wizard(1, nullptr, 203);
        // Set before RunWizard, so the wizard opens with this type and check-digit setting.
        wizard.settings.symbology = row.symbology;
        wizard.settings.checkDigit = row.checkDigit;
        bool closed = false;
        RunWizard(wizard, dialogs, [&] {
            Type(&wizard, kContent, row.content);
            closed = PressOk(wizard);
        });
        // The wizard closes exactly when the row expects no message.
        EXPECT_EQ(closed, *row.message == 0);
        if (*row.message) {
            ASSERT_EQ(feedback.entries.size(), 1u);
            EXPECT_EQ(feedback.entries[0], (FeedbackRecorder::Entry{Kind::Balloon, "id13221", row.message}));
        } else {
            EXPECT_TRUE(feedback.entries.empty());
            // Accepted content is kept in binding.content as typed.
            EXPECT_EQ(wizard.binding.content, row.content);
        }
    }
}

TEST_F(BarcodeWizardsTest, EditorHandsBackItsValuesAndTheContentFollowsTheType)
{
    CBarcodeWizard wizard(1, nullptr, 300);
    const int result = RunWizard(wizard, dialogs, [&] {
        Type(&wizard, kContent, "AB12");
        // Cancelled: nothing changes.
        qdktest::OnNextModal<CBarcodeEditor>([](CBarcodeEditor* editor) {
            Choose(editor, "EAN 8");
            // Rejecting leaves both the type box and the content as they were.
            editor->reject();
        });
        Click(&wizard, CBarcodeWizard::kTypeButtonId);
        EXPECT_EQ(Text(&wizard, kTypeBox), "Code 128");
        EXPECT_EQ(Text(&wizard, kContent), "AB12");

        qdktest::OnNextModal<CBarcodeEditor>([](CBarcodeEditor* editor) {
            // The editor receives the wizard's dpi of 300.
            EXPECT_EQ(editor->dpi, 300);
            Choose(editor, "EAN 8");
            Control<QSpinBox>(editor, 14111)->setValue(3);
            Control<QAbstractButton>(editor, 13249)->click();  // check digit off
            editor->accept();
        });
        Click(&wizard, CBarcodeWizard::kTypeButtonId);
        EXPECT_EQ(Text(&wizard, kTypeBox), "EAN 8");
        EXPECT_EQ(Text(&wizard, kContent), "");  // "AB12" is no EAN 8 content
        // Eight digits are accepted because the editor turned the check digit off.
        Type(&wizard, kContent, "12345670");
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(wizard.settings.symbology, "EAN 8");
    EXPECT_EQ(wizard.settings.moduleWidth, 3);
    EXPECT_FALSE(wizard.settings.checkDigit);
    EXPECT_EQ(wizard.dpi, 300);
}

TEST_F(BarcodeWizardsTest, LinearWizardKeepsTheFormatWhenUnbound)
{
    DBarcode element(paper);
    element.typeName = QStringLiteral("Code 39");
    element.rawContent = QStringLiteral("AB");
    element.dataSource = QStringLiteral("Part");
    element.format = QStringLiteral("{Part}");
    element.includeAsterisks = true;
    // A margin of 150 is shown as "1.50", in hundredths.
    element.margin = 150;
    element.keyword = true;
    CBarcodeWizard wizard(1, nullptr, element);
    // includeAsterisks on the element arrives in the wizard as startStopInText.
    EXPECT_TRUE(wizard.settings.startStopInText);
    EXPECT_EQ(wizard.dpi, paper.dpi);
    RunWizard(wizard, dialogs, [&] {
        EXPECT_EQ(Text(&wizard, kBorder), "1.50");
        EXPECT_TRUE(Checked(&wizard, 15220));
        // Clicking the source control unbinds the element. After OK, dataSource is empty but the
        // 1-D wizard keeps formatText, unlike the 2-D wizard below.
        Click(&wizard, kSource);
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_EQ(wizard.binding.dataSource, "");
    EXPECT_EQ(wizard.binding.formatText, "{Part}");
    EXPECT_EQ(wizard.binding.content, "AB");
    EXPECT_EQ(wizard.border, 150);
}

// ---- 2-D ----

TEST_F(BarcodeWizardsTest, NewTwoDWizardAndEmptyContent)
{
    CBarcode2DWizard wizard(1, nullptr);
    EXPECT_EQ(wizard.settings.moduleWidth, 3);
    EXPECT_EQ(wizard.settings.moduleHeight, 3);
    EXPECT_EQ(wizard.settings.qrLevel, 1);
    EXPECT_EQ(wizard.settings.qrVersion, 0);
    EXPECT_EQ(wizard.settings.qrMask, -1);
    EXPECT_EQ(wizard.logo, nullptr);
    RunWizard(wizard, dialogs, [&] {
        EXPECT_EQ(Text(&wizard, kTypeBox), "QR Code");
        // The empty-content check here uses its own message text, ending in "！".
        EXPECT_FALSE(PressOk(wizard));
    });
    ASSERT_EQ(feedback.entries.size(), 1u);
    EXPECT_EQ(feedback.entries[0], (FeedbackRecorder::Entry{Kind::Balloon, "id13221", "内容不能为空！"}));
}

TEST_F(BarcodeWizardsTest, ModuleHeightIsSquareExceptForPdf417)
{
    struct Row {
        const char* symbology;
        int height;
    };
    // After width 2 and height 4 are set, PDF 417 keeps the height of 4, while QR Code and Data
    // Matrix store a height equal to the width.
    for (const Row& row : {Row{"PDF 417", 4}, Row{"QR Code", 2}, Row{"Data Matrix", 2}}) {
        SCOPED_TRACE(row.symbology);
        CBarcode2DWizard wizard(1, nullptr);
        RunWizard(wizard, dialogs, [&] {
            qdktest::OnNextModal<CBarcode2DEditor>([&](CBarcode2DEditor* editor) {
                Choose(editor, row.symbology);
                Control<QSpinBox>(editor, CBarcode2DGeneral::kWidthId)->setValue(2);
                Control<QSpinBox>(editor, CBarcode2DGeneral::kHeightId)->setValue(4);
                editor->accept();
            });
            Click(&wizard, CBarcode2DWizard::kTypeButtonId);
            EXPECT_EQ(Text(&wizard, kTypeBox), row.symbology);
        });
        EXPECT_EQ(wizard.settings.symbology, row.symbology);
        EXPECT_EQ(wizard.settings.moduleWidth, 2);
        EXPECT_EQ(wizard.settings.moduleHeight, row.height);
    }
}

// Writes an 8x8 solid-colour picture. QImage::save picks the format from the file extension.
QString WritePicture(const QTemporaryDir& dir, const char* name, QRgb color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

TEST_F(BarcodeWizardsTest, LogoLoadsKeepTheLastPictureAndRefuseOtherFiles)
{
    QTemporaryDir dir;
    const QString red = WritePicture(dir, "red.png", qRgb(255, 0, 0));
    const QString blue = WritePicture(dir, "blue.bmp", qRgb(0, 0, 255));
    // A text file given a .png name, so that loading has to fail on the content, not on the name.
    const QString text = dir.filePath("notes.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture\n");
    file.close();

    DBarcode2D element(paper);
    element.typeName = QStringLiteral("QR Code");
    element.rawContent = QStringLiteral("x");
    // The element points at a picture the test owns, and the wizard starts with that same pointer.
    const Picture own{7, QImage(4, 4, QImage::Format_RGB32), {}};
    element.logo = &own;

    CBarcode2DWizard wizard(1, nullptr, element);
    EXPECT_EQ(wizard.logo, &own);
    RunWizard(wizard, dialogs, [&] {
        EXPECT_TRUE(wizard.LoadLogo(red));
        // Through the file dialog.
        qdktest::OnNextModal<QFileDialog>([&](QFileDialog* chooser) {
            chooser->selectFile(blue);
            QMetaObject::invokeMethod(chooser, "accept");
        });
        Click(&wizard, CBarcode2DWizard::kLogoButtonId);
        // A failed load reports one message and keeps the last picture loaded, the blue one chosen
        // through the dialog.
        EXPECT_FALSE(wizard.LoadLogo(text));
        EXPECT_EQ(feedback.Texts(), QStringList{"图片加载失败！"});
        ASSERT_NE(wizard.logo, nullptr);
        EXPECT_EQ(wizard.logo->image.pixel(0, 0), qRgb(0, 0, 255));

        // The logo is drawn stretched into its frame.
        const QImage shot = wizard.grab().toImage();
        const QWidget* frame = Control(&wizard, CBarcode2DWizard::kLogoFrameId);
        const QPoint centre = frame->mapTo(&wizard, frame->rect().center());
        // The frame's centre is converted to the grabbed image's device pixels, since the grab may
        // be scaled by the screen's pixel ratio.
        const qreal ratio = shot.devicePixelRatio();
        const QRgb shown = shot.pixel(int(centre.x() * ratio), int(centre.y() * ratio));
        // Small tolerances allow for scaling; the logo is a solid colour, so its centre should be
        // pure blue.
        EXPECT_TRUE(qRed(shown) < 16 && qGreen(shown) < 16 && qBlue(shown) > 240) << std::hex << shown;
        EXPECT_TRUE(PressOk(wizard));
    });
    // Hands over the loaded picture once, with its encoded bytes kept. wizard.logo still points at
    // it, and a second call returns null.
    std::unique_ptr<Picture> taken = wizard.TakeLoadedLogo();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken.get(), wizard.logo);
    EXPECT_FALSE(taken->png.empty());
    EXPECT_EQ(wizard.TakeLoadedLogo(), nullptr);
}

TEST_F(BarcodeWizardsTest, TwoDWizardClearsTheFormatWhenUnboundAndStoresItsFlags)
{
    DBarcode2D element(paper);
    element.typeName = QStringLiteral("PDF 417");
    element.rawContent = QStringLiteral("line 1\nline 2");
    element.dataSource = QStringLiteral("Part");
    element.format = QStringLiteral("{Part}");
    element.moduleWidth = 2;
    element.moduleHeight = 5;
    CBarcode2DWizard wizard(1, nullptr, element);
    RunWizard(wizard, dialogs, [&] {
        EXPECT_EQ(Control<QPlainTextEdit>(&wizard, kContent)->toPlainText(), "line 1\nline 2");
        Click(&wizard, CBarcode2DWizard::kFixedSizeId);
        // Unbinding in the 2-D wizard clears formatText as well as dataSource.
        Click(&wizard, kSource);
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_EQ(wizard.binding.dataSource, "");
    EXPECT_EQ(wizard.binding.formatText, "");
    EXPECT_TRUE(wizard.fixedSize);
    // PDF 417 keeps its own module height of 5 instead of being made square.
    EXPECT_EQ(wizard.settings.moduleHeight, 5);
    // No logo was loaded in this run, so there is nothing to hand over.
    EXPECT_EQ(wizard.TakeLoadedLogo(), nullptr);
}

}  // namespace

}  // namespace barcode_wizards_test
