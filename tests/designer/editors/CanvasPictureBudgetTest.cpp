// The picture budget on the designer's side: every way a picture comes into a label is weighed
// against it, so that what the designer saves its readers take back.
#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <functional>
#include <utility>

#include "designer/editors/CBarcode2DWizard.h"
#include "designer/editors/CImageEditor.h"
#include "model/design/DImage.h"
#include "model/design/LabelReader.h"
#include "model/design/LabelWriter.h"
#include "model/file/PictureBudget.h"
#include "tests/designer/editors/CanvasTestSupport.h"
#include "tests/support/ReopenedLabel.h"

namespace canvas_picture_budget_test {

namespace {

using namespace canvastest;

// The label holds one picture of 40 x 30 pixels; the budget takes 2000, so a second one of that
// size is one too many.
struct PictureBudgetTest : CanvasTest {
    // Lives as long as the fixture, so the picture file stays readable through each test.
    QTemporaryDir dir;
    QString file;  // a picture file of 40 x 30 pixels
    DImage* image = nullptr;

    PictureBudgetTest()
    {
        // One 40 by 30 picture is 1200 pixels; a second makes 2400, past the 2000 budget.
        SetPictureBudget(2000);
        file = dir.filePath(QStringLiteral("p.png"));
        EXPECT_TRUE(Picture(40, 30).save(file));
        auto element = DImage::CreateAt(canvas.paper, {100, 100});
        element->width = element->height = 1000;
        element->picture = canvas.pictures.AddImage(Picture(40, 30));
        image = Add(std::move(element));
        canvas.SelectElement(image);
        dialogs.pictureFile = file;
    }
    // Sets the budget back to 0 so tests that run later do not inherit 2000.
    ~PictureBudgetTest() override { SetPictureBudget(0); }

    static QImage Picture(int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return picture;
    }

    // Fails the test when the label as saved cannot be read back.
    void ExpectReopens()
    {
        qdktest::ReopenedLabel label;
        qdktest::Reopen(canvas.paper, canvas.elements, label);
    }
};

const QString kTooLarge = QStringLiteral("加入后标签将过大！\n标签中的图片共 1 万像素，超过上限 0 万像素。");

TEST_F(PictureBudgetTest, EveryWayInRefusesAPictureThatWouldTakeTheLabelPastTheBudget)
{
    using Way = std::function<bool()>;  // true when a picture was added
    const std::pair<const char*, Way> ways[] = {
        {"paste", [&] { return canvas.CopyToClipboard() && canvas.PasteFromClipboard(); }},
        {"duplicate",
         [&] {
             // Duplicate reports nothing, so a picture counts as added when the element count
             // grew.
             canvas.DuplicateElements(200, 200);
             return canvas.elements.size() > 1;
         }},
        {"drop", [&] { return canvas.DropImage(Picture(40, 30), {10, 10, 50, 40}); }},
        {"insert", [&] { return canvas.InsertImage({300, 300}); }},
        {"picture property",
         [&] {
             auto* other = Add(DImage::CreateAt(canvas.paper, {0, 0}));
             // Counts only when the property was taken and the new element ended up with a
             // picture.
             return canvas.SetElementProperty(other->id, QStringLiteral("图标"), file) && other->picture;
         }},
        {"logo of a new code",
         [&] {
             // Either the wizard's LoadLogo or the insert may refuse; the way counts as added only
             // when both succeed.
             bool loaded = true;
             Answer<CBarcode2DWizard>([&](CBarcode2DWizard& wizard) {
                 loaded = wizard.LoadLogo(file);
                 wizard.binding.content = QStringLiteral("QDK");
                 return int(QDialog::Accepted);
             });
             return canvas.InsertBarcode2D({300, 300}) && loaded;
         }},
        {"picture of another picture element",
         [&] {
             auto* other = Add(DImage::CreateAt(canvas.paper, {0, 0}));
             bool loaded = true;
             Answer<CImageEditor>([&](CImageEditor& editor) {
                 loaded = editor.LoadPicture(file);
                 return int(QDialog::Accepted);
             });
             return canvas.EditImage(*other) && loaded && other->picture;
         }},
    };
    for (const auto& [name, add] : ways) {
        SCOPED_TRACE(name);
        // The image is selected again before each way, since paste and duplicate work on the
        // selection.
        canvas.SelectElement(image);
        feedback.entries.clear();
        EXPECT_FALSE(add());
        EXPECT_EQ(feedback.Texts(), QStringList{kTooLarge});
        // After each refusal the label as saved must still read back.
        ExpectReopens();
    }
}

TEST_F(PictureBudgetTest, APictureOrLogoReplacedIsNotCountedTwice)
{
    Answer<CImageEditor>([&](CImageEditor& editor) {
        EXPECT_TRUE(editor.LoadPicture(file));
        return int(QDialog::Accepted);
    });
    // Replacing the image's 1200-pixel picture with one of the same size keeps the total at 1200,
    // so it is taken.
    EXPECT_TRUE(canvas.EditImage(*image));
    EXPECT_TRUE(canvas.SetElementProperty(image->id, QStringLiteral("图标"), file));

    auto code = std::make_unique<DBarcode2D>(canvas.paper);
    code->typeName = QStringLiteral("QR Code");
    code->rawContent = code->content = QStringLiteral("QDK");
    code->Regenerate(true);
    // Deleting the selected image leaves the code's logo as the only picture counted.
    canvas.DeleteSelected();
    DBarcode2D* added = Add(std::move(code));
    // A second logo replaces the first; were both counted, 2400 pixels would pass the budget.
    for (int edit = 0; edit < 2; ++edit) {
        Answer<CBarcode2DWizard>([&](CBarcode2DWizard& wizard) {
            EXPECT_TRUE(wizard.LoadLogo(file));
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(canvas.EditBarcode2D(*added));
    }
    EXPECT_NE(added->logo, nullptr);
    EXPECT_TRUE(feedback.entries.empty());
    ExpectReopens();
}

}  // namespace

}  // namespace canvas_picture_budget_test
