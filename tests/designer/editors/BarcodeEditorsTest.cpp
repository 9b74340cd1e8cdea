// The barcode content box, the 1-D and 2-D editors' type rules, and their previews read back by
// ZXing or compared with `zint --dump`.
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "barcode/BarcodeRegistry.h"
#include "designer/editors/BarcodePreview.h"
#include "designer/editors/CBarcode2DDetail.h"
#include "designer/editors/CBarcode2DEditor.h"
#include "designer/editors/CBarcode2DGeneral.h"
#include "designer/editors/CBarcodeCheck.h"
#include "designer/editors/CBarcodeEdit.h"
#include "designer/editors/CBarcodeEditor.h"
#include "designer/editors/CBarcodeGeneral.h"
#include "designer/editors/CBarcodeText.h"
#include "tests/support/TestSupport.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"
#include "platform/LogFont.h"

namespace barcode_editors_test {

namespace {

using namespace morvak;

// Wraps FindControl with a non-fatal check, so a missing id is reported by its number and the test
// goes on; the returned pointer can still be null.
template <class T = QWidget>
T* Find(const QWidget* dialog, int id)
{
    T* control = FindControl<T>(dialog, id);
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

// Selects the one tree item whose text matches the name exactly and case-sensitively. The ASSERT
// fails on zero or several matches and returns from this helper only, not from the calling test.
void Choose(BarcodeEditorFrame& editor, const QString& name)
{
    const auto items = editor.tree->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    // Making the item current is what switches the editor's type. Every test below then reads
    // editor.values.symbology and the control states that follow from it.
    editor.tree->setCurrentItem(items.front());
}

// ---- content box ----

TEST(BarcodeEdit, TypedCharactersFollowTheSymbology)
{
    // With EAN 13 set, the box takes digits only and at most twelve of them. Of "12345678901A23",
    // eleven digits go in, 'A' is refused, '2' becomes the twelfth digit and the final '3' is
    // refused.
    CBarcodeEdit edit;
    edit.SetBarcodeType(true, QStringLiteral("EAN 13"));
    QTest::keyClicks(&edit, QStringLiteral("12345678901A23"));
    EXPECT_EQ(edit.text(), "123456789012");  // the letter and the 13th digit refused
    // Backspace drops the twelfth digit, so the box has room for exactly one more.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "12345678901");
    // The position is the length, not the caret: a digit typed at the start still counts as the 12th.
    edit.setCursorPosition(0);
    // The first '9' is inserted at position 0 and brings the length to twelve. The second '9' is
    // refused, which gives "912345678901".
    QTest::keyClicks(&edit, QStringLiteral("99"));
    EXPECT_EQ(edit.text(), "912345678901");

    // An input-method commit is filtered alike.
    edit.clear();
    // Only the 'x' of the committed string is dropped, so a committed string is held to the same
    // per-character rule as typed keys.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("12x3"));
    QApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.text(), "123");

    // A box whose type was never set refuses every printable ASCII character from space (32) to
    // '~' (126), one key at a time.
    CBarcodeEdit empty;
    for (char16_t c = 32; c < 127; ++c) QTest::keyClicks(&empty, QString(QChar(c)));
    EXPECT_EQ(empty.text(), "");
}

TEST(BarcodeEdit, SetBarcodeTypeClearsContentTheTypeCannotTake)
{
    // Changing the type checks the existing text. "AB12" has letters that Code 128 C refuses, so
    // it is cleared. "1234" is kept, and the new type name is recorded either way.
    CBarcodeEdit edit;
    edit.setText(QStringLiteral("AB12"));
    edit.SetBarcodeType(true, QStringLiteral("Code 128 C"));
    EXPECT_EQ(edit.text(), "");
    edit.setText(QStringLiteral("1234"));
    edit.SetBarcodeType(true, QStringLiteral("Code 128 C"));
    EXPECT_EQ(edit.text(), "1234");
    EXPECT_EQ(edit.Symbology(), "Code 128 C");
}

// ---- 1-D editor ----

enum class Pos { All, NotAbove, None };

TEST(BarcodeEditor, TypeRulesOfEveryLinearSymbology)
{
    // Expected state of the editor's controls after choosing one symbology. positions says which
    // text-position radio buttons are enabled: all of them, all but Above, or none.
    struct Row {
        const char* name;
        bool ratio;
        Pos positions;
        bool alignment;
        bool checkEnabled;
        bool checkShown;  // with checkDigit clear
        // Whether the asterisks option is visible, not merely enabled.
        bool asterisks;
    };
    const Row rows[] = {
        {"Codabar", true, Pos::All, true, true, false, false},
        {"Code 11", false, Pos::All, true, true, false, false},
        {"Code 39", true, Pos::All, true, true, false, true},
        {"Code 39 Extended", true, Pos::All, true, true, false, true},
        {"Code 93", false, Pos::All, true, false, true, false},
        {"Code 93 Extended", false, Pos::All, true, false, true, false},
        {"Code 128", false, Pos::All, true, false, true, false},
        {"Code 128 A", false, Pos::All, true, false, true, false},
        {"Code 128 B", false, Pos::All, true, false, true, false},
        {"Code 128 C", false, Pos::All, true, false, true, false},
        {"EAN 8", false, Pos::NotAbove, false, true, false, false},
        {"EAN 13", false, Pos::NotAbove, false, true, false, false},
        {"Interleaved 2 of 5", true, Pos::All, true, true, false, false},
        {"Standard 2 of 5", true, Pos::All, true, true, false, false},
        {"Plessey", false, Pos::All, true, true, false, false},
        {"UPC A", false, Pos::NotAbove, false, true, false, false},
        {"UPC E", false, Pos::NotAbove, false, true, false, false},
        {"Postnet", false, Pos::None, false, true, false, false},
    };
    // Pins the table at 18 rows, so dropping a symbology from it fails the test.
    ASSERT_EQ(std::size(rows), 18u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from Code 39 with checkDigit false and customFont true. Each chosen
        // name is therefore a real type change, apart from the Code 39 row itself, and the font
        // lists depend only on the type's alignment rule.
        Barcode1DSettings settings;
        settings.symbology = QStringLiteral("Code 39");  // the rules must follow a change
        settings.checkDigit = false;
        settings.customFont = true;
        CBarcodeEditor editor(settings, 203);
        Choose(editor, row.name);
        EXPECT_EQ(editor.values.symbology, row.name);
        EXPECT_EQ(Find(&editor, CBarcodeGeneral::kRatioId)->isEnabled(), row.ratio);
        // No text and Below are disabled only for Postnet. Above additionally needs Pos::All, so
        // the EAN and UPC types allow text below the bars but not above them.
        EXPECT_EQ(Find(&editor, CBarcodeText::kNoTextId)->isEnabled(), row.positions != Pos::None);
        EXPECT_EQ(Find(&editor, CBarcodeText::kBelowId)->isEnabled(), row.positions != Pos::None);
        EXPECT_EQ(Find<QRadioButton>(&editor, CBarcodeText::kAboveId)->isEnabled(), row.positions == Pos::All);
        for (int id : {CBarcodeText::kCentreId, CBarcodeText::kSpreadId, CBarcodeText::kLeftId,
                       CBarcodeText::kRightId}) {
            EXPECT_EQ(Find<QRadioButton>(&editor, id)->isEnabled(), row.alignment) << id;
        }
        // customFont is set, so the lists follow "自定义字体(C)".
        EXPECT_EQ(Find<QCheckBox>(&editor, CBarcodeText::kCustomFontId)->isEnabled(), row.alignment);
        // Because customFont is set, the face, size and style lists share the custom-font box's
        // enabled state.
        for (int id : {CBarcodeText::kFaceId, CBarcodeText::kSizeId, CBarcodeText::kStyleId}) {
            EXPECT_EQ(Find(&editor, id)->isEnabled(), row.alignment) << id;
        }
        auto* check = Find<QCheckBox>(&editor, CBarcodeCheck::kCheckDigitId);
        EXPECT_EQ(check->isEnabled(), row.checkEnabled);
        // For the Code 93 and Code 128 types the check box is disabled but shown ticked, although
        // the stored checkDigit is false.
        EXPECT_EQ(check->isChecked(), row.checkShown);
        // Checked with isHidden, because the option is shown only for the two Code 39 types.
        EXPECT_EQ(!Find(&editor, CBarcodeCheck::kAsterisksId)->isHidden(), row.asterisks);
        EXPECT_FALSE(editor.values.checkDigit);  // a type change changes no value
    }
}

TEST(BarcodeEditor, AlignmentAndFontFollowTheTextPositionAndCustomFont)
{
    Barcode1DSettings settings;
    settings.symbology = QStringLiteral("Code 39");
    // Default settings have custom font off, so alignment is enabled while the size list is not.
    CBarcodeEditor editor(settings, 203);
    EXPECT_TRUE(Find(&editor, CBarcodeText::kLeftId)->isEnabled());
    EXPECT_FALSE(Find(&editor, CBarcodeText::kSizeId)->isEnabled());
    Find<QCheckBox>(&editor, CBarcodeText::kCustomFontId)->click();
    EXPECT_TRUE(Find(&editor, CBarcodeText::kSizeId)->isEnabled());
    // Choosing No text clears showText at once, before OK, and disables both the alignment buttons
    // and the font lists.
    Find<QRadioButton>(&editor, CBarcodeText::kNoTextId)->click();
    EXPECT_FALSE(editor.values.showText);
    EXPECT_FALSE(Find(&editor, CBarcodeText::kLeftId)->isEnabled());
    EXPECT_FALSE(Find(&editor, CBarcodeText::kSizeId)->isEnabled());

    // OK: hidden text and a disabled custom font; the font falls back to Arial 9.
    editor.accept();
    EXPECT_FALSE(editor.values.showText);
    EXPECT_FALSE(editor.values.customFont);
    // With custom font reported off, OK stores the fallback height 9 and face Arial instead of
    // what the lists held.
    EXPECT_EQ(editor.values.font.lfHeight, 9);
    EXPECT_EQ(FaceName(editor.values.font), "Arial");
}

TEST(BarcodeEditor, OkTakesTheControls)
{
    Barcode1DSettings settings;
    settings.symbology = QStringLiteral("Code 128");
    settings.checkDigit = false;  // Code 128 always carries one
    settings.customFont = true;
    settings.font.lfHeight = 30;  // shown limited to 20
    settings.font.lfWeight = 700;
    settings.font.lfItalic = 1;
    CBarcodeEditor editor(settings, 203);
    // A stored height of 30 is shown as "20", and weight 700 with italic is shown as a single
    // combined style entry.
    EXPECT_EQ(Find<QComboBox>(&editor, CBarcodeText::kSizeId)->currentText(), "20");
    EXPECT_EQ(Find<QComboBox>(&editor, CBarcodeText::kStyleId)->currentText(), "粗体 倾斜");
    Find<QSpinBox>(&editor, CBarcodeGeneral::kWidthId)->setValue(4);
    // The text "12.5" is stored as 1250 in barHeight, that is, in hundredths of the typed value.
    Find<QLineEdit>(&editor, CBarcodeGeneral::kHeightId)->setText(QStringLiteral("12.5"));
    Find<QRadioButton>(&editor, CBarcodeText::kAboveId)->click();
    Find<QRadioButton>(&editor, CBarcodeText::kSpreadId)->click();
    // Style index 1 is read back below as weight 400 with italic 1.
    Find<QComboBox>(&editor, CBarcodeText::kStyleId)->setCurrentIndex(1);
    editor.graphics->setChecked(true);
    editor.accept();
    const Barcode1DSettings& v = editor.values;
    // checkDigit comes back true although it went in false, matching the ticked, disabled box seen
    // for Code 128.
    EXPECT_TRUE(v.checkDigit);
    EXPECT_EQ(v.moduleWidth, 4);
    EXPECT_EQ(v.barHeight, 1250);
    EXPECT_TRUE(v.showText && v.textAbove);
    // Choosing Spread stores textAlign 3.
    EXPECT_EQ(v.textAlign, 3);
    EXPECT_TRUE(v.printAsGraphics);
    // The height shown as 20 is also what OK stores, so the original 30 is lost.
    EXPECT_EQ(v.font.lfHeight, 20);
    EXPECT_EQ(v.font.lfWeight, 400);
    EXPECT_EQ(v.font.lfItalic, 1);
}

// ---- previews ----

// The preview on a quiet zone of its own background, as a reader needs it.
QImage Padded(const QImage& preview)
{
    // Adds 40 pixels of the preview background on every side, so a 360x120 preview becomes
    // 440x200, with margins the decoder can use as a quiet zone.
    QImage image(preview.width() + 80, preview.height() + 80, QImage::Format_ARGB32);
    image.fill(kPreviewBackground);
    QPainter painter(&image);
    painter.drawImage(40, 40, preview);
    return image;
}

bool Dark(const QImage& image, int x, int y)
{
    // A pixel is a bar when its grey level is below 128 of 255.
    return qGray(image.pixel(x, y)) < 128;
}

// Modules along row y ('1' bar) between the first and the last dark pixel, `count` modules wide.
std::string RowModules(const QImage& image, int y, int first, int last, size_t count)
{
    // Pixels per module across the span. For example, first=10, last=109 and count=50 give 2.0.
    const double module = double(last + 1 - first) / double(count);
    std::string modules(count, '0');
    for (int x = first; x <= last; ++x) {
        if (!Dark(image, x, y)) continue;
        // Each dark run is followed to its last dark pixel, and its edges are rounded to module
        // indices. With 2-pixel modules, a run starting 4 pixels in and ending 9 pixels in marks
        // modules 2, 3 and 4.
        int end = x;
        while (end + 1 <= last && Dark(image, end + 1, y)) ++end;
        const auto from = size_t(std::lround((x - first) / module));
        // Clamped to count so that rounding at the right edge cannot index past the string.
        const auto to = std::min(count, size_t(std::lround((end + 1 - first) / module)));
        for (size_t i = from; i < to; ++i) modules[i] = '1';
        // Skips to the end of the run; the loop's ++x then lands on the first light pixel after
        // it.
        x = end;
    }
    return modules;
}

// zint's rows without the padding after their last bar.
std::vector<std::string> ZintRows(int symbology, const QStringList& options, const QString& data)
{
    std::vector<std::string> rows = qdktest::ZintDumpRows(symbology, options, data);
    // Each dump row is cut after its last '1', so its length matches a span that ends at the last
    // dark pixel. A row with no '1' becomes empty, because npos + 1 is 0.
    for (std::string& row : rows) row.erase(row.find_last_of('1') + 1);
    return rows;
}

TEST(BarcodePreviews, EveryLinearPreviewReadsBackAsItsSample)
{
    struct Row {
        const char* name;
        std::string read;  // what ZXing reads: the sample with the check characters the symbol carries
    };
    // Code 11, Standard 2 of 5, Plessey and Postnet have no row here; the next test compares them
    // with zint's dump instead.
    const Row rows[] = {
        {"Codabar", "123456"},
        {"Code 39", "0123456L"},
        {"Code 39 Extended", "0123456L"},
        {"Code 93", "123456"},
        {"Code 93 Extended", "123456"},
        {"Code 128", "123456"},
        {"Code 128 A", "123456"},
        {"Code 128 B", "123456"},
        {"Code 128 C", "123456"},
        {"EAN 8", "12345670"},
        {"EAN 13", "1234567890128"},
        {"Interleaved 2 of 5", "01234565"},  // padded to an even length
        {"UPC A", "012345678905"},
        {"UPC E", "01234565"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Barcode1DSettings settings;
        settings.symbology = row.name;
        CBarcodeEditor editor(settings, 203);
        const QImage& preview = editor.PreviewImage();
        ASSERT_FALSE(preview.isNull());
        // Only the grey background and black bars.
        EXPECT_EQ(qdktest::CountPixels(preview, kPreviewBackground) + qdktest::CountPixels(preview, 0xFF000000),
                  preview.width() * preview.height());
        // At least one bound must be hit: the width is 360 or the height is 120.
        EXPECT_TRUE(preview.width() == 360 || preview.height() == 120) << preview.width() << "x" << preview.height();
        const qdktest::Decoded decoded = qdktest::DecodeBarcode(Padded(preview));
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.text, row.read);
        // The type's sample text has to appear inside what was read, so the read string is the
        // sample plus check characters or padding.
        EXPECT_NE(row.read.find(SampleBarcodeText(true, row.name).toStdString()), std::string::npos);
    }
}

TEST(BarcodePreviews, LinearPreviewsZXingCannotReadEqualZintDump)
{
    // Skipped when no zint executable is found.
    if (!qdktest::HaveTool("zint")) QDK_SKIP_MISSING_TOOL() << "zint is not installed";
    const QStringList oneCheck{"--vers=1"};
    struct Row {
        const char* name;
        int symbology;  // zint's number
        QStringList options;
    };
    const Row rows[] = {{"Code 11", 1, oneCheck}, {"Standard 2 of 5", 7, oneCheck}, {"Plessey", 47, oneCheck}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Barcode1DSettings settings;
        settings.symbology = row.name;
        // showText is off so that no text pixels fall on the scanned row.
        settings.wideRatio = 3.0f;  // zint draws wide elements three modules wide
        settings.showText = false;
        CBarcodeEditor editor(settings, 203);
        const QImage& preview = editor.PreviewImage();
        // Each linear type dumps as a single row, which is compared against the middle row of the
        // preview.
        const std::vector<std::string> zint = ZintRows(row.symbology, row.options, SampleBarcodeText(true, row.name));
        ASSERT_EQ(zint.size(), 1u);
        // The scanned span runs from the first to the last dark pixel along the middle row, found
        // from each side.
        const int y = preview.height() / 2;
        int first = 0, last = preview.width() - 1;
        while (first < last && !Dark(preview, first, y)) ++first;
        while (last > first && !Dark(preview, last, y)) --last;
        EXPECT_EQ(RowModules(preview, y, first, last, zint[0].size()), zint[0]);
    }

    // Postnet: the tall bars along the top row, every bar along the bottom row.
    Barcode1DSettings settings;
    settings.symbology = QStringLiteral("Postnet");
    settings.showText = false;
    CBarcodeEditor editor(settings, 203);
    const QImage& preview = editor.PreviewImage();
    const std::vector<std::string> zint = ZintRows(40, {}, SampleBarcodeText(true, settings.symbology));
    ASSERT_EQ(zint.size(), 2u);
    // The bottom row is taken 2 pixels above the image edge and the top row at y=1. Both are read
    // across the span found on the bottom row, where every bar reaches.
    const int bottom = preview.height() - 2;
    int first = 0, last = preview.width() - 1;
    while (first < last && !Dark(preview, first, bottom)) ++first;
    while (last > first && !Dark(preview, last, bottom)) --last;
    EXPECT_EQ(RowModules(preview, bottom, first, last, zint[1].size()), zint[1]);
    std::string tops = zint[0];
    // zint's top row was trimmed after its own last bar, so it is padded with '0' back to the
    // bottom row's length before the two are compared.
    tops.resize(zint[1].size(), '0');
    EXPECT_EQ(RowModules(preview, 1, first, last, zint[1].size()), tops);
}

TEST(BarcodePreviews, SwitchingCode39ToEan13RedrawsTheEan13Sample)
{
    Barcode1DSettings settings;
    settings.symbology = QStringLiteral("Code 39");
    CBarcodeEditor editor(settings, 203);
    EXPECT_FALSE(Find(&editor, CBarcodeCheck::kAsterisksId)->isHidden());
    Choose(editor, QStringLiteral("EAN 13"));
    EXPECT_FALSE(Find<QRadioButton>(&editor, CBarcodeText::kAboveId)->isEnabled());
    EXPECT_FALSE(Find(&editor, CBarcodeGeneral::kRatioId)->isEnabled());
    EXPECT_TRUE(Find(&editor, CBarcodeCheck::kAsterisksId)->isHidden());
    // The redrawn preview decodes as the EAN 13 sample with its check digit, not as the Code 39
    // sample.
    EXPECT_EQ(qdktest::DecodeBarcode(Padded(editor.PreviewImage())).text, "1234567890128");

    // A change of a value redraws: a taller bar height gives a taller symbol before scaling.
    const QImage before = editor.PreviewImage();
    Find<QLineEdit>(&editor, CBarcodeGeneral::kHeightId)->setText(QStringLiteral("20"));
    // "20" is stored as 2000, the same hundredths scale as the 1-D OK test.
    EXPECT_EQ(editor.values.barHeight, 2000);
    EXPECT_NE(editor.PreviewImage().size(), before.size());
}

TEST(BarcodePreviews, TwoDPreviewsReadBackAsTheSampleUrl)
{
    // All three 2-D types are expected to decode to the same sample URL.
    for (const char* name : {"QR Code", "PDF 417", "Data Matrix"}) {
        SCOPED_TRACE(name);
        Barcode2DSettings settings;
        settings.symbology = name;
        CBarcode2DEditor editor(settings, nullptr);
        const qdktest::Decoded decoded = qdktest::DecodeBarcode(Padded(editor.PreviewImage()));
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.text, "https://www.example.com/qdk");
    }
}

// ---- 2-D editor ----

TEST(Barcode2DEditor, TypeRulesAndDetailLists)
{
    Barcode2DSettings settings;
    settings.symbology = QStringLiteral("QR Code");
    settings.qrLevel = 9;  // beyond the list: "超高"
    CBarcode2DEditor editor(settings, nullptr);
    const int lists[] = {CBarcode2DDetail::kVersionId, CBarcode2DDetail::kMaskId, CBarcode2DDetail::kLevelId};
    // The module-height spin box, which is enabled only for PDF 417.
    auto* vertical = Find(&editor, CBarcode2DGeneral::kHeightId);
    EXPECT_FALSE(vertical->isEnabled());
    for (int id : lists) EXPECT_TRUE(Find(&editor, id)->isEnabled()) << id;
    auto* mask = Find<QComboBox>(&editor, CBarcode2DDetail::kMaskId);
    EXPECT_EQ(mask->currentText(), "自动");
    EXPECT_EQ(Find<QComboBox>(&editor, CBarcode2DDetail::kLevelId)->currentText(), "超高");
    // Index 4 stores mask 3, so stored masks sit one below their list index.
    mask->setCurrentIndex(4);
    EXPECT_EQ(editor.values.qrMask, 3);

    // The three detail lists apply to QR Code only. Switching away disables them, and switching
    // back to QR Code re-enables them.
    Choose(editor, QStringLiteral("PDF 417"));
    EXPECT_TRUE(vertical->isEnabled());
    for (int id : lists) EXPECT_FALSE(Find(&editor, id)->isEnabled()) << id;
    Choose(editor, QStringLiteral("Data Matrix"));
    EXPECT_FALSE(vertical->isEnabled());
    for (int id : lists) EXPECT_FALSE(Find(&editor, id)->isEnabled()) << id;
    Choose(editor, QStringLiteral("QR Code"));
    EXPECT_FALSE(vertical->isEnabled());
    for (int id : lists) EXPECT_TRUE(Find(&editor, id)->isEnabled()) << id;
}

TEST(Barcode2DEditor, OkNeedsASymbology)
{
    FeedbackRecorder feedback;
    Barcode2DSettings settings;
    // The lower-case name matches no tree item, so the editor opens with no type selected.
    settings.symbology = QStringLiteral("qr code");  // selects no item
    CBarcode2DEditor editor(settings, nullptr);
    editor.show();
    // OK with no type selected shows one message and leaves the dialog open. A later OK after
    // choosing a type closes it and stores the values.
    editor.accept();
    EXPECT_EQ(feedback.Texts(), QStringList{"请选择条码类型！"});
    EXPECT_TRUE(editor.isVisible());

    Choose(editor, QStringLiteral("Data Matrix"));
    Find<QSpinBox>(&editor, CBarcode2DGeneral::kWidthId)->setValue(5);
    editor.accept();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.values.symbology, "Data Matrix");
    EXPECT_EQ(editor.values.moduleWidth, 5);
}

}  // namespace

}  // namespace barcode_editors_test
