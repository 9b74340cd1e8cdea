// The designer canvas creating objects through their wizards and editing them through their
// wizards and editors, the wizards answered by the test. An answered wizard skips its own OK, so
// where the object's font matters the answer sets the line height that OK would have stored.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

#include "designer/editors/CBarcode2DWizard.h"
#include "designer/editors/CBarcodeWizard.h"
#include "designer/editors/CBoxEditor.h"
#include "designer/editors/CDataGridWizard.h"
#include "designer/editors/CImageEditor.h"
#include "designer/editors/CLabelMultiline.h"
#include "designer/editors/CLabelWizard.h"
#include "designer/editors/CTableWizard.h"
#include "designer/editors/CTriangleEditor.h"
#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DBox.h"
#include "model/design/DGrid.h"
#include "model/design/DImage.h"
#include "model/design/DLabelMultiline.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DTable.h"
#include "model/design/DTriangle.h"
#include "model/design/ElementText.h"
#include "model/design/LabelWriter.h"
#include "model/print/KLabel.h"
#include "printing/engine/VRLContext.h"
#include "tests/designer/editors/CanvasTestSupport.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ReopenedLabel.h"

namespace canvas_objects_test {

namespace {

using namespace canvastest;

// Adds to CanvasTest two helpers: one checks that an action left exactly one new undo snapshot and
// one selected element, and one puts a field-bound single-line text on the canvas directly,
// without a wizard.
struct ObjectsTest : CanvasTest {
    // The only selected object, which the last snapshot (of kind 2) added.
    DElement* OnlyNewSelection(size_t snapshotsBefore)
    {
        // Comparing against the count taken before the action shows that exactly one snapshot was
        // added, not merely that some snapshot exists.
        EXPECT_EQ(canvas.UndoList().Count(), snapshotsBefore + 1);
        EXPECT_EQ(Snapshots().back(), DAction::kAdded);
        EXPECT_EQ(canvas.selection.size(), 1u);
        // These are EXPECTs, so the test goes on after a miss; returning null on an empty
        // selection makes the caller's dynamic_cast give null, and its ASSERT_NE then stops the
        // test instead of dereferencing nothing.
        return canvas.selection.empty() ? nullptr : canvas.selection.begin()->second;
    }

    // Goes through CanvasTest::Add, so no dialog is answered and the text is on the canvas before
    // the wizard under test runs.
    DLabelSingleline* BoundText(const QString& field, const QString& content, bool keyword = false)
    {
        auto text = std::make_unique<DLabelSingleline>(canvas.paper);
        text->dataSource = field;
        // Typed and shown content start equal, since no format has been applied to this text.
        text->rawContent = text->content = content;
        text->keyword = keyword;
        return Add(std::move(text));
    }
};

TEST_F(ObjectsTest, TablesAndGridsStartAtOneMillimetreWhereverClicked)
{
    // Taken just before the insert so OnlyNewSelection can check that the insert alone added one
    // snapshot.
    size_t before = canvas.UndoList().Count();
    Answer<CTableWizard>([](CTableWizard& wizard) {
        EXPECT_EQ(wizard.columnWidth, 2100);  // the wizard splits this label's 63 mm
        wizard.rows = 2;
        wizard.columns = 3;
        wizard.columnWidth = 1500;
        wizard.rowHeight = 700;
        wizard.angle = 90;
        wizard.lineStyle = 2;
        return int(QDialog::Accepted);
    });
    // Clicked at (3000, 2000), but the table is expected at (100, 100), one millimetre from the
    // corner, not at the click.
    ASSERT_TRUE(canvas.InsertTable({3000, 2000}));
    auto* table = dynamic_cast<DTable*>(OnlyNewSelection(before));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->x, 100);
    EXPECT_EQ(table->y, 100);
    // The accepted column width is repeated once per column (3 × 1500), and the row height once
    // per row (2 × 700).
    EXPECT_EQ(table->columnWidths, (std::vector<int32_t>{1500, 1500, 1500}));
    EXPECT_EQ(table->rowHeights, (std::vector<int32_t>{700, 700}));
    EXPECT_EQ(table->angle, 90);
    EXPECT_EQ(table->lineStyle, 2);

    before = canvas.UndoList().Count();
    // The answer sets the font itself because an answered wizard skips the OK that would store it;
    // lfHeight 500 is then expected unchanged on the grid.
    LOGFONTW font{};
    font.lfHeight = 500;
    Answer<CDataGridWizard>([&](CDataGridWizard& wizard) {
        wizard.dataSource = QStringLiteral("明细");
        wizard.rowCount = 7;
        // rowCountType 1 comes back as the grid's rowsFromData 1.
        wizard.rowCountType = 1;
        wizard.font = font;
        // The third string of a DGridColumn is the column's DataSource, as the check on "Name"
        // further down shows.
        wizard.columns = {DGridColumn{QStringLiteral("品名"), {}, QStringLiteral("Name"), 0, 2, 0}};
        return int(QDialog::Accepted);
    });
    // Again placed at (100, 100) whatever the click.
    ASSERT_TRUE(canvas.InsertGrid({4000, 4000}));
    auto* grid = dynamic_cast<DGrid*>(OnlyNewSelection(before));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->x, 100);
    EXPECT_EQ(grid->y, 100);
    // 6300 is the 6500 paper width less 100 on each side, the same 63 mm the table wizard's
    // comment names.
    EXPECT_EQ(grid->width, 6300);
    EXPECT_EQ(grid->dataSource, QStringLiteral("明细"));
    EXPECT_EQ(grid->rowCount, 7);
    EXPECT_EQ(grid->rowsFromData, 1);
    EXPECT_EQ(grid->font.lfHeight, 500);
    ASSERT_EQ(grid->columns.size(), 1u);
    EXPECT_EQ(grid->columns[0].DataSource, QStringLiteral("Name"));

    // A rejected wizard makes InsertTable return false, and the element count stays at the table
    // and the grid.
    Answer<CTableWizard>([](CTableWizard&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(canvas.InsertTable({0, 0}));
    EXPECT_EQ(canvas.elements.size(), 2u);
}

TEST_F(ObjectsTest, PictureSizeFollowsDpiAndZoom)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("p.png"));
    // The sizes expected below fit pixels × 2540 / (203 × zoom): 203 px at zoom 1 gives 2540 and
    // at zoom 2 gives 1270; 406 px gives 5080 and 2540.
    QImage image(203, 406, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(png));
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    // A file that exists but holds no image, so loading it fails instead of the path being
    // missing.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    const struct {
        float zoom;
        int32_t width;
        int32_t height;
    } cases[] = {{1.0f, 2540, 5080}, {2.0f, 1270, 2540}};
    // InsertImage takes its picture from the path set on the fake dialogs.
    dialogs.pictureFile = png;
    for (const auto& c : cases) {
        canvas.zoom = c.zoom;
        const size_t before = canvas.UndoList().Count();
        ASSERT_TRUE(canvas.InsertImage({300, 400}));
        auto* picture = dynamic_cast<DImage*>(OnlyNewSelection(before));
        ASSERT_NE(picture, nullptr);
        // Unlike tables and grids, a picture is placed at the click.
        EXPECT_EQ(picture->x, 300);
        EXPECT_EQ(picture->width, c.width);
        EXPECT_EQ(picture->height, c.height);
        ASSERT_NE(picture->picture, nullptr);
        EXPECT_EQ(picture->picture->image.size(), QSize(203, 406));
    }
    // Each insert adds the file to the picture store again, so two inserts of one file leave two
    // stored pictures.
    EXPECT_EQ(canvas.pictures.Count(), 2u);

    dialogs.pictureFile = broken;
    // A picture that fails to load is refused with a message; an empty path after it is refused as
    // well.
    EXPECT_FALSE(canvas.InsertImage({0, 0}));
    EXPECT_EQ(feedback.Texts(), QStringList{QStringLiteral("图片加载失败！")});
    dialogs.pictureFile = QString();
    EXPECT_FALSE(canvas.InsertImage({0, 0}));
    // Neither refusal adds an element or a stored picture.
    EXPECT_EQ(canvas.elements.size(), 2u);
    EXPECT_EQ(canvas.pictures.Count(), 2u);
}

TEST_F(ObjectsTest, CodesWithoutContentAreNotAdded)
{
    // The answers accept but leave the content empty, so both inserts refuse.
    Answer<CBarcodeWizard>([](CBarcodeWizard&) { return int(QDialog::Accepted); });
    EXPECT_FALSE(canvas.InsertBarcode({0, 0}));
    Answer<CBarcode2DWizard>([](CBarcode2DWizard&) { return int(QDialog::Accepted); });
    EXPECT_FALSE(canvas.InsertBarcode2D({0, 0}));
    EXPECT_TRUE(canvas.elements.empty());
    // No selection report either, since nothing was added or selected.
    EXPECT_TRUE(reports.counts.empty());

    Answer<CBarcodeWizard>([](CBarcodeWizard& wizard) {
        EXPECT_EQ(wizard.dpi, 203);
        wizard.binding.content = QStringLiteral("12345678");
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(canvas.InsertBarcode({500, 600}));
    // Before is 0 because the two refused inserts left no undo snapshot.
    auto* code = dynamic_cast<DBarcode*>(OnlyNewSelection(0));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->content, QStringLiteral("12345678"));
    EXPECT_NE(code->symbol, nullptr);
    EXPECT_GT(code->width, 0);
    EXPECT_EQ(reports.counts, std::vector<int>{1});  // the 1-D insert reports by itself
}

TEST_F(ObjectsTest, BoundTextsShowTheirFormatAndKeepOneKeyword)
{
    DLabelSingleline* other = BoundText(QStringLiteral("B"), QStringLiteral("world"), true);
    const size_t before = canvas.UndoList().Count();
    Answer<CLabelWizard>([](CLabelWizard& wizard) {
        // The wizard's font is set by the answer, since OK, which would store its line height, is
        // skipped.
        wizard.font = DefaultTextFont();
        // The wizard lists the other bound texts' fields and contents, which the format below
        // draws on.
        EXPECT_EQ(wizard.binding.otherFieldValues, (std::map<QString, QString>{{"B", "world"}}));
        wizard.binding.dataSource = QStringLiteral("A");
        wizard.binding.content = QStringLiteral("hello");
        // In the format, {"A"} takes this text's own content and {"B"} the other text's, giving
        // "hello-world".
        wizard.binding.formatText = QStringLiteral("{\"A\"}-{\"B\"}");
        // Asking for keyword here takes it from the other text, so at most one text keeps it.
        wizard.binding.keyword = true;
        wizard.binding.autoSerial = true;
        // The flow name is what ends up as serialFactorName.
        wizard.binding.flowId = QStringLiteral("F1");
        wizard.binding.flowName = QStringLiteral("批号");
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(canvas.InsertText(false, {700, 800}));
    auto* text = dynamic_cast<DLabelSingleline*>(OnlyNewSelection(before));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->x, 700);
    EXPECT_EQ(text->rawContent, QStringLiteral("hello"));
    EXPECT_EQ(text->content, QStringLiteral("hello-world"));
    EXPECT_TRUE(text->keyword);
    EXPECT_FALSE(other->keyword);
    EXPECT_TRUE(text->autoSerial);
    EXPECT_EQ(text->serialFactorName, QStringLiteral("批号"));
    EXPECT_GT(text->width, 0);  // laid out

    // Binding the other text as keyword again clears the new one.
    Answer<CLabelWizard>([](CLabelWizard& wizard) {
        wizard.font = DefaultTextFont();
        // Now the list names A and not B: the text being edited is left out of its own list.
        EXPECT_EQ(wizard.binding.otherFieldValues, (std::map<QString, QString>{{"A", "hello"}}));
        wizard.binding.keyword = true;
        return int(QDialog::Accepted);
    });
    // The answer here only sets keyword, so the other text takes it back and the new text loses
    // it.
    EXPECT_TRUE(canvas.EditSinglelineText(*other));
    EXPECT_TRUE(other->keyword);
    EXPECT_FALSE(text->keyword);

    // Unbinding drops the format and the serial factor; the typed content is shown.
    Answer<CLabelWizard>([](CLabelWizard& wizard) {
        wizard.font = DefaultTextFont();
        // With the field cleared, format, auto serial and serial factor are all dropped, and
        // content falls back to the typed rawContent.
        wizard.binding.dataSource.clear();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(canvas.EditSinglelineText(*text));
    EXPECT_TRUE(text->format.isEmpty());
    EXPECT_FALSE(text->autoSerial);
    EXPECT_TRUE(text->serialFactorId.isEmpty());
    EXPECT_EQ(text->content, QStringLiteral("hello"));
}

// Field names longer than a record's field, bound through the wizard, come back whole from the
// label bytes: pasted, and in the print context, also two that share their first 49 bytes.
TEST_F(ObjectsTest, LongFieldNamesStayWholeInTheLabelBytes)
{
    const QString name = QStringLiteral("商品名称规格型号及产地说明生产日期批次号码");
    const QString twin = QStringLiteral("商品名称规格型号及产地说明生产日期批次编号");
    std::vector<DElement*> inserted;
    // Both names go through the same wizard insert, each checked to add exactly one snapshot.
    for (const QString& field : {name, twin}) {
        const size_t before = canvas.UndoList().Count();
        Answer<CLabelWizard>([field](CLabelWizard& wizard) {
            wizard.font = DefaultTextFont();
            wizard.binding.dataSource = field;
            wizard.binding.content = QStringLiteral("样品");
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(canvas.InsertText(false, {700, 800}));
        inserted.push_back(OnlyNewSelection(before));
    }
    // Selecting both so that one copy carries the two texts.
    canvas.SelectElement(inserted[0]);
    canvas.ToggleSelected(inserted[1]);
    ASSERT_TRUE(canvas.CopyToClipboard());
    // The bytes on the clipboard under the canvas's own format, read here the way the print
    // context takes label bytes.
    const QByteArray copied =
        QApplication::clipboard()->mimeData()->data(QString::fromLatin1(UICanvas::kClipboardFormat));

    VRLContext context;
    // A return of 0 is success, which the ASSERT_EQ holds the load to.
    ASSERT_EQ(context.LoadLabelBytes(reinterpret_cast<const uint8_t*>(copied.data()), copied.size(), 0, 1), 0);
    ASSERT_EQ(context.Elements().size(), 2u);
    // Each element read back carries its name whole, in the order copied, and the two names are
    // not confused with each other.
    EXPECT_EQ(static_cast<const KLabel&>(*context.Elements()[0]).dataSource, name);
    EXPECT_EQ(static_cast<const KLabel&>(*context.Elements()[1]).dataSource, twin);

    // Pasting the same bytes back into the designer must give the names back whole as well.
    ASSERT_TRUE(canvas.PasteFromClipboard());
    ASSERT_EQ(canvas.selection.size(), 2u);
    EXPECT_EQ(static_cast<const DLabel*>(canvas.selection.at(1))->dataSource, name);
    EXPECT_EQ(static_cast<const DLabel*>(canvas.selection.at(2))->dataSource, twin);
}

// Every way a grid takes a field name keeps one its record holds whole (49 bytes) through save,
// reopen and print, and refuses one byte more with the wizard's message, the label as it was.
TEST_F(ObjectsTest, AGridsFieldNameIsKeptWholeOrRefusedOnEveryWayIn)
{
    const QString fits = QString(16, QChar(0x660E)) + "a";  // 16 × 3 + 1 = 49 bytes
    // One byte past the 49 that fits, so it must be refused on every way in.
    const QString tooLong = fits + "b";
    // The name the grid holds before each attempt; a refusal must leave it in place.
    const QString stored = QStringLiteral("明细");
    // Label bytes of one grid named name; a name past the record's room goes into the record's
    // field whole, without its NUL, as no writer of ours would store it.
    const auto gridBytes = [&](const QString& name) {
        ElementMap one;
        auto grid = std::make_unique<DGrid>(canvas.paper);
        grid->id = 1;
        // Written with fits, a name the writer can store; longer names are spliced in afterwards.
        grid->dataSource = fits;
        grid->columns = {DGridColumn{QStringLiteral("品名"), {}, QStringLiteral("Name"), 0, 2, 0}};
        one.emplace(1, std::move(grid));
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(WriteLabelBytes(canvas.paper, one, bytes));
        QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        // For tooLong, fits' 49 bytes plus their NUL (50) are replaced by tooLong's 50 bytes, so
        // the record keeps its length and only the NUL is gone.
        if (name != fits) data.replace(fits.toUtf8() + '\0', name.toUtf8());
        return data;
    };
    enum class Way { Wizard, Properties, Paste };
    const std::pair<Way, const char*> ways[] = {
        {Way::Wizard, "wizard"}, {Way::Properties, "properties pane"}, {Way::Paste, "paste"}};
    for (const auto& [way, wayName] : ways) {
        for (const QString& name : {fits, tooLong}) {
            SCOPED_TRACE(std::string(wayName) + " " + std::to_string(name.toUtf8().size()) + " bytes");
            // Each case starts from a canvas holding just one grid, so earlier cases leave nothing
            // behind.
            canvas.elements.clear();
            canvas.selection.clear();
            auto* grid = Add(std::make_unique<DGrid>(canvas.paper));
            grid->dataSource = stored;
            grid->columns = {DGridColumn{QStringLiteral("品名"), {}, QStringLiteral("Name"), 0, 2, 0}};
            // Used to check that a refused name adds no undo snapshot.
            const size_t snapshots = canvas.UndoList().Count();
            // Cleared so only this attempt's message is compared.
            feedback.entries.clear();
            bool taken = false;
            switch (way) {
                case Way::Wizard:
                    Answer<CDataGridWizard>([&](CDataGridWizard& wizard) {
                        // The real dialog runs: the hook types the name into the field and presses
                        // OK; when PressOk reports false, reject() makes exec() return anyway.
                        qdktest::OnNextModal<CDataGridWizard>([&](CDataGridWizard* shown) {
                            wizardtest::Type(shown, CDataGridWizard::kDataSourceId, name);
                            if (!wizardtest::PressOk(*shown)) shown->reject();
                        });
                        return wizard.exec();
                    });
                    taken = canvas.EditGrid(*grid);
                    break;
                case Way::Properties:
                    // The property is addressed by the pane's entry name and the grid's id.
                    taken = canvas.SetElementProperty(grid->id, QStringLiteral("数据件"), PropertyValue(name));
                    break;
                case Way::Paste: {
                    // The clipboard takes ownership of the QMimeData it is given.
                    auto* data = new QMimeData;
                    data->setData(QString::fromLatin1(UICanvas::kClipboardFormat), gridBytes(name));
                    QApplication::clipboard()->setMimeData(data);
                    taken = canvas.PasteFromClipboard();
                    break;
                }
            }
            // A refused name leaves the message, one element (nothing pasted), the old name and
            // the undo count all as they were.
            if (name == tooLong) {
                EXPECT_FALSE(taken);
                EXPECT_EQ(feedback.Texts(), QStringList{DGrid::FieldNameTooLong()});
                ASSERT_EQ(canvas.elements.size(), 1u);
                EXPECT_EQ(grid->dataSource, stored);
                EXPECT_EQ(canvas.UndoList().Count(), snapshots);
                continue;
            }
            EXPECT_TRUE(taken);
            // On failure the streamed text shows which messages appeared.
            EXPECT_TRUE(feedback.entries.empty()) << feedback.Texts().join('|').toStdString();
            std::vector<uint8_t> saved;
            ASSERT_TRUE(WriteLabelBytes(canvas.paper, canvas.elements, saved));
            qdktest::ReopenedLabel reopened;
            qdktest::Reopen(canvas.paper, canvas.elements, reopened);
            // rbegin takes the highest key; the test expects that to be the grid that took the
            // name, which in the paste case is the pasted grid, not the one added at the start.
            const auto* back = dynamic_cast<const DGrid*>(reopened.elements.rbegin()->second.get());
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->dataSource, fits);
            // The print context binds the grid to the member of that name.
            VRLContext context;
            ASSERT_EQ(context.LoadLabelBytes(saved.data(), saved.size(), 0, 1), 0) << context.Message().toStdString();
            Json::Value record;
            // The default record has a member for each bound field name, so the full 49-byte name
            // must appear there, not a cut one.
            context.BuildDefaultRecord(record);
            EXPECT_TRUE(record.isMember(fits.toStdString())) << record.toStyledString();
        }
    }
}

TEST_F(ObjectsTest, TextEditsNeedAFieldOrContent)
{
    auto* plain = Add(std::make_unique<DLabelSingleline>(canvas.paper));
    plain->rawContent = plain->content = QStringLiteral("固定");
    // The answer both clears the content and changes the angle, so the check below also shows that
    // a refusal keeps the angle.
    Answer<CLabelWizard>([](CLabelWizard& wizard) {
        wizard.font = DefaultTextFont();
        wizard.binding.content.clear();
        wizard.angle = 90;
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(canvas.EditSinglelineText(*plain));
    EXPECT_EQ(plain->rawContent, QStringLiteral("固定"));
    // Refused: an unbound text with no content keeps its content and its angle.
    EXPECT_EQ(plain->angle, 0);

    // A bound text may be emptied.
    DLabelSingleline* bound = BoundText(QStringLiteral("B"), QStringLiteral("x"));
    EXPECT_TRUE(canvas.EditSinglelineText(*bound));
    EXPECT_TRUE(bound->rawContent.isEmpty());
    EXPECT_EQ(bound->angle, 90);
}

TEST_F(ObjectsTest, MultilineEditDropsSerialFactorAndKeyword)
{
    auto* text = Add(std::make_unique<DLabelMultiline>(canvas.paper));
    text->dataSource = QStringLiteral("地址");
    text->rawContent = text->content = QStringLiteral("上海");
    text->autoSerial = true;
    text->serialFactorId = QStringLiteral("F1");
    text->serialFactorName = QStringLiteral("批号");
    text->keyword = true;
    // Editing the text drops its serial factor and keyword, though the answer touches neither.
    Answer<CLabelMultiline>([](CLabelMultiline& wizard) {
        wizard.font = DefaultTextFont();
        EXPECT_EQ(wizard.binding.dataSource, QStringLiteral("地址"));
        wizard.binding.content = QStringLiteral("北京");
        // The wizard's verticalAlign is stored as the text's vAlign.
        wizard.verticalAlign = 2;
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(canvas.EditMultilineText(*text));
    EXPECT_EQ(text->content, QStringLiteral("北京"));
    EXPECT_EQ(text->vAlign, 2);
    EXPECT_FALSE(text->autoSerial);
    EXPECT_TRUE(text->serialFactorId.isEmpty());
    EXPECT_TRUE(text->serialFactorName.isEmpty());
    EXPECT_FALSE(text->keyword);
}

TEST_F(ObjectsTest, BoxRadiusIsKeptWithinHalfTheShorterSide)
{
    // The box is 1000 by 600, so half its shorter side is 300.
    auto* box = Add(DBox::CreateAt(canvas.paper, {0, 0}, {1000, 600}));
    // 400 is cut to 300, -5 is raised to 0, and 250 already fits and is kept.
    for (const auto& [requested, stored] : {std::pair{400, 300}, {-5, 0}, {250, 250}}) {
        // An init-capture, since a lambda cannot capture a structured binding by name before
        // C++20.
        Answer<CBoxEditor>([requested = requested](CBoxEditor& editor) {
            editor.cornerRadius = requested;
            editor.fillColor = 0xFF;
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(canvas.EditBox(*box));
        EXPECT_EQ(box->cornerRadius, stored) << requested;
        EXPECT_EQ(box->fillColor, 0xFF);
    }
    // The answer changes the fill but rejects, so the fill stays 0xFF and EditBox reports no
    // change.
    Answer<CBoxEditor>([](CBoxEditor& editor) {
        editor.fillColor = 0;
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(canvas.EditBox(*box));
    EXPECT_EQ(box->fillColor, 0xFF);
}

TEST_F(ObjectsTest, TriangleKindSetsItsHeight)
{
    const struct {
        int32_t kind;
        int32_t storedKind;
        int32_t height;
    } cases[] = {{DTriangle::kEquilateral, DTriangle::kEquilateral, 866},
                 {DTriangle::kRightIsosceles, DTriangle::kRightIsosceles, 1000},
                 {DTriangle::kRight, DTriangle::kRight, 600},
                 {9, DTriangle::kEquilateral, 866}};
    for (const auto& c : cases) {
        auto* triangle = Add(DTriangle::CreateAt(canvas.paper, {0, 0}, {1000, 600}));
        ASSERT_EQ(triangle->triangleKind, DTriangle::kIsosceles);
        Answer<CTriangleEditor>([&](CTriangleEditor& editor) {
            EXPECT_EQ(editor.triangleKind, DTriangle::kIsosceles);
            editor.triangleKind = c.kind;
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(canvas.EditTriangle(*triangle));
        EXPECT_EQ(triangle->triangleKind, c.storedKind) << c.kind;
        EXPECT_EQ(triangle->height, c.height) << c.kind;
        EXPECT_EQ(triangle->width, 1000);
    }
}

TEST_F(ObjectsTest, TwoDInsertKeepsItsLogoInThePictureStore)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    QImage logo(12, 12, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(png));
    Answer<CBarcode2DWizard>([&](CBarcode2DWizard& wizard) {
        // The logo is loaded into the wizard, which is gone once the insert returns.
        EXPECT_TRUE(wizard.LoadLogo(png));
        wizard.binding.content = QStringLiteral("https://example.com");
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(canvas.InsertBarcode2D({200, 300}));
    // Before is 0 because this fixture starts with an empty undo list.
    auto* code = dynamic_cast<DBarcode2D*>(OnlyNewSelection(0));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->x, 200);
    EXPECT_NE(code->symbol, nullptr);
    ASSERT_NE(code->logo, nullptr);  // the wizard is gone; the store keeps the picture
    EXPECT_EQ(canvas.pictures.Count(), 1u);
    // The stored picture holds the loaded pixels, not just an entry in the store.
    EXPECT_EQ(code->logo->image.pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(ObjectsTest, PictureEditTakesTheNewPictureAtTheZoom)
{
    auto* image = Add(DImage::CreateAt(canvas.paper, {0, 0}));
    image->picture = canvas.pictures.AddImage(QImage(10, 10, QImage::Format_RGB32));
    const int32_t former = image->picture->id;
    // At zoom 2 the new 203 by 406 picture gives 1270 by 2540, as in the insert test.
    canvas.zoom = 2.0f;
    Answer<CImageEditor>([](CImageEditor& editor) {
        EXPECT_FALSE(editor.notPrinted);
        // The editor's newPicture replaces the picture; notPrinted is stored inverted as
        // printable.
        editor.newPicture = std::make_unique<QImage>(203, 406, QImage::Format_RGB32);
        editor.notPrinted = true;
        editor.dataSource = QStringLiteral("照片");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(canvas.EditImage(*image));
    EXPECT_EQ(image->width, 1270);
    EXPECT_EQ(image->height, 2540);
    EXPECT_FALSE(image->printable);
    EXPECT_EQ(image->dataSource, QStringLiteral("照片"));
    EXPECT_EQ(image->picture->image.size(), QSize(203, 406));
    EXPECT_NE(canvas.pictures.Find(former), nullptr);  // undo snapshots may still show it
}

TEST_F(ObjectsTest, LinearEditEncodesTheNewShownText)
{
    auto code = std::make_unique<DBarcode>(canvas.paper);
    code->typeName = QStringLiteral("Code 128");
    code->moduleWidth = 2;
    code->barHeight = 500;
    code->dataSource = QStringLiteral("SKU");
    code->format = QStringLiteral("{\"SKU\"}-X");
    code->rawContent = QStringLiteral("123");
    code->content = QStringLiteral("123-X");
    // Regenerated before adding so the code has a symbol to compare against after the edit.
    code->Regenerate();
    DBarcode* added = Add(std::move(code));
    const auto symbol = added->symbol;
    ASSERT_NE(symbol, nullptr);

    Answer<CBarcodeWizard>([](CBarcodeWizard& wizard) {
        EXPECT_EQ(wizard.binding.formatText, QStringLiteral("{\"SKU\"}-X"));
        // Emptying the content is refused even though the code is bound to a field.
        wizard.binding.content.clear();
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(canvas.EditBarcode(*added));
    EXPECT_EQ(added->rawContent, QStringLiteral("123"));

    Answer<CBarcodeWizard>([](CBarcodeWizard& wizard) {
        wizard.binding.content = QStringLiteral("4567");
        return int(QDialog::Accepted);
    });
    // The new typed content goes through the format, so "4567" is shown as "4567-X" and a new
    // symbol is made.
    EXPECT_TRUE(canvas.EditBarcode(*added));
    EXPECT_EQ(added->rawContent, QStringLiteral("4567"));
    EXPECT_EQ(added->content, QStringLiteral("4567-X"));
    EXPECT_NE(added->symbol, symbol);
}

TEST_F(ObjectsTest, TwoDEditRegeneratesOnlyForSymbolValues)
{
    auto code = std::make_unique<DBarcode2D>(canvas.paper);
    code->typeName = QStringLiteral("QR Code");
    code->rawContent = code->content = QStringLiteral("ABC");
    code->moduleWidth = code->moduleHeight = 3;
    code->Regenerate(true);
    DBarcode2D* added = Add(std::move(code));
    ASSERT_NE(added->symbol, nullptr);
    const auto symbol = added->symbol;
    const int32_t width = added->width;

    Answer<CBarcode2DWizard>([](CBarcode2DWizard& wizard) {
        // A border alone keeps the same symbol and widens the code by the border on each side: 2 ×
        // 100.
        wizard.border = 100;
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(canvas.EditBarcode2D(*added));
    EXPECT_EQ(added->symbol, symbol);
    EXPECT_EQ(added->width, width + 200);

    Answer<CBarcode2DWizard>([](CBarcode2DWizard& wizard) {
        // New content changes the symbol itself, so a new one is made, and with the longer content
        // the code grows beyond the border's 200.
        wizard.binding.content = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(canvas.EditBarcode2D(*added));
    EXPECT_NE(added->symbol, symbol);
    EXPECT_EQ(added->content, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
    EXPECT_GT(added->width, width + 200);
}

TEST_F(ObjectsTest, GridEditReportsOnlyAChange)
{
    auto* grid = Add(std::make_unique<DGrid>(canvas.paper));
    grid->dataSource = QStringLiteral("明细");
    grid->columns = {DGridColumn{QStringLiteral("品名"), {}, QStringLiteral("Name"), 0, 2, 0}};
    Answer<CDataGridWizard>([&](CDataGridWizard& wizard) {
        // The font is copied from the grid, as OK would have stored it, so an answer that changes
        // nothing reports no change.
        wizard.font = grid->font;
        return int(QDialog::Accepted);
    });
    // Nothing differs, so EditGrid returns false.
    EXPECT_FALSE(canvas.EditGrid(*grid));

    Answer<CDataGridWizard>([&](CDataGridWizard& wizard) {
        wizard.font = grid->font;
        wizard.columns[0].Align = 2;
        wizard.rowHeight = 800;
        return int(QDialog::Accepted);
    });
    // A changed column alignment and row height count as a change and are stored; the field name
    // stays as it was.
    EXPECT_TRUE(canvas.EditGrid(*grid));
    EXPECT_EQ(grid->columns[0].Align, 2);
    EXPECT_EQ(grid->rowHeight, 800);
    EXPECT_EQ(grid->dataSource, QStringLiteral("明细"));
}

}  // namespace

}  // namespace canvas_objects_test
