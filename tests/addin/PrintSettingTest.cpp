// "打印设置" offscreen over a scratch add-in folder: the tree and the current template, the
// choice written to the ini file, and the header read from the chosen label's field-name block.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstring>
#include <functional>

#include "addin/com/CQDKPrintSetting.h"
#include "foundation/CIniFile.h"
#include "model/file/LabelFrame.h"
#include "ui/FeedbackRecorder.h"

namespace print_setting_test {

using namespace morvak;

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Writes value as four little-endian bytes at offset, so 5 becomes 05 00 00 00; the cases use it
// to change the stored version and the block length.
void PutInt32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

class PrintSettingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.filePath(QStringLiteral("Files/UserLabels"));
        ASSERT_TRUE(QDir().mkpath(root + U("/食品")));
        ASSERT_TRUE(QDir().mkpath(root + U("/空/子")));  // 空 has no labels of its own: left out with 子
        // The hidden label is written first, so label ends up naming 食品/价签.vrl, the path every
        // test expects.
        label = root + U("/空/子/隐藏.vrl");
        WriteLabel(AssembleLabel(PaperRecord(), "[\"品名\"]", "", {}));
        label = root + U("/食品/价签.vrl");
        WriteLabel(AssembleLabel(PaperRecord(), "[\"品名\"]", "", {}));
        ini = dir.filePath(QStringLiteral("QDKProAddin.so.ini"));
    }

    void WriteLabel(const std::vector<uint8_t>& bytes)
    {
        QFile file(label);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    // First item in tree order whose text matches, or nullptr.
    static QTreeWidgetItem* Item(CQDKPrintSetting& dialog, const QString& text)
    {
        for (QTreeWidgetItemIterator it(dialog.Tree()); *it; ++it)
            if ((*it)->text(0) == text) return *it;
        return nullptr;
    }

    static QStringList TreeTexts(CQDKPrintSetting& dialog)
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(dialog.Tree()); *it; ++it) texts.append((*it)->text(0));
        return texts;
    }

    // The LabelPath that the dialog stored under section QDKProAddin of the ini file.
    QString IniLabel() const
    {
        QString value;
        CIniFile(ini).ReadString(QStringLiteral("QDKProAddin"), QStringLiteral("LabelPath"), value);
        return value;
    }

    QTemporaryDir dir;
    QString root;
    QString label;
    QString ini;
};

}  // namespace

TEST_F(PrintSettingTest, ShowsTheLibraryAndTheCurrentTemplate)
{
    {
        // This first dialog sits in its own scope while no ini file exists, so it shows the
        // not-set text and starts on the root item.
        CQDKPrintSetting dialog(dir.path(), ini);
        EXPECT_EQ(dialog.windowTitle(), U("打印设置"));
        EXPECT_EQ(dialog.CurrentTemplate()->text(), U("未设置"));
        EXPECT_EQ(TreeTexts(dialog), (QStringList{U("我的标签"), U("食品"), U("价签")}));
        EXPECT_EQ(dialog.Tree()->currentItem()->text(0), U("我的标签"));
        EXPECT_FALSE(dialog.TemplateBox()->isChecked());
    }
    // Once the ini names the label, a new dialog shows it as the tree texts joined by '>', ending
    // with the file name.
    ASSERT_TRUE(CIniFile(ini).WriteString(QStringLiteral("QDKProAddin"), QStringLiteral("LabelPath"), label));
    CQDKPrintSetting dialog(dir.path(), ini);
    EXPECT_EQ(dialog.CurrentTemplate()->text(), U("我的标签>食品>价签.vrl"));
}

TEST_F(PrintSettingTest, OkTakesALabelOnly)
{
    FeedbackRecorder feedback;
    CQDKPrintSetting dialog(dir.path(), ini);
    // A folder, and then no selection, are both refused with a message; the dialog stays open and
    // writes no ini file.
    dialog.Tree()->setCurrentItem(Item(dialog, U("食品")));
    dialog.accept();
    dialog.Tree()->clearSelection();
    dialog.accept();
    EXPECT_EQ(feedback.Texts(), (QStringList{U("请选择叶子节点！"), U("请选择一个标签！")}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(ini));

    // A leaf is accepted: its path goes to the ini file, no template is asked for, and no further
    // message is shown.
    dialog.Tree()->setCurrentItem(Item(dialog, U("价签")));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenPath(), label);
    EXPECT_FALSE(dialog.MakeTemplate());
    EXPECT_TRUE(dialog.FieldNames().isEmpty());
    EXPECT_EQ(IniLabel(), label);
    EXPECT_EQ(feedback.Texts().size(), 2);
}

TEST_F(PrintSettingTest, TemplateHeaderFromTheFieldNameBlock)
{
    // withBlock builds a label around the given field-name block; edited damages an otherwise
    // valid label.
    const auto withBlock = [](const char* block) { return AssembleLabel(PaperRecord(), block, "", {}); };
    const auto edited = [&](const std::function<void(std::vector<uint8_t>&)>& edit) {
        std::vector<uint8_t> bytes = withBlock("[\"品名\"]");
        edit(bytes);
        return bytes;
    };
    const QString copies = U("$打印份数$"), serial = U("$流水份数$");
    // Accepted headers keep the label's names in order, drop null, empty and repeated ones, show
    // logical values as text, and end with $打印份数$ and $流水份数$ unless the label already names one.
    // Number or object elements, a block that is not a non-empty array, and damaged files are
    // refused.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        QStringList header;  // empty: refused with message
        const char* message;
    } cases[] = {
        {"no block", withBlock(""), {copies, serial}, ""},
        {"repeated name", withBlock("[\"品名\", \"价格\", \"品名\"]"), {U("品名"), U("价格"), copies, serial}, ""},
        {"null and empty elements", withBlock("[\"品名\", null, \"\", \"价格\"]"), {U("品名"), U("价格"), copies, serial}, ""},
        {"copies named by the label keep their place", withBlock("[\"a\", \"$打印份数$\", \"b\"]"),
         {U("a"), copies, U("b"), serial}, ""},
        {"logical elements", withBlock("[true, false]"), {U("true"), U("false"), copies, serial}, ""},
        {"empty array", withBlock("[]"), {}, "数据源格式不正确！"},
        {"not an array", withBlock("{\"a\":1}"), {}, "数据源格式不正确！"},
        {"not JSON", withBlock("[\"a\""), {}, "数据源格式不正确！"},
        {"a number element", withBlock("[\"品名\", \"价格\", 3]"), {}, "读取失败"},
        {"an object element", withBlock("[{}]"), {}, "读取失败"},
        {"version 5", edited([](auto& b) { PutInt32(b, 8, 5); }), {}, "标签版本不兼容！"},
        {"wrong magic", edited([](auto& b) { b[1] = 'X'; }), {}, "标签文件已损坏！"},
        {"stored length differs", edited([](auto& b) { b.push_back(0); }), {}, "标签文件已损坏！"},
        {"block length past the end", edited([](auto& b) { PutInt32(b, 176, 0x7FFFFFF0u); }), {}, "标签文件已损坏！"},
        {"shorter than its frame", std::vector<uint8_t>{'V', 'R', 'L', 0}, {}, "标签文件已损坏！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLabel(c.bytes);
        QFile::remove(ini);
        FeedbackRecorder feedback;
        CQDKPrintSetting dialog(dir.path(), ini);
        dialog.Tree()->setCurrentItem(Item(dialog, U("价签")));
        dialog.TemplateBox()->setChecked(true);
        dialog.accept();

        EXPECT_EQ(IniLabel(), label) << "the choice is written before the label is read";
        EXPECT_EQ(feedback.Texts().join(QLatin1Char('|')).toStdString(), c.message);
        // Only a header lets the dialog accept; a refusal leaves it rejected with no field names.
        EXPECT_EQ(dialog.result(), c.header.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_EQ(dialog.FieldNames(), c.header);
    }

    // A label gone after the tree was filled cannot be read: the dialog stays open.
    FeedbackRecorder feedback;
    CQDKPrintSetting dialog(dir.path(), ini);
    dialog.Tree()->setCurrentItem(Item(dialog, U("价签")));
    dialog.TemplateBox()->setChecked(true);
    // The file goes away after the tree was filled, so only the read at accept can fail.
    ASSERT_TRUE(QFile::remove(label));
    dialog.accept();
    EXPECT_EQ(feedback.Texts(), QStringList{U("读取失败")});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.FieldNames().isEmpty());
}

}  // namespace print_setting_test
