// The designer canvas's clipboard (the offscreen platform's in-process clipboard), its RFID object
// and paper editing, and the handle cursors.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <cmath>

#include "designer/editors/CPaperWizard.h"
#include "designer/editors/CRfidWizard.h"
#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DBox.h"
#include "model/design/DRfidObject.h"
#include "model/design/LabelReader.h"
#include "model/design/LabelWriter.h"
#include "model/file/LabelFrame.h"
#include "tests/designer/editors/CanvasTestSupport.h"
#include "tests/support/ReopenedLabel.h"

namespace canvas_clipboard_test {

namespace {

using namespace canvastest;
using Kind = FeedbackRecorder::Kind;

// Returns the bytes the clipboard holds under the canvas's label format. The result is an empty
// vector when the clipboard has no MIME data, and also empty when it has only other formats,
// because data() then gives an empty QByteArray.
std::vector<uint8_t> ClipboardBytes()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data) return {};
    const QByteArray bytes = data->data(QString::fromLatin1(UICanvas::kClipboardFormat));
    return {bytes.begin(), bytes.end()};
}

// Serialises an RFID object of type 1 with the given text, so tests can set and compare
// paper.rfidText as the exact JSON the object writes rather than a hand-written string.
std::string RfidJson(const QString& text)
{
    DRfidObject object;
    object.type = 1;
    object.text = text;
    std::string json;
    object.ToJson(json);
    return json;
}

// a and b stay null until TwoSelectedBoxes fills them.
struct ClipboardTest : CanvasTest {
    DBox* a = nullptr;
    DBox* b = nullptr;

    // Two boxes, selected b first, then a.
    void TwoSelectedBoxes()
    {
        // a is created first, but b is selected first and a is toggled in after it, so the
        // selection order is b then a. The copy tests rely on that order.
        a = Add(DBox::CreateAt(canvas.paper, {1000, 1000}, {2000, 1500}));
        b = Add(DBox::CreateAt(canvas.paper, {3000, 500}, {3300, 900}));
        canvas.SelectElement(b);
        canvas.ToggleSelected(a);
    }
};

// Plain text is on the clipboard and nothing is selected. Copy must refuse and leave the text
// there, and paste must refuse because no label bytes are present, adding no element, snapshot or
// message.
TEST_F(ClipboardTest, CopyNeedsASelectionAndPasteNeedsLabelBytes)
{
    QApplication::clipboard()->setText(QStringLiteral("纯文本"));
    Add(DBox::CreateAt(canvas.paper, {0, 0}, {100, 100}));
    canvas.SelectElement(nullptr);
    const auto snapshots = Snapshots();

    EXPECT_FALSE(canvas.CopyToClipboard());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("纯文本"));
    EXPECT_FALSE(canvas.CanPaste());
    EXPECT_FALSE(canvas.PasteFromClipboard());
    EXPECT_EQ(canvas.elements.size(), 1u);
    EXPECT_EQ(Snapshots(), snapshots);
    EXPECT_TRUE(feedback.entries.empty());

    // Damaged bytes under the label type: the reader's message, nothing added.
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(UICanvas::kClipboardFormat), QByteArray("VRL not a label"));
    QApplication::clipboard()->setMimeData(data);
    // CanPaste only needs data under the label format, so it says yes here. The read itself fails,
    // that failure is reported as the single corrupted-file message, and the canvas stays as it
    // was.
    EXPECT_TRUE(canvas.CanPaste());
    EXPECT_FALSE(canvas.PasteFromClipboard());
    EXPECT_EQ(feedback.Texts(), QStringList{QStringLiteral("标签文件已损坏！")});
    EXPECT_EQ(canvas.elements.size(), 1u);
    EXPECT_EQ(Snapshots(), snapshots);
}

TEST_F(ClipboardTest, PastedCopiesAreOffsetByTwoMillimetresInSelectionOrder)
{
    const struct {
        int32_t dpi;
        int32_t offset;
    } cases[] = {{203, 160}, {300, 236}, {600, 472}};
    // Each dpi gets its own canvas wired to the fixture's manager, dialogs and listener. The
    // expected shift comes from the table: at 300 dpi, for example, the copy of the box at (3000,
    // 500) must land at (3236, 736).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        UICanvas label(&manager);
        label.SetDialogFactory(&dialogs);
        label.selectionListener = &reports;
        label.paper.width = 6500;
        label.paper.height = 4500;
        label.paper.dpi = c.dpi;
        auto* first = static_cast<DBox*>(label.AddElement(DBox::CreateAt(label.paper, {1000, 1000}, {2000, 1500})));
        auto* second = static_cast<DBox*>(label.AddElement(DBox::CreateAt(label.paper, {3000, 500}, {3300, 900})));
        label.SelectElement(second);
        label.ToggleSelected(first);
        ASSERT_TRUE(label.CopyToClipboard());
        ASSERT_TRUE(label.CanPaste());

        // Counting snapshots before the paste lets the test check that the whole paste adds
        // exactly one undo step of kind kAdded, not one per element.
        const size_t snapshots = label.UndoList().Count();
        reports.counts.clear();
        ASSERT_TRUE(label.PasteFromClipboard());
        ASSERT_EQ(label.elements.size(), 4u);
        ASSERT_EQ(label.UndoList().Count(), snapshots + 1);
        EXPECT_EQ(label.UndoList().At(snapshots).kind, DAction::kAdded);
        // There is one selection report with two selected elements: the paste selects only the
        // copies, and the originals drop to mark 0.
        EXPECT_EQ(reports.counts, std::vector<int>{2});
        EXPECT_EQ(first->selectionMark, 0);
        EXPECT_EQ(second->selectionMark, 0);
        // The selection is read by mark starting at 1. Mark 1 is the copy of second and mark 2 the
        // copy of first, so the copied selection order is kept.
        ASSERT_EQ(label.selection.size(), 2u);
        const auto* copyOfSecond = dynamic_cast<DBox*>(label.selection.at(1));
        const auto* copyOfFirst = dynamic_cast<DBox*>(label.selection.at(2));
        ASSERT_TRUE(copyOfSecond && copyOfFirst);
        EXPECT_EQ(copyOfSecond->x, 3000 + c.offset);
        EXPECT_EQ(copyOfSecond->y, 500 + c.offset);
        EXPECT_EQ(copyOfFirst->x, 1000 + c.offset);
        EXPECT_EQ(copyOfFirst->y, 1000 + c.offset);
        EXPECT_EQ(copyOfFirst->width, 1000);
        // Each copy gets a fresh id above the last original's, is stored under that id and points
        // at this canvas's paper. The paper's elementCounter must reach the largest new id.
        for (const DElement* copy : {static_cast<const DElement*>(copyOfSecond), static_cast<const DElement*>(copyOfFirst)}) {
            EXPECT_GT(copy->id, second->id);
            EXPECT_EQ(label.elements.at(copy->id).get(), copy);
            EXPECT_EQ(copy->paper, &label.paper);
        }
        EXPECT_LE(std::max(copyOfSecond->id, copyOfFirst->id), label.paper.elementCounter);

        // A second paste lands on the first set, not further away.
        ASSERT_TRUE(label.PasteFromClipboard());
        ASSERT_EQ(label.elements.size(), 6u);
        EXPECT_EQ(label.selection.at(1)->x, copyOfSecond->x);
        EXPECT_EQ(label.selection.at(2)->y, copyOfFirst->y);
        EXPECT_EQ(copyOfSecond->selectionMark, 0);

        // Ctrl+click numbers on after the pasted ones.
        label.ToggleSelected(first);
        EXPECT_EQ(first->selectionMark, 3);
    }
}

// The copied bytes must parse as a version 7 label frame with two directory entries. Reading them
// back yields the two boxes and the source paper width, with box b first because it was selected
// first.
TEST_F(ClipboardTest, CopiedBytesAreAVersion7Label)
{
    TwoSelectedBoxes();
    ASSERT_TRUE(canvas.CopyToClipboard());
    const std::vector<uint8_t> bytes = ClipboardBytes();
    const LabelFrame frame = ReadLabelFrame(bytes);
    ASSERT_TRUE(frame.Ok()) << frame.error;
    EXPECT_EQ(frame.header.version, 7u);
    EXPECT_EQ(frame.directory.size(), 2u);

    DPaper paper;
    ElementMap elements;
    PictureStore pictures;
    ASSERT_TRUE(ReadLabelBytes(bytes, paper, elements, pictures, true).Ok());
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements.begin()->second->x, 3000);  // the first selected comes first
    EXPECT_EQ(paper.width, 6500);
}

// Pasting from a label with a different size, id, language and RFID object leaves every paper
// field of this canvas as it was except elementCounter. That counter moves from 40 to 41 as the
// single pasted box takes id 41.
TEST_F(ClipboardTest, PasteKeepsThisLabelsIdPaperAndRfidObject)
{
    UICanvas source(&manager);
    source.paper.width = 8000;
    source.paper.height = 3000;
    source.paper.labelId = QStringLiteral("11111111-1111-1111-1111-111111111111");
    source.paper.language = QStringLiteral("TSPL");
    source.paper.rfidText = RfidJson(QStringLiteral("A"));
    source.SelectElement(source.AddElement(DBox::CreateAt(source.paper, {100, 100}, {600, 600})));
    ASSERT_TRUE(source.CopyToClipboard());

    canvas.paper.labelId = QStringLiteral("22222222-2222-2222-2222-222222222222");
    canvas.paper.language = QStringLiteral("ZPLII");
    canvas.paper.rfidText = RfidJson(QStringLiteral("B"));
    canvas.paper.elementCounter = 40;
    DPaper expected = canvas.paper;
    ASSERT_TRUE(canvas.PasteFromClipboard());
    ASSERT_EQ(canvas.elements.size(), 1u);
    EXPECT_EQ(canvas.elements.begin()->first, 41);
    expected.elementCounter = 41;
    EXPECT_EQ(canvas.paper, expected);
}

// A Code 128 copied from a label at its initial dpi is rebuilt on a 600 dpi canvas. Its width must
// equal that of a code freshly generated on the target paper, and it must be smaller than the
// source's bounds.
TEST_F(ClipboardTest, PastedCodesAreSizedForThisLabelsDpi)
{
    const auto code128 = [](DPaper& paper) {
        auto code = std::make_unique<DBarcode>(paper);
        code->typeName = QStringLiteral("Code 128");
        code->moduleWidth = 2;
        code->barHeight = 500;
        code->rawContent = code->content = QStringLiteral("12345");
        code->Regenerate();
        return code;
    };
    UICanvas source(&manager);
    source.paper.width = 6500;
    source.paper.height = 4500;
    source.SelectElement(source.AddElement(code128(source.paper)));
    ASSERT_TRUE(source.CopyToClipboard());

    canvas.paper.dpi = 600;
    ASSERT_TRUE(canvas.PasteFromClipboard());
    const auto* pasted = dynamic_cast<const DBarcode*>(canvas.selection.at(1));
    ASSERT_NE(pasted, nullptr);
    const auto expected = code128(canvas.paper);
    EXPECT_EQ(pasted->width, expected->width);
    EXPECT_LT(pasted->width, source.elements.begin()->second->GetBounds().Width());
}

// Accepting the RFID wizard with the text unchanged returns false and adds no snapshot. The wizard
// was shown the stored object's text.
TEST_F(ClipboardTest, RfidObjectIsStoredOnlyWhenItChanged)
{
    canvas.paper.rfidText = RfidJson(QStringLiteral("3000"));
    const size_t snapshots = canvas.UndoList().Count();

    QString shown;
    Answer<CRfidWizard>([&](CRfidWizard& wizard) {
        shown = wizard.object.text;
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(canvas.EditRfid());
    EXPECT_EQ(shown, QStringLiteral("3000"));
    EXPECT_EQ(canvas.UndoList().Count(), snapshots);

    // With a box on the canvas and tool 9 active, a changed text is stored as new JSON. The
    // selection is cleared with one report of zero selected, a kPropertiesChanged snapshot is
    // added, and the tool is reported and reset to 0.
    Add(DBox::CreateAt(canvas.paper, {0, 0}, {100, 100}));
    canvas.SetTool(9);
    reports.counts.clear();
    Answer<CRfidWizard>([](CRfidWizard& wizard) {
        wizard.object.text = QStringLiteral("3001");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(canvas.EditRfid());
    EXPECT_EQ(canvas.paper.rfidText, RfidJson(QStringLiteral("3001")));
    EXPECT_TRUE(canvas.selection.empty());
    EXPECT_EQ(Snapshots().back(), DAction::kPropertiesChanged);
    EXPECT_EQ(reports.counts, std::vector<int>{0});
    EXPECT_EQ(reports.tools, std::vector<int>{0});
    EXPECT_EQ(canvas.tool, 0);
}

TEST_F(ClipboardTest, DeleteRemovesAnExistingRfidObjectOnly)
{
    // Choosing delete when the paper has no RFID object returns false and changes nothing.
    Answer<CRfidWizard>([](CRfidWizard&) { return CRfidWizard::kDeleteResult; });
    EXPECT_FALSE(canvas.EditRfid());
    EXPECT_TRUE(canvas.paper.rfidText.empty());

    // With an object present, delete clears rfidText, empties the selection and adds one snapshot.
    canvas.paper.rfidText = RfidJson(QStringLiteral("3000"));
    Add(DBox::CreateAt(canvas.paper, {0, 0}, {100, 100}));
    const size_t snapshots = canvas.UndoList().Count();
    EXPECT_TRUE(canvas.EditRfid());
    EXPECT_TRUE(canvas.paper.rfidText.empty());
    EXPECT_TRUE(canvas.selection.empty());
    EXPECT_EQ(canvas.UndoList().Count(), snapshots + 1);

    // A rejected wizard leaves the stored JSON untouched, even though the wizard's own copy was
    // edited.
    canvas.paper.rfidText = RfidJson(QStringLiteral("3000"));
    Answer<CRfidWizard>([](CRfidWizard& wizard) {
        wizard.object.text = QStringLiteral("changed");
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(canvas.EditRfid());
    EXPECT_EQ(canvas.paper.rfidText, RfidJson(QStringLiteral("3000")));
}

// The paper starts with a known id, RFID object and element counter of 12, and the canvas with
// zoom 2, so tests can show which of these EditPaper keeps when the wizard returns other values.
struct PaperTest : CanvasTest {
    PaperTest()
    {
        canvas.paper.labelId = QStringLiteral("22222222-2222-2222-2222-222222222222");
        canvas.paper.rfidText = RfidJson(QStringLiteral("B"));
        canvas.paper.elementCounter = 12;
        canvas.zoom = 2.0f;
    }

    // The wizard answers OK with these settings, and an id, counter and RFID object of its own.
    void Choose(int32_t width, int32_t dpi)
    {
        // The fake wizard first checks that its paper equals the canvas paper. It then changes
        // width, dpi, columns and language along with the id, counter and RFID object, and the
        // tests expect the first four to be taken and the last three kept.
        Answer<CPaperWizard>([=, this](CPaperWizard& wizard) {
            EXPECT_EQ(wizard.paper, canvas.paper);
            wizard.paper.width = width;
            wizard.paper.dpi = dpi;
            wizard.paper.columns = 3;
            wizard.paper.language = QStringLiteral("TSPL");
            wizard.paper.labelId = QStringLiteral("other");
            wizard.paper.elementCounter = 99;
            wizard.paper.rfidText.clear();
            return int(QDialog::Accepted);
        });
    }

    // Label units become pixels at dpi / 2540 times zoom. For example, 8000 units at 203 dpi and
    // zoom 2 give 8000 * 203 / 2540 * 2 ≈ 1278.74 pixels.
    float PaperPixels() const
    {
        return canvas.paperRightF - canvas.paperLeftF;
    }
};

TEST_F(PaperTest, SameDpiTakesTheSettingsWithoutAsking)
{
    // The dpi stays at 203, so the canvas asks nothing and the pixel width follows the new 8000
    // width.
    Choose(8000, 203);
    EXPECT_TRUE(canvas.EditPaper());
    EXPECT_TRUE(feedback.entries.empty());
    EXPECT_EQ(canvas.paper.width, 8000);
    EXPECT_EQ(canvas.paper.columns, 3);
    EXPECT_EQ(canvas.paper.language, QStringLiteral("TSPL"));
    EXPECT_EQ(canvas.paper.labelId, QStringLiteral("22222222-2222-2222-2222-222222222222"));
    EXPECT_EQ(canvas.paper.elementCounter, 12);
    EXPECT_EQ(canvas.paper.rfidText, RfidJson(QStringLiteral("B")));
    EXPECT_NEAR(PaperPixels(), 8000 * 203 / 2540.0f * 2, 0.01);
}

TEST_F(PaperTest, NewDpiIsAskedAbout)
{
    const DPaper before = canvas.paper;
    // At a new dpi the canvas asks first. Answering no returns false, records one Ask entry with
    // no anchor and leaves the paper equal to before.
    feedback.answers = {false};
    Choose(8000, 300);
    EXPECT_FALSE(canvas.EditPaper());
    EXPECT_EQ(feedback.entries,
              (std::vector<FeedbackRecorder::Entry>{{Kind::Ask, "", QStringLiteral("修改DPI可能导致部分控件失真，是否继续？")}}));
    EXPECT_EQ(canvas.paper, before);

    // Answering yes takes dpi 300 and keeps the id, counter and RFID object. A box keeps its width
    // in label units, and only the pixel scale changes.
    feedback.answers = {true};
    auto* box = Add(DBox::CreateAt(canvas.paper, {100, 200}, {1100, 700}));
    const DPaper withBox = canvas.paper;
    EXPECT_TRUE(canvas.EditPaper());
    EXPECT_EQ(canvas.paper.dpi, 300);
    EXPECT_EQ(canvas.paper.width, 8000);
    EXPECT_EQ(canvas.paper.labelId, withBox.labelId);
    EXPECT_EQ(canvas.paper.elementCounter, withBox.elementCounter);
    EXPECT_EQ(canvas.paper.rfidText, withBox.rfidText);
    EXPECT_EQ(box->width, 1000);  // objects keep their label units
    EXPECT_NEAR(PaperPixels(), 8000 * 300 / 2540.0f * 2, 0.01);

    // A rejected paper wizard makes EditPaper return false.
    Answer<CPaperWizard>([](CPaperWizard&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(canvas.EditPaper());
}

// The codes take the new dpi's size at once, as undo, paste and the saved label give it them.
TEST_F(PaperTest, ANewDpiGeneratesTheCodesAgainAsTheSavedLabelShowsThem)
{
    // A Code 128 and a QR code are generated at 203 dpi first, and their widths are kept for
    // comparison after the change.
    auto linear = std::make_unique<DBarcode>(canvas.paper);
    linear->typeName = QStringLiteral("Code 128");
    linear->moduleWidth = 3;
    linear->barHeight = 1000;
    linear->rawContent = linear->content = QStringLiteral("QDK-2026-0001");
    linear->Regenerate();
    auto* code128 = Add(std::move(linear));
    auto square = std::make_unique<DBarcode2D>(canvas.paper);
    square->typeName = QStringLiteral("QR Code");
    square->moduleWidth = square->moduleHeight = 4;
    square->rawContent = square->content = QStringLiteral("https://example.com/QDK");
    square->Regenerate(true);
    auto* qr = Add(std::move(square));
    const int32_t width203 = code128->width;
    const int32_t side203 = qr->width;

    // After the move to 300 dpi both codes are narrower in label units. Writing and reading the
    // label back must give each element the same bounds the canvas shows, compared in element
    // order.
    feedback.answers = {true};
    Choose(6500, 300);
    ASSERT_TRUE(canvas.EditPaper());
    EXPECT_LT(code128->width, width203);
    EXPECT_LT(qr->width, side203);

    qdktest::ReopenedLabel reopened;
    qdktest::Reopen(canvas.paper, canvas.elements, reopened);
    ASSERT_EQ(reopened.elements.size(), 2u);
    auto shown = canvas.elements.begin();
    for (const auto& [id, element] : reopened.elements) {
        EXPECT_EQ(shown->second->GetBounds(), element->GetBounds()) << static_cast<int>(element->type);
        ++shown;
    }
}

// Each handle code sets the host widget's cursor and the canvas's recorded shape together. Codes
// 11 and -1 fall back to the arrow, and the last row checks that a sizing cursor replaces the
// arrow again.
TEST_F(CanvasTest, HandleCursors)
{
    const struct {
        int32_t code;
        Qt::CursorShape shape;
    } cases[] = {{0, Qt::SizeFDiagCursor}, {4, Qt::SizeFDiagCursor},  {1, Qt::SizeVerCursor},
                 {5, Qt::SizeVerCursor},   {9, Qt::SizeVerCursor},    {2, Qt::SizeBDiagCursor},
                 {6, Qt::SizeBDiagCursor}, {3, Qt::SizeHorCursor},    {7, Qt::SizeHorCursor},
                 {10, Qt::SizeHorCursor},  {8, Qt::SizeAllCursor},    {11, Qt::ArrowCursor},
                 {-1, Qt::ArrowCursor},    {0, Qt::SizeFDiagCursor}};
    for (const auto& c : cases) {
        canvas.SetHandleCursor(c.code);
        EXPECT_EQ(host.cursor().shape(), c.shape) << c.code;
        EXPECT_EQ(canvas.currentCursor, c.shape) << c.code;
    }
}

}  // namespace

}  // namespace canvas_clipboard_test
