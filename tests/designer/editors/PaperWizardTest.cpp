// The paper wizard in its modal loop: the new and edit forms, the radius checks, the language
// selection, and the printer import through a faked printer source.
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

#include "designer/editors/CDevModeDlg.h"
#include "designer/editors/CPaperWizard.h"
#include "designer/editors/PrinterDefaultsSource.h"
#include "tests/designer/editors/WizardDriver.h"
#include "ui/ColorButton.h"
#include "ui/FeedbackRecorder.h"

namespace paper_wizard_test {

namespace {

using namespace morvak;
using namespace wizardtest;
using Kind = FeedbackRecorder::Kind;

// Stands in for the printer source: two fixed printers, and defaults that either copy out or, when
// unset, fail the read while still recording which printer was asked.
struct FakePrinters : PrinterDefaultsSource {
    std::optional<PrinterDefaults> defaults;  // none: the printer cannot be read
    QString asked;
    // The printers are listed in this order, so index 0 in the chooser is the first one.
    void ListPrinters(DeviceList& list) override { list = {{"标签机", "usb://x"}, {"办公室", "ipp://y"}}; }
    bool ReadDefaults(const QString& printer, PrinterDefaults& out) override
    {
        // Recorded before the check, so a failed read still shows which printer was asked.
        asked = printer;
        if (!defaults) return false;
        out = *defaults;
        return true;
    }
};

struct PaperWizardTest : ::testing::Test {
    FakeDialogs dialogs;
    FeedbackRecorder feedback;
};

QString Language(const QWidget* wizard)
{
    // Reads the shown language, the combo's current text.
    return Control<QComboBox>(wizard, CPaperWizard::kLanguageId)->currentText();
}

int Spin(const QWidget* wizard, int id)
{
    return Control<QSpinBox>(wizard, id)->value();
}

TEST_F(PaperWizardTest, NewLabelStartsFromTheDefaults)
{
    // The one-argument form opens the new-label defaults; the label id is already 36 characters
    // long before the dialog runs, and the wizard has no parent.
    CPaperWizard wizard(1);
    EXPECT_EQ(wizard.paper.labelId.size(), 36);
    EXPECT_EQ(wizard.parent(), nullptr);
    RunWizard(wizard, dialogs, [&] {
        // Lengths are shown in millimetres with two decimals; 65.00 × 45.00 is stored below as
        // 6500 × 4500 hundredths.
        EXPECT_EQ(Text(&wizard, CPaperWizard::kWidthId), "65.00");
        EXPECT_EQ(Text(&wizard, CPaperWizard::kHeightId), "45.00");
        EXPECT_EQ(Text(&wizard, CPaperWizard::kHorizontalOffsetId), "0.00");
        EXPECT_EQ(Spin(&wizard, CPaperWizard::kColumnsId), 1);
        EXPECT_EQ(Spin(&wizard, CPaperWizard::kRowsId), 1);
        EXPECT_EQ(Spin(&wizard, CPaperWizard::kDpiId), 203);
        EXPECT_EQ(Control<ColorButton>(&wizard, WizardBase::kTextColorId)->GetColor(), 0xFFFFFF);
        EXPECT_EQ(Language(&wizard), "ZPLII");
        // The first rotation and pattern buttons are checked, and rotation comes back as 0.
        EXPECT_TRUE(Checked(&wizard, CPaperWizard::kRotationIds[0]));
        EXPECT_TRUE(Checked(&wizard, CPaperWizard::kPatternIds[0]));
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_EQ(wizard.paper.width, 6500);
    EXPECT_EQ(wizard.paper.height, 4500);
    EXPECT_EQ(wizard.paper.dpi, 203);
    EXPECT_EQ(wizard.paper.backgroundColor, 0xFFFFFF);
    EXPECT_EQ(wizard.paper.language, "ZPLII");
    EXPECT_EQ(wizard.paper.rotation, 0);
    // The language list holds 17 entries, and a new label shows ZPLII.
    EXPECT_EQ(CPaperWizard::Languages().size(), 17);
}

TEST_F(PaperWizardTest, EditFormKeepsIdRfidAndTakesTheControls)
{
    DPaper original;
    original.labelId = "{label}";
    original.rfidText = R"({"type":1})";
    original.language = "tspl-gp";
    original.rotation = 270;
    original.backgroundPattern = 2;
    original.width = 10000;
    original.height = 8000;
    original.rows = 3;
    original.horizontalOffset = -250;
    // The edit form takes a stored paper; the id and RFID text are on no control, yet must survive
    // OK unchanged.
    CPaperWizard wizard(1, original, nullptr);
    RunWizard(wizard, dialogs, [&] {
        // Stored "tspl-gp" matches without regard to case and shows the full list entry, which is
        // also what is stored back.
        EXPECT_EQ(Language(&wizard), "TSPL-GP-3120TU");
        // Rotation 270 selects the fourth button, index 270 / 90 = 3; clicking index 1 later
        // stores 90.
        EXPECT_TRUE(Checked(&wizard, CPaperWizard::kRotationIds[3]));
        EXPECT_TRUE(Checked(&wizard, CPaperWizard::kPatternIds[2]));
        EXPECT_EQ(Text(&wizard, CPaperWizard::kHorizontalOffsetId), "-2.50");
        Type(&wizard, CPaperWizard::kLeftId, "1.255");  // typed values are read as typed
        Click(&wizard, CPaperWizard::kRotationIds[1]);
        Click(&wizard, CPaperWizard::kPatternIds[3]);
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_EQ(wizard.paper.labelId, "{label}");
    EXPECT_EQ(wizard.paper.rfidText, R"({"type":1})");
    // 1.255 mm is 125.5 hundredths and comes back as 126, so the third decimal typed is not cut to
    // the two shown.
    EXPECT_EQ(wizard.paper.leftMargin, 126);
    EXPECT_EQ(wizard.paper.rotation, 90);
    EXPECT_EQ(wizard.paper.backgroundPattern, 3);
    EXPECT_EQ(wizard.paper.rows, 3);
    EXPECT_EQ(wizard.paper.language, "TSPL-GP-3120TU");
}

TEST_F(PaperWizardTest, LanguageIsTheFirstPrefixMatch)
{
    // "cpcl" shows CPCL rather than CPCL-HM, so the first entry starting with the stored text
    // wins; "TSPL-" likewise takes the first TSPL- entry, and empty or unmatched text shows ZPLII.
    const std::pair<QString, QString> cases[] = {
        {"CPCL-HM", "CPCL-HM"}, {"cpcl", "CPCL"}, {"未知", "ZPLII"}, {"", "ZPLII"}, {"TSPL-", "TSPL-SP-T11/L21"}};
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored.toStdString());
        DPaper original;
        original.language = stored;
        CPaperWizard wizard(1, original, nullptr);
        RunWizard(wizard, dialogs, [&] { EXPECT_EQ(Language(&wizard), shown); });
    }
}

TEST_F(PaperWizardTest, CornerRadiusAtMostHalfOfEachSide)
{
    struct Case {
        const char* width;
        const char* height;
        const char* radius;
        QString refusal;
    };
    // 25.00 is exactly half of 50.00 and passes while 25.01 fails on the width; on 60 × 40 a
    // radius of 25 is under 30 but over 20, so only the height message appears; a 0.01 square with
    // no radius passes.
    const Case cases[] = {
        {"50.00", "50.00", "25.00", ""},
        {"50.00", "50.00", "25.01", "圆角半径不能超过宽度的1/2"},
        {"60.00", "40.00", "25.00", "圆角半径不能超过高度的1/2"},
        {"0.01", "0.01", "0.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        // Cleared each case because the recorder is shared by the whole fixture while each case
        // gets its own wizard.
        feedback.entries.clear();
        CPaperWizard wizard(1);
        bool closed = false;
        RunWizard(wizard, dialogs, [&] {
            Type(&wizard, CPaperWizard::kWidthId, c.width);
            Type(&wizard, CPaperWizard::kHeightId, c.height);
            Type(&wizard, CPaperWizard::kRadiusId, c.radius);
            closed = PressOk(wizard);
        });
        EXPECT_EQ(closed, c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(feedback.entries.empty());
        } else {
            ASSERT_EQ(feedback.entries.size(), 1u);
            // The one refusal is a balloon on id14052 carrying the side it failed on.
            EXPECT_EQ(feedback.entries[0], (FeedbackRecorder::Entry{Kind::Balloon, "id14052", c.refusal}));
        }
    }
}

// Lengths are typed key by key; one past what a label file keeps (10 m, offsets either way) is
// refused at its field and the wizard stays open.
TEST_F(PaperWizardTest, TypedLengthsStayWithinWhatALabelFileKeeps)
{
    const QString lengths = QStringLiteral("请输入 0.00 至 10000.00 毫米之间的值");
    const struct {
        int id;
        const char* typed;
        int32_t DPaper::*value;
        int32_t taken;  // the value on OK; no refusal
        QString refusal;
    } cases[] = {
        {CPaperWizard::kWidthId, "10000.00", &DPaper::width, 1'000'000, ""},
        {CPaperWizard::kWidthId, "20000.00", &DPaper::width, 0, lengths},
        {CPaperWizard::kHeightId, "10000.01", &DPaper::height, 0, lengths},
        {CPaperWizard::kRowGapId, "12345", &DPaper::rowGap, 0, lengths},
        {CPaperWizard::kHorizontalOffsetId, "-10000.00", &DPaper::horizontalOffset, -1'000'000, ""},
        {CPaperWizard::kVerticalOffsetId, "-10000.01", &DPaper::verticalOffset, 0,
         QStringLiteral("请输入 -10000.00 至 10000.00 毫米之间的值")},
    };
    // 10000.00 mm is 1'000'000 hundredths and the largest length accepted; 10000.01 and 20000.00
    // are refused, as is 12345 for the row gap, while offsets accept down to -10000.00 and refuse
    // -10000.01 with the signed range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        feedback.entries.clear();
        CPaperWizard wizard(1);
        bool closed = false;
        RunWizard(wizard, dialogs, [&] {
            auto* box = Control<QLineEdit>(&wizard, c.id);
            // selectAll makes the keys replace the default text; the box must then show every key,
            // so the limits are applied at OK, not while typing.
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
            closed = PressOk(wizard);
        });
        EXPECT_EQ(closed, c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(feedback.entries.empty());
            // Reads the accepted value through the member pointer, e.g. width in the first case.
            EXPECT_EQ(wizard.paper.*c.value, c.taken);
        } else {
            // The balloon names the same control the keys went to.
            EXPECT_EQ(feedback.entries, (std::vector<FeedbackRecorder::Entry>{
                                            {Kind::Balloon, QStringLiteral("id%1").arg(c.id), c.refusal}}));
        }
    }
}

// Each import: the printer's defaults (none: unreadable), whether a printer is chosen, and the size,
// resolution and messages that result. Margins and counts never change.
TEST_F(PaperWizardTest, ImportFromPrinterDefaults)
{
    using D = PrinterDefaults;
    struct Case {
        const char* name;
        std::optional<PrinterDefaults> defaults;
        bool choose;
        const char* width;
        const char* height;
        int dpi;
        QStringList shown;
    };
    // Lengths arrive in tenths of a millimetre (1000 shows as 100.00) and are taken only with both
    // their flags, winning over size code 9, which alone gives 210 × 297; code 26 changes only the
    // width and code 48 nothing. Quality 300 with y resolution 600 gives 300 when both or neither
    // are flagged and 600 when only the y resolution is; -4 keeps 203 and 2400 becomes 1000.
    const Case cases[] = {
        {"A4 code", D{D::kPaperSize, 9, 0, 0, 0, 0}, true, "210.00", "297.00", 203, {}},
        {"code 26 height too long", D{D::kPaperSize, 26, 0, 0, 0, 0}, true, "864.00", "45.00", 203, {}},
        {"unknown code", D{D::kPaperSize, 48, 0, 0, 0, 0}, true, "65.00", "45.00", 203, {}},
        {"lengths", D{D::kPaperWidth | D::kPaperLength | D::kPaperSize, 9, 1000, 1500, 0, 0}, true, "100.00",
         "150.00", 203, {}},
        {"width flag only", D{D::kPaperWidth, 0, 1000, 1500, 0, 0}, true, "65.00", "45.00", 203, {}},
        {"quality flagged", D{D::kPrintQuality | D::kYResolution, 0, 0, 0, 300, 600}, true, "65.00", "45.00", 300, {}},
        {"y resolution flagged", D{D::kYResolution, 0, 0, 0, 300, 600}, true, "65.00", "45.00", 600, {}},
        {"unflagged quality", D{0, 0, 0, 0, 300, 600}, true, "65.00", "45.00", 300, {}},
        {"unflagged resolution", D{0, 0, 0, 0, 0, 600}, true, "65.00", "45.00", 600, {}},
        {"quality level", D{D::kPrintQuality | D::kYResolution, 0, 0, 0, -4, 600}, true, "65.00", "45.00", 203, {}},
        {"quality clamped", D{D::kPrintQuality, 0, 0, 0, 2400, 0}, true, "65.00", "45.00", 1000, {}},
        {"no printer", D{D::kPaperSize, 9, 0, 0, 300, 0}, false, "65.00", "45.00", 203, {"请选择一个打印机！"}},
        {"unreadable", std::nullopt, true, "65.00", "45.00", 203, {"获取打印机参数失败！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.entries.clear();
        FakePrinters printers;
        printers.defaults = c.defaults;
        CPaperWizard wizard(1);
        // Set before the run so the import button reads from the fake.
        wizard.SetPrinterSource(&printers);
        RunWizard(wizard, dialogs, [&] {
            // A margin typed beforehand must come through the import unchanged, as must the column
            // count.
            Type(&wizard, CPaperWizard::kTopId, "1.00");
            // The chooser is a nested modal opened by the import click, so its handler is
            // registered first.
            qdktest::OnNextModal<CDevModeDlg>([&](CDevModeDlg* chooser) {
                auto* list = Control<QComboBox>(chooser, CDevModeDlg::kPrintersId);
                EXPECT_EQ(list->count(), 2);
                // No printer is preselected, so without setCurrentIndex the accept is the
                // no-printer case.
                EXPECT_EQ(list->currentIndex(), -1);
                if (c.choose) list->setCurrentIndex(0);
                // Accepting runs the import; on success the chooser closes, and on either failure
                // message it stays open and is rejected here so the import click can return.
                chooser->accept();
                EXPECT_EQ(chooser->isVisible(), !c.shown.isEmpty());  // a failure keeps it open
                if (chooser->isVisible()) chooser->reject();
            });
            Click(&wizard, CPaperWizard::kImportId);
            EXPECT_EQ(Text(&wizard, CPaperWizard::kWidthId), c.width);
            EXPECT_EQ(Text(&wizard, CPaperWizard::kHeightId), c.height);
            EXPECT_EQ(Spin(&wizard, CPaperWizard::kDpiId), c.dpi);
            EXPECT_EQ(Text(&wizard, CPaperWizard::kTopId), "1.00");
            EXPECT_EQ(Spin(&wizard, CPaperWizard::kColumnsId), 1);
        });
        EXPECT_EQ(feedback.Texts(), c.shown);
        if (c.choose) {
            // Only a chosen printer is read, and it is the first one listed.
            EXPECT_EQ(printers.asked, "标签机");
        }
    }
}

}  // namespace

}  // namespace paper_wizard_test
