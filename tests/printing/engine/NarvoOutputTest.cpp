/*
 * Checks PrintToNarvo. It renders the label to a temporary BMP and hands that file, the print
 * settings and the RFID tag content to the library held by NarvoAddinState. SetUp loads a label
 * with a text and an RFID tag whose default content is 00AA, read from the data source "tag". It
 * points TMPDIR at a private directory so leftover bitmaps can be seen, and names a log file in
 * QDK_NARVO_STUB_LOG. Call reads that log back, one received argument per line. TearDown restores
 * TMPDIR and clears both variables.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/NarvoAddinState.h"
#include "printing/engine/NarvoOutput.h"
#include "tests/printing/engine/PortTestSupport.h"

namespace narvo_output_test {

using namespace morvak;
using enginetest::Q;

namespace {

class NarvoOutput : public porttest::PortOutput {
protected:
    void SetUp() override
    {
        porttest::PortOutput::SetUp();
        morvak::PaperRecord paper = enginetest::Paper254(6000, 4000);
        const std::vector<uint8_t> bytes = enginetest::LabelBytes(
            paper, {morvak::PackRecord(enginetest::TextAt(0, 0, "D", "n"))},
            R"({"mimeType":1,"text":"00AA","dataSource":"tag","hex":1,"readonly":1})");
        ASSERT_EQ(context.LoadLabelBytes(bytes.data(), bytes.size(), 0, 1), 0);
        ASSERT_TRUE(temp.isValid());
        // Kept so TearDown can put TMPDIR back; while set, the rendered bitmap is written into
        // temp, where the tests check that it is removed.
        savedTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        qputenv("QDK_NARVO_STUB_LOG", QFile::encodeName(dir.filePath("calls.txt")));
    }
    void TearDown() override
    {
        qputenv("TMPDIR", savedTemp);
        qunsetenv("QDK_NARVO_STUB_LOG");
        qunsetenv("QDK_NARVO_STUB_RESULT");
    }
    QStringList Call() const
    {
        QFile file(dir.filePath("calls.txt"));
        // With no log file, the library was never called, and the result is an empty list.
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }

    QTemporaryDir temp;
    QByteArray savedTemp;
};

}  // namespace

TEST_F(NarvoOutput, WithoutTheLibraryNothingIsRendered)
{
    NarvoAddinState none;
    // "[]" would fail to render (-3): -100 comes first.
    EXPECT_EQ(PrintToNarvo(context, "[]", 1, Q("P"), Q("A4"), 0, 1, none), kNarvoNotLoaded);
    EXPECT_EQ(context.Message(), Q("NarvoRFID打印插件未装载！"));
    EXPECT_TRUE(Call().isEmpty());
}

TEST_F(NarvoOutput, LibraryGetsTheBitmapAndTheTagThenTheBitmapIsGone)
{
    NarvoAddinState addin;
    addin.Load(QStringLiteral(QDK_NARVO_STUB_DIR));
    ASSERT_EQ(addin.Loaded(), 1);

    EXPECT_EQ(PrintToNarvo(context, R"({"tag":"0A0b","n":"x"})", 3, Q("标签打印机"), Q("60x40"), 2, 0, addin), 0);
    EXPECT_EQ(context.Message(), Q("打印成功！"));
    const QStringList call = Call();
    ASSERT_GE(call.size(), 14);
    // The first five logged arguments follow PrintToNarvo's copies, printer name, paper name and
    // two trailing integers, in call order.
    EXPECT_EQ(call.mid(0, 5), QStringList({"3", Q("标签打印机"), "60x40", "2", "0"}));
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(
                                       QRegularExpression::escape(temp.path()) +
                                       "/[0-9A-F]{8}-[0-9A-F]{4}-[0-9a-f]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.bmp"))
                    .match(call[5])
                    .hasMatch())
        << call[5].toStdString();
    // 600 × 400 dots comes from the 6000 × 4000 paper; the tag text 0A0b is passed exactly as the
    // record gives it.
    EXPECT_EQ(call.mid(6, 5), QStringList({"600", "400", "0A0b", "1", "1"}));
    // A 24-bit BMP of 600 × 400, readable at the call and private to the user.
    EXPECT_EQ(call[11], QString::number(54 + 600 * 3 * 400));
    EXPECT_EQ(call[12], "600");
    EXPECT_EQ(call[13], "BM");
    // The bitmap is deleted once the call returns.
    EXPECT_TRUE(QDir(temp.path()).isEmpty());

    // A library result other than 0, and a render failure, also leave nothing behind.
    qputenv("QDK_NARVO_STUB_RESULT", "7");
    EXPECT_EQ(PrintToNarvo(context, "{}", 1, Q("P"), Q("A4"), 0, 1, addin), 7);
    EXPECT_EQ(context.Message(), Q("调用NarvoRFID打印失败：7"));
    // Argument 8 is the tag content; the record has no "tag" member, so the label's default is
    // passed.
    EXPECT_EQ(Call().value(8), "00AA");  // no tag member: the default content
    EXPECT_EQ(PrintToNarvo(context, "[]", 1, Q("P"), Q("A4"), 0, 1, addin), -3);
    // Neither the failed library result nor the render failure leaves a bitmap behind.
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}

}  // namespace narvo_output_test
