// LOGFONTW through the font dialog at a fixed 96 dpi.
#include <QFile>
#include <QFontDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/LogFont.h"
#include "tests/support/ModalDriver.h"
#include "ui/LogFontDialog.h"

namespace log_font_dialog_test {

namespace {

using namespace morvak;

// Builds the LOGFONTW that the tests start from; lfCharSet gets a non-zero value that the
// round-trip checks then expect to come back unchanged.
LOGFONTW Font(const QString& face, int32_t height, int32_t weight = 400, bool italic = false)
{
    LOGFONTW lf;
    SetFaceName(lf, face);
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfCharSet = 134;
    return lf;
}

TEST(LogFontDialog, SizeTextCountsAt96Dpi)
{
    struct Row {
        int32_t height;
        const char* text;
    };
    // Heights count as pixels at 96 dpi and are shown as points, 72/96 of them: -12 gives 9, -16
    // gives 12, -14 gives 10.5 shown as 11, and a positive 12 counts like -12. INT32_MIN has the
    // magnitude 2147483648, and 2147483648 × 0.75 = 1610612736, so the magnitude must be taken
    // without wrapping in 32 bits.
    for (const Row& row : {Row{-12, "宋体(9pt)"}, Row{-16, "宋体(12pt)"}, Row{12, "宋体(9pt)"}, Row{-14, "宋体(11pt)"},
                           Row{0, "宋体(0pt)"}, Row{INT32_MIN, "宋体(1610612736pt)"}}) {
        SCOPED_TRACE(row.height);
        EXPECT_EQ(FontSizeText(Font("宋体", row.height)), row.text);
    }
}

TEST(LogFontDialog, DialogFontAndBackTakeOnlyWhatChanged)
{
    const LOGFONTW lf = Font("宋体", -12, 700, true);
    // -12 pixels opens the dialog at 9.0 points, and lfWeight 700 is expected to come out as
    // QFont::Bold.
    const QFont opened = DialogFont(lf);
    EXPECT_DOUBLE_EQ(opened.pointSizeF(), 9.0);
    EXPECT_TRUE(opened.italic());
    EXPECT_EQ(opened.weight(), QFont::Bold);

    // Passing the same font as the choice and as the opened font means nothing changed, so every
    // member comes back from lf.
    const LOGFONTW same = DialogLogFont(opened, opened, lf);
    EXPECT_EQ(FaceName(same), "宋体");
    EXPECT_EQ(same.lfHeight, -12);
    EXPECT_EQ(same.lfWeight, 700);
    EXPECT_EQ(same.lfItalic, 1);
    EXPECT_EQ(same.lfCharSet, 134);  // members the dialog has no say in stay

    // Another family replaces the face; point sizes become 96-dpi pixel heights.
    QFont other = opened;
    other.setFamily("DejaVu Serif");
    other.setPointSizeF(10.5);
    other.setWeight(QFont::Normal);
    other.setItalic(false);
    other.setUnderline(true);
    // 10.5 points × 96/72 = 14 pixels, stored as -14; Normal weight gives 400, and the underline,
    // which lf had at 0, becomes 1.
    const LOGFONTW changed = DialogLogFont(other, opened, lf);
    EXPECT_EQ(FaceName(changed), "DejaVu Serif");
    EXPECT_EQ(changed.lfHeight, -14);
    EXPECT_EQ(changed.lfWeight, 400);
    EXPECT_EQ(changed.lfItalic, 0);
    EXPECT_EQ(changed.lfUnderline, 1);

    // Only the size changed: face, weight and italic stay although the font has none of them.
    QFont bigger = opened;
    bigger.setPointSizeF(12);
    // 12 points × 96/72 = 16, so lfHeight becomes -16, while face, weight and italic are taken
    // from lf because they match the opened font.
    const LOGFONTW sized = DialogLogFont(bigger, opened, lf);
    EXPECT_EQ(FaceName(sized), "宋体");
    EXPECT_EQ(sized.lfHeight, -16);
    EXPECT_EQ(sized.lfWeight, 700);
    EXPECT_EQ(sized.lfItalic, 1);
}

// Runs the dialog on -12 宋体 bold italic: cancel, OK unchanged, then a new size.
TEST(LogFontDialog, ThroughTheDialog)
{
    // Only the child process that ScreenDpiDoesNotMatter starts sets this variable; the ratio 1.5
    // (144 / 96) confirms the child really runs on the 144-dpi screen.
    if (qEnvironmentVariable("QDK_SCREEN_144") == "1") {  // the child of ScreenDpiDoesNotMatter
        ASSERT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.5);
    }
    LOGFONTW lf = Font("宋体", -12, 700, true);
    // OnNextModal acts on the next QFontDialog, the one that ChooseLogFont opens; rejecting it
    // makes ChooseLogFont return false and leaves lf as it was.
    qdktest::OnNextModal<QFontDialog>([](QFontDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(ChooseLogFont(lf, nullptr));
    EXPECT_EQ(FaceName(lf), "宋体");

    QFont shown;
    qdktest::OnNextModal<QFontDialog>([&](QFontDialog* dialog) {
        shown = dialog->currentFont();
        dialog->accept();
    });
    // Accepting without edits must leave every member of lf as it was, and the dialog must have
    // shown 9 points.
    ASSERT_TRUE(ChooseLogFont(lf, nullptr));
    EXPECT_EQ(shown.pointSize(), 9);
    EXPECT_EQ(FaceName(lf), "宋体");
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(FontSizeText(lf), "宋体(9pt)");

    // Raising the dialog's font to 12 points must store -16 while face and weight stay.
    qdktest::OnNextModal<QFontDialog>([](QFontDialog* dialog) {
        QFont font = dialog->currentFont();
        font.setPointSize(12);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    ASSERT_TRUE(ChooseLogFont(lf, nullptr));
    EXPECT_EQ(FaceName(lf), "宋体");
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(FontSizeText(lf), "宋体(12pt)");
}

// The same run on a 144-dpi screen: nothing of the result follows the screen.
TEST(LogFontDialog, ScreenDpiDoesNotMatter)
{
    // Holds the screen description read by the child's offscreen platform; the directory is
    // removed at the end of the test, after the child has finished.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile config(dir.filePath("screen.json"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 144}]})");
    config.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // configfile points Qt's offscreen platform at the JSON file, so the child's only screen has
    // logicalDpi 144.
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
    env.insert("QDK_SCREEN_144", "1");
    child.setProcessEnvironment(env);
    // Reruns this same test binary, restricted by the gtest filter to ThroughTheDialog, whose
    // expectations stay the 96-dpi ones.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=LogFontDialog.ThroughTheDialog"});
    // Waits at most 120000 ms, two minutes; on a timeout the test fails here before reading any
    // output.
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray out = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString() << child.readAllStandardError().toStdString();
    // A gtest run whose filter matches nothing also exits with 0, so the summary must also report
    // one passed test.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

}  // namespace

}  // namespace log_font_dialog_test
