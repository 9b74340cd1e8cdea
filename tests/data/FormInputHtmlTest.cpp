// The HTML of the print-data forms as exact texts and as python3's html.parser reads it, and the
// values read back into the form input maps.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <map>
#include <memory>

#include "data/FormInputHtml.h"
#include "tests/data/DataAccessTestSupport.h"
#include "tests/support/TestSupport.h"

namespace form_input_html_test {

using namespace morvak;

namespace {

QString Crlf(const char* text)
{
    // The expected texts are written with \n, while the builders end lines with \r\n; each \n is
    // replaced before comparing.
    return QString::fromUtf8(text).replace("\n", "\r\n");
}

FormInputEntry Entry(int kind, const QString& value, const QString& definition = {}, const QString& hint = {})
{
    // The fields go in the order kind, value, definition, hint.
    return FormInputEntry{kind, value, definition, hint};
}

// A record of four fields, added out of name order.
FormInputMap SampleForm()
{
    FormInputMap form;
    form.itemIndex = 0;
    // As the expected form shows, kind 1 becomes a select with one option per item in the
    // definition, and the option whose value equals the entry's value is marked selected. The
    // numeric value 5 gives no option.
    form.entries["颜色"] = Entry(1, "A&B",
                                 R"({"items":[{"text":"红","value":"A&B"},{"text":"五","value":5},)"
                                 R"({"text":"<蓝>","value":"b"}]})",
                                 "默认红");
    // Kind −1 becomes a textarea, kind 7 a plain text input and kind 2 a text input with a
    // date-picker picture.
    form.entries["备注"] = Entry(-1, "a<b");
    form.entries["Name"] = Entry(7, "say \"hi\" & 'bye'", {}, "<h>");
    form.entries["日期"] = Entry(2, "2024-03-05");
    return form;
}

std::unique_ptr<FormInputMap> Row(int32_t item, int32_t row, std::map<QString, FormInputEntry> entries)
{
    // Builds one list record for the given item and row, taking the entries by move.
    auto map = std::make_unique<FormInputMap>();
    map->itemIndex = item;
    map->row = row;
    map->entries = std::move(entries);
    return map;
}

// Record 3 row 0 with both fields, record 4 row 1 without "日期".
void FillSampleRows(FormInputMapArray& rows)
{
    // The 日期 definition carries its own format and an empty value. The hints "今天" and "1" appear
    // in the grey row under the inputs.
    rows.maps.push_back(Row(3, 0,
                            {{"日期", Entry(2, "", R"({"format":"YYYY年MM月DD日"})", "今天")},
                             {"数量", Entry(0, "5", {}, "1")}}));
    rows.maps.push_back(Row(4, 1, {{"数量", Entry(-1, "x&y")}}));
}

// The rows follow the key order of entries, not the order they were added. Each name attribute is
// FormInputName of the key, and quotes, & and < in values and hints are written as entities.
const char* const kFormHtml = R"html(<table border="0" cellpadding="0" cellspacing="0" style="margin-top: 10px;margin-bottom: 10px;">
<colgroup>
    <col width="120"/>
    <col width="220"/>
    <col width="120"/>
</colgroup>
    <tr>
        <th>Name</th>
        <td>
<input style="width: 200px;height: 22px;" type="text" name="TmFtZQ==" value="say &#34;hi&#34; &amp; &#39;bye&#39;"/>
        </td>
        <td style="color:#808080;">&lt;h&gt;</td>
    </tr>
    <tr>
        <th>备注</th>
        <td>
<textarea style="width: 200px;height: 60px;" rows="3" name="5aSH5rOo">a&lt;b</textarea>
        </td>
        <td style="color:#808080;"></td>
    </tr>
    <tr>
        <th>日期</th>
        <td>
<div style="position:relative;width: 200px;height: 22px;"><input style="width: 200px;height: 22px;position:absolute;left: 0px;top: 0px;z-index: 0;" type="text" name="5pel5pyf" value="2024-03-05"/><img style="width: 16px;height: 22px;position:absolute;right: 5px;top: 0px;z-index: 100;" src="qrc:/html/15200.gif" onclick="window.external.DatePicker('5pel5pyf','YYYY-MM-DD')"/></div>
        </td>
        <td style="color:#808080;"></td>
    </tr>
    <tr>
        <th>颜色</th>
        <td>
<select name="6aKc6Imy" style="width: 200px;height: 22px;">
    <option value="A&amp;B" selected="selected">红</option>
    <option value="b">&lt;蓝&gt;</option>
</select>
        </td>
        <td style="color:#808080;">默认红</td>
    </tr>
</table>
)html";

// A header row holds 行号 and the field names. Each record gives two table rows: its inputs behind a
// number cell with rowspan 2, then the grey hints. Record 4 has no 日期, so both its rows are a cell
// shorter. Names carry a _record_row suffix.
const char* const kListHtml = R"html(<table border="0" cellpadding="2" cellspacing="2" style="margin-top: 10px;margin-bottom: 10px;">
    <tr>
        <th width="50" align="center">行号</th>
        <th width="150" align="center">数量</th>
        <th width="150" align="center">日期</th>
    </tr>
    <tr>
        <th align="center" rowspan="2">1</th>
        <td align="center"><input style="width: 140px;" type="text" id="5pWw6YeP_3_0" value="5"/>        </td>
        <td align="center"><div style="position:relative;width: 140px;height: 22px;"><input style="width: 140px;height: 22px;position:absolute;left: 0px;top: 0px;z-index: 0;" type="text" name="5pel5pyf_3_0" value=""/><img style="width: 16px;height: 22px;position:absolute;right: 5px;top: 0px;z-index: 100;" src="qrc:/html/15200.gif" onclick="window.external.DatePicker('5pel5pyf_3_0', 'YYYY年MM月DD日')"/></div>        </td>
    </tr>
<tr><td align="center" style="color:#808080;">1</td>
<td align="center" style="color:#808080;">今天</td>
</tr>
    <tr>
        <th align="center" rowspan="2">2</th>
        <td align="center"><textarea style="width: 140px;height: 60px;" rows="3" name="5pWw6YeP_4_1">x&amp;y</textarea>        </td>
    </tr>
<tr><td align="center" style="color:#808080;"></td>
</tr>
</table>)html";

// The inputs, options, pictures and header cells as python3's html.parser sees them: one object
// per element with its attributes (entities resolved), a text area's or header cell's text as "text".
QJsonArray ParsedElements(const QString& html)
{
    // Only start tags of the listed kinds are collected. Text is gathered only while an option,
    // textarea or th is open, up to the next end tag. With convert_charrefs, entities are resolved
    // before the test sees attributes and text.
    const char* script = R"py(
import html.parser, json, sys
class Collect(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.elements, self.open = [], None
    def handle_starttag(self, tag, attrs):
        if tag in ('input', 'select', 'option', 'textarea', 'img', 'th'):
            element = dict(attrs)
            element['tag'] = tag
            self.elements.append(element)
            self.open = element if tag in ('option', 'textarea', 'th') else None
    def handle_endtag(self, tag):
        self.open = None
    def handle_data(self, data):
        if self.open is not None:
            self.open['text'] = self.open.get('text', '') + data
parser = Collect()
parser.feed(sys.stdin.buffer.read().decode('utf-8'))
parser.close()
sys.stdout.buffer.write(json.dumps(parser.elements, ensure_ascii=False).encode('utf-8'))
)py";
    // The HTML goes to the script on standard input as UTF-8, the encoding toStdString produces.
    const qdktest::CommandResult result = qdktest::RunCommand(qdktest::SystemPython(), {"-c", script}, html.toStdString());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Output that is not a JSON array gives an empty array, so the size checks in the tests then
    // fail.
    return QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).array();
}

QJsonArray OfTag(const QJsonArray& elements, const QString& tag)
{
    // Keeps the elements of one tag in document order, so tests can index them by position.
    QJsonArray found;
    for (const QJsonValue& element : elements) {
        if (element.toObject().value("tag").toString() == tag) found.append(element);
    }
    return found;
}

QString Attribute(const QJsonValue& element, const char* name)
{
    // Returns an empty string when the attribute is missing or not a string.
    return element.toObject().value(name).toString();
}

// The text a JavaScript string literal of JavaScriptStringContent stands for, decoded by
// python3's json (our escapes are all valid JSON escapes).
QString DecodedJavaScriptString(const QString& content)
{
    // The content is wrapped in double quotes and decoded by json.loads. Content that is not valid
    // string content makes python exit with an error, which fails the expectation.
    const qdktest::CommandResult result =
        qdktest::RunCommand(qdktest::SystemPython(),
                            {"-c", "import json,sys; sys.stdout.buffer.write(json.loads('\"' + sys.stdin.read() + '\"')"
                                   ".encode('utf-8'))"},
                            content.toStdString());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return QString::fromStdString(result.out);
}

}  // namespace

TEST(FormInputHtml, FormIsTheExactTextInNameOrder)
{
    EXPECT_EQ(BuildDataFormHtml(SampleForm()), Crlf(kFormHtml));
    // A form with no entries gives an empty string, not an empty table.
    EXPECT_EQ(BuildDataFormHtml(FormInputMap()), QString());
}

TEST(FormInputHtml, ListIsTheExactTextWithShorterRowsForMissingFields)
{
    FormInputMapArray rows;
    FillSampleRows(rows);
    EXPECT_EQ(BuildDataListHtml(rows), Crlf(kListHtml));
    // An array with no records likewise gives an empty string.
    EXPECT_EQ(BuildDataListHtml(FormInputMapArray()), QString());
}

TEST(FormInputHtml, PythonReadsNamesValuesAndSelectionBack)
{
    // The select and the textarea are not inputs, so only the inputs of Name and 日期 are counted.
    const QJsonArray form = ParsedElements(BuildDataFormHtml(SampleForm()));
    QStringList headers;
    for (const QJsonValue& th : OfTag(form, "th")) headers.append(Attribute(th, "text"));
    EXPECT_EQ(headers, (QStringList{"Name", "备注", "日期", "颜色"}));
    const QJsonArray inputs = OfTag(form, "input");
    ASSERT_EQ(inputs.size(), 2);
    EXPECT_EQ(Attribute(inputs[0], "name"), FormInputName("Name"));
    EXPECT_EQ(Attribute(inputs[0], "value"), "say \"hi\" & 'bye'");
    EXPECT_EQ(Attribute(inputs[1], "name"), "5pel5pyf");  // base64 of 日期's UTF-8
    const QJsonArray areas = OfTag(form, "textarea");
    ASSERT_EQ(areas.size(), 1);
    EXPECT_EQ(Attribute(areas[0], "text"), "a<b");
    const QJsonArray options = OfTag(form, "option");
    ASSERT_EQ(options.size(), 2);  // the numeric value is skipped
    EXPECT_EQ(Attribute(options[0], "value"), "A&B");
    // The option chosen is the one whose value equals the entry's value "A&B" once entities are
    // resolved.
    EXPECT_TRUE(options[0].toObject().contains("selected"));
    EXPECT_EQ(Attribute(options[1], "text"), "<蓝>");
    EXPECT_FALSE(options[1].toObject().contains("selected"));

    FormInputMapArray rows;
    FillSampleRows(rows);
    const QJsonArray list = ParsedElements(BuildDataListHtml(rows));
    const QJsonArray listInputs = OfTag(list, "input");
    ASSERT_EQ(listInputs.size(), 2);
    EXPECT_EQ(Attribute(listInputs[0], "id"), "5pWw6YeP_3_0");  // 数量 of record 3, row 0
    EXPECT_EQ(Attribute(listInputs[1], "name"), "5pel5pyf_3_0");
    // Record 4's 数量 is kind −1, so it becomes a textarea whose name carries record 4 and row 1.
    EXPECT_EQ(Attribute(OfTag(list, "textarea")[0], "name"), "5pWw6YeP_4_1");
    EXPECT_EQ(Attribute(OfTag(list, "textarea")[0], "text"), "x&y");
}

TEST(FormInputHtml, DateFormatCannotLeaveItsString)
{
    // The format mixes single and double quotes, a parenthesis, markup, & and a backslash. It
    // reaches the onclick call through a JSON definition.
    const QString hostile = "');alert(1);//\"<b>&\\";
    FormInputMap form;
    const QJsonDocument definition(QJsonObject{{"format", hostile}});
    form.entries["日期"] = Entry(2, "", QString::fromUtf8(definition.toJson(QJsonDocument::Compact)));
    const QJsonArray pictures = OfTag(ParsedElements(BuildDataFormHtml(form)), "img");
    ASSERT_EQ(pictures.size(), 1);
    // The parser resolves entities first, so the call is checked as the page would read it. The
    // content between the quotes must hold no bare single quote and must decode back to the same
    // text.
    const QString call = Attribute(pictures[0], "onclick");
    const QString prefix = "window.external.DatePicker('5pel5pyf','";
    ASSERT_TRUE(call.startsWith(prefix)) << call.toStdString();
    ASSERT_TRUE(call.endsWith("')")) << call.toStdString();
    const QString content = call.mid(prefix.size()).chopped(2);
    EXPECT_FALSE(content.contains('\'')) << content.toStdString();
    EXPECT_EQ(DecodedJavaScriptString(content), hostile);
}

TEST(FormInputHtml, DateFormatOfADefinition)
{
    const struct {
        const char* definition;
        const char* format;
    } rows[] = {
        {R"({"format":"YYYY/MM/DD HH:mm"})", "YYYY/MM/DD HH:mm"},
        {R"({"format":""})", "YYYY-MM-DD"},
        {R"({"format":5})", "YYYY-MM-DD"},
        {R"({"items":[]})", "YYYY-MM-DD"},
        {"not json", "YYYY-MM-DD"},
        {"", "YYYY-MM-DD"},
    };
    for (const auto& row : rows) EXPECT_EQ(FormInputDateFormat(row.definition), row.format) << row.definition;
}

TEST(FormInputHtml, ValuesReadBackIntoTheEntriesFound)
{
    FormInputMap form = SampleForm();
    // The names come in the key order of entries. ApplyFormInputValues changes only the entries
    // whose names it is given, ignores the unknown name and adds no entry.
    EXPECT_EQ(FormInputNames(form), (QStringList{"TmFtZQ==", "5aSH5rOo", "5pel5pyf", "6aKc6Imy"}));
    ApplyFormInputValues(form, {{"TmFtZQ==", "a<b&\"c"}, {"6aKc6Imy", "b"}, {"bm9uZQ==", "none"}});
    EXPECT_EQ(form.entries["Name"].value, "a<b&\"c");
    EXPECT_EQ(form.entries["颜色"].value, "b");
    EXPECT_EQ(form.entries["备注"].value, "a<b");  // not found: kept
    EXPECT_EQ(form.entries.size(), 4u);

    FormInputMapArray rows;
    FillSampleRows(rows);
    // A 日期 name is listed for record 4 even though it has no such entry. Applying a value to that
    // name must skip it rather than add the field.
    EXPECT_EQ(ListInputNames(rows), (QStringList{"5pWw6YeP_3_0", "5pel5pyf_3_0", "5pWw6YeP_4_1", "5pel5pyf_4_1"}));
    ApplyListInputValues(rows, {{"5pWw6YeP_3_0", "6"}, {"5pel5pyf_4_1", "2024-01-01"}, {"5pWw6YeP_4_1", "y"}});
    EXPECT_EQ(rows.maps[0]->entries["数量"].value, "6");
    EXPECT_EQ(rows.maps[0]->entries["日期"].value, "");
    EXPECT_EQ(rows.maps[1]->entries["数量"].value, "y");
    EXPECT_EQ(rows.maps[1]->entries.count("日期"), 0u);  // the missing cell is skipped, not added
}

}  // namespace form_input_html_test
