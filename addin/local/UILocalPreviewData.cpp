// The local preview's loading: a label from bytes or a file, JSON print data expanded into items,
// and the rows of an ODBC query.

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <vector>

#include "addin/local/UILocalPreview.h"
#include "addin/local/VariantToText.h"
#include "data/DbConnection.h"
#include "printing/jobs/PrintDataExpansion.h"
#include "printing/jobs/PrintSheets.h"
#include "printing/jobs/dialogs/PrintListActions.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "ui/UICheckBox.h"
#include "ui/UIImageButton.h"
#include "ui/UILabel.h"
#include "ui/UIManager.h"
#include "ui/UINumericUpDown.h"

namespace morvak {

namespace {

// A null pointer gives an empty string, so the callers' isEmpty checks reject null and empty input
// alike.
QString FromUtf16(const char16_t* text)
{
    return text != nullptr ? QString::fromUtf16(text) : QString();
}

}  // namespace

// Puts the message in the status line and hands the code back, so each failure path is a single
// return statement.
int32_t UILocalPreview::Fail(int32_t code, const char* utf8)
{
    SetStatus(utf8);
    return code;
}

int32_t UILocalPreview::LoadLabelBytes(const QString& path, const uint8_t* data, size_t size, bool showDataSourceButton)
{
    // With no print list it returns -1 without a status message. A nonzero result from LoadLabel
    // is passed back unchanged.
    if (printList == nullptr) return -1;
    const int32_t result = printList->LoadLabel(data, size, path);
    if (result != 0) return Fail(result, "载入标签文件失败！");
    // The list edit button shows only when the label has input fields. The unique-key box and its
    // caption show or hide together, following the label's keyword fields.
    listEditButton->visible = !printList->InputFields().empty();
    uniqueKeyBox->visible = !printList->KeywordFields().isEmpty();
    keyOptionLabel->visible = uniqueKeyBox->visible;
    dataSourceButton->visible = showDataSourceButton;
    printButton->SetEnabled(false);  // the new label has no items yet
    SetStatus("载入标签文件成功！");
    // Re-enables the root that LoadLabelFile disables while reading, then relayouts because the
    // visibility of the buttons may have changed.
    SetRootEnabled(true);
    manager->Relayout();
    return 0;
}

int32_t UILocalPreview::LoadLabelFile(const char16_t* path)
{
    const QString file = FromUtf16(path);
    // A null, empty or missing path, or one naming a directory, fails before the root is disabled.
    if (file.isEmpty() || !QFileInfo(file).isFile()) return Fail(-1, "加载标签失败：标签版本不存在！");
    SetStatus("正在加载标签...");
    SetRootEnabled(false);
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) return Fail(-1, "标签模板读取出错！");
    if (input.size() == 0) return Fail(-1, "标签模板内容为空！");
    const QByteArray bytes = input.readAll();
    // A short read or a device error after reading counts as a failed read, not as a smaller
    // label.
    if (bytes.size() != input.size() || input.error() != QFileDevice::NoError)
        return Fail(-1, "标签模板读取出错！");
    // Labels loaded from a file never show the data source button.
    return LoadLabelBytes(file, reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()),
                          false);
}

int32_t UILocalPreview::LoadPrintData(const char* utf8, int32_t length, bool grouping)
{
    // A null pointer or a length of zero or less becomes an empty view, which LoadPrintDataBytes
    // rejects with kNoData.
    return LoadPrintDataBytes(utf8 != nullptr && length > 0 ? std::string_view(utf8, static_cast<size_t>(length))
                                                            : std::string_view(),
                              grouping);
}

int32_t UILocalPreview::LoadPrintDataText(const char16_t* text, bool grouping)
{
    // A null text converts to an empty buffer, so it also fails with kNoData.
    const QByteArray utf8 = FromUtf16(text).toUtf8();
    return LoadPrintDataBytes(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), grouping);
}

int32_t UILocalPreview::LoadPrintDataBytes(std::string_view utf8, bool grouping)
{
    if (printList == nullptr) return Fail(kNoPrintList, "该函数只能在打印模式调用！");
    // A label loaded from bytes may have no path yet (one not saved), so the load itself counts.
    if (!printList->IsLoaded()) return Fail(kNoLabel, "加载标签数据失败：标签版本不存在！");
    if (utf8.empty()) return Fail(kNoData, "加载标签数据失败：打印数据不能为空！");
    const int32_t result = ParsePrintData(utf8, grouping);
    // The text is kept only after a successful parse, so a failed load leaves the previous print
    // data text in place.
    if (result == 0) printDataText.assign(utf8);
    return result;
}

int32_t UILocalPreview::ParsePrintData(std::string_view utf8, bool grouping)
{
    if (printList == nullptr) return Fail(kNoPrintList, "该函数只能在打印模式调用！");
    // Printing stays off from here on unless BuildPages runs, so every failure below leaves the
    // print button disabled.
    printButton->SetEnabled(false);
    try {
        const CountFormats formats = CountFormatsOf(*printList);
        ExpandedPrintData records;
        // The expansion uses the label's formats and the serial copies count from the spin box;
        // records is used only on kPrintDataOk.
        switch (ExpandPrintData(utf8, formats, serialCopiesBox->GetValue(), records, true)) {
        case kPrintDataOk:
            BuildPages(std::move(records), grouping);
            return 0;
        case kPrintDataBadJson: return Fail(kBadJson, "打印数据格式不正确！");
        case kPrintDataNotArray: return Fail(kNotArray, "打印数据格式不正确！");
        case kPrintDataEmpty: return Fail(kEmptyArray, "打印数据不能为空！");
        case kPrintDataNoRecords: return Fail(kNoRecords, "打印数据不能为空！");
        }
    } catch (const std::exception&) {
    }
    // Reached when a std::exception escapes the expansion or the page building, and also when
    // ExpandPrintData returns a value the switch does not list.
    return Fail(kException, "打印数据加载异常！");
}

void UILocalPreview::BuildPages(ExpandedPrintData records, bool grouping)
{
    // Without grouping each sheet holds one label. With grouping, perSheet is what LabelsPerSheet
    // gives for the paper, for example 4 for a paper it counts at four labels.
    const int32_t perSheet = grouping ? LabelsPerSheet(printList->Paper()) : 1;
    printList->SetItems(std::make_shared<const PrintSheets>(std::move(records), perSheet, PreviewSerialNumbers(*printList)));
    // The total is read back from the print list after SetItems, not taken from the record count.
    totalLine->SetText(QString::fromUtf8("总计：%1 张标签").arg(printList->ItemCount()));
    printButton->SetEnabled(true);
    SetStatus("打印数据加载成功！");
}

int32_t UILocalPreview::LoadPrintDataFromDatabase(const char16_t* connection, const char16_t* query)
{
    if (printList == nullptr) return Fail(-1, "该函数只能在打印模式调用！");
    if (!printList->IsLoaded()) return Fail(-1, "标签版本不存在！");
    const QString connectionText = FromUtf16(connection);
    const QString sql = FromUtf16(query);
    if (connectionText.isEmpty()) return Fail(-1, "数据库连接字符串不能为空！");
    if (sql.isEmpty()) return Fail(-1, "SQL语句不能为空！");

    // Database errors arrive as QString, so this path reports through SetStatusText in UTF-16
    // instead of through Fail in UTF-8; it always returns -1.
    const auto failed = [this](const QString& why) {
        SetStatusText(reinterpret_cast<const char16_t*>((QString::fromUtf8("打印数据加载失败：") + why).utf16()));
        return -1;
    };
    DbConnection database;
    if (!database.Open(connectionText)) return failed(database.LastError());
    std::unique_ptr<DbRecordset> rows = database.Execute(sql);
    if (!rows) return failed(database.LastError());
    // A recordset that starts at EOF is a failed query when it carries an error text, and an empty
    // result otherwise.
    if (rows->IsEOF()) {
        if (!rows->LastError().isEmpty()) return failed(rows->LastError());
        return Fail(-1, "打印数据加载失败：查询结果集为空！");
    }
    const std::vector<DbColumn>& columns = rows->Columns();
    if (columns.empty()) return -1;
    std::vector<std::string> names;
    // Column names become the JSON keys; if two columns share a name, the later one overwrites the
    // earlier in every record.
    for (const DbColumn& column : columns) names.push_back(column.name.toStdString());

    // Every row is read before the items are replaced, so a failed read loses nothing.
    std::vector<Json::Value> records;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        Json::Value record(Json::objectValue);
        for (size_t i = 0; i < names.size(); ++i) {
            QString text;
            // The return value of VariantToText is ignored, so whatever text it set for an
            // unsupported type is stored as well.
            VariantToText(rows->Value(static_cast<int>(i)), text);
            record[names[i]] = text.toStdString();
        }
        records.push_back(std::move(record));
    }
    // An error raised while stepping through the rows discards every record read so far and leaves
    // the current items untouched.
    if (!rows->LastError().isEmpty()) return failed(rows->LastError());

    printList->ClearItems();
    // Each row is appended as one item and laid out directly, without the sheet grouping and
    // serial numbers that BuildPages applies.
    for (Json::Value& record : records) printList->AppendItem(std::move(record));
    totalLine->SetText(QString::fromUtf8("总计：%1 张标签").arg(printList->ItemCount()));
    printList->Layout();
    printButton->SetEnabled(true);
    SetStatus("打印数据加载成功！");
    return 0;
}

}  // namespace morvak
