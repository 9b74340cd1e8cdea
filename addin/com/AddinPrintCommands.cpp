/*
 * Carries out the print commands against a sheet host. PrintRows checks the label, the sheet kind
 * and the active row, then reads the header and gathers row records into a JSON array. That array,
 * converted by ExcelPrintData, goes to the preview with the label file's bytes. PrintConfig runs
 * the print-setting dialog, stores the chosen label in the shared context and may write the header
 * template. Every message to the user passes through the AddinPrintUi given at construction.
 */
#include "addin/com/AddinPrintCommands.h"

#include <QFile>
#include <QFileInfo>
#include <json/value.h>
#include <vector>

#include "addin/com/AddinPrintUi.h"
#include "addin/com/CellValueToText.h"
#include "addin/com/SheetHost.h"
#include "addin/com/WorksheetRows.h"
#include "addin/local/PreviewRequest.h"

namespace morvak {

namespace {

// The records of the rows a print command takes; false with the message that ends it.
bool CollectRecords(AddinCommand command, SheetHost& host, WorksheetRows& rows, int32_t activeRow,
                    Json::Value& records, QString& message)
{
    // PrintLine takes only the active row and refuses it when ReadRow reports it unfilled; it
    // returns before the empty-records check at the end.
    if (command == AddinCommand::PrintLine) {
        Json::Value record;
        bool filled = false;
        if (!rows.ReadRow(activeRow, record, filled, message)) return false;
        if (!filled) {
            message = QStringLiteral("所选行数据为空！");
            return false;
        }
        records.append(std::move(record));
        return true;
    }
    if (command == AddinCommand::PrintPage) {
        int32_t rowCount = 0;
        if (Failed(host.rowCount(rowCount))) {
            message = QStringLiteral("获取单元格失败！");
            return false;
        }
        // PrintPage starts at row 2, below the header, and runs to the host's row count.
        if (!rows.AppendRows(2, rowCount, records, message)) return false;
    } else {
        std::vector<CellRange> areas;
        if (Failed(host.selectionAreas(areas)) || areas.empty()) {
            message = QStringLiteral("获取选中范围失败！");
            return false;
        }
        for (const CellRange& area : areas) {
            // The sum is computed in 64 bits, so firstRow plus rowCount cannot overflow int32; for
            // example, firstRow 5 with rowCount 3 gives rows 5 to 7.
            const int64_t last = static_cast<int64_t>(area.firstRow) + area.rowCount - 1;
            if (!rows.AppendRows(area.firstRow, last, records, message)) return false;
        }
    }
    // Reached only by PrintPage and PrintSelect, when the rows they covered added no record.
    if (records.empty()) {
        message = QStringLiteral("本页无打印数据！");
        return false;
    }
    return true;
}

}  // namespace

HRESULT AddinPrintCommands::Run(AddinCommand command, AddinCommandContext& context)
{
    // Without a host no command runs, and the result is still S_OK.
    if (context.host == nullptr) return S_OK;
    switch (command) {
    case AddinCommand::PrintLine:
    case AddinCommand::PrintPage:
    case AddinCommand::PrintSelect: PrintRows(command, context); break;
    case AddinCommand::PrintConfig: PrintConfig(context); break;
    case AddinCommand::DesignLabel: break;
    }
    return S_OK;
}

void AddinPrintCommands::PrintConfig(AddinCommandContext& context)
{
    PrintSettingChoice choice;
    // On cancel the context keeps its previous label.
    if (!ui_.RunPrintSetting(context.addinFolder, context.iniPath, choice)) return;
    context.labelPath = choice.labelPath;
    if (choice.makeTemplate && !choice.fieldNames.isEmpty()) WriteExcelTemplate(*context.host, choice.fieldNames);
}

void AddinPrintCommands::PrintRows(AddinCommand command, AddinCommandContext& context)
{
    SheetHost& host = *context.host;
    // A missing label sends the user to the print-setting dialog instead; even when a label is
    // chosen there, this command ends without printing.
    if (context.labelPath.isEmpty() || !QFileInfo::exists(context.labelPath)) {
        ui_.ShowMessage(QStringLiteral("请先设置标签！"));
        PrintConfig(context);
        return;
    }
    SheetKind kind = SheetKind::None;
    if (Failed(host.activeSheetKind(kind)) || kind != SheetKind::Worksheet) {
        ui_.ShowMessage(QStringLiteral("请选择一个Worksheet！"));
        return;
    }
    int32_t activeRow = 0;
    if (command == AddinCommand::PrintLine) {
        if (Failed(host.activeCellRow(activeRow)) || activeRow < 1) {
            ui_.ShowMessage(QStringLiteral("请选择一行记录！"));
            return;
        }
        // Row 1 is the header, so PrintLine needs row 2 or below.
        if (activeRow == 1) {
            ui_.ShowMessage(QStringLiteral("不能打印表头！"));
            return;
        }
    }
    WorksheetRows rows(host);
    Json::Value records(Json::arrayValue);
    QString message;
    // The header is read first, and whichever step fails supplies the message that is shown.
    if (!rows.ReadHeader(message) || !CollectRecords(command, host, rows, activeRow, records, message)) {
        ui_.ShowMessage(message);
        return;
    }
    PrintLabelData(context.labelPath, ExcelPrintData(records));
}

void AddinPrintCommands::PrintLabelData(const QString& labelPath, const std::string& printData)
{
    const QString readError = QStringLiteral("标签模板读取出错！");
    QFile file(labelPath);
    // Only a regular file that opens read-only goes on; a folder or an unopenable path gives the
    // read error.
    if (!QFileInfo(labelPath).isFile() || !file.open(QIODevice::ReadOnly)) {
        ui_.ShowMessage(readError);
        return;
    }
    const qint64 size = file.size();
    if (size == 0) {
        ui_.ShowMessage(QStringLiteral("标签模板内容为空！"));
        return;
    }
    const QByteArray bytes = file.readAll();
    // A read shorter than the reported size counts as a read error, because the whole template
    // must arrive.
    if (bytes.size() < size) {
        ui_.ShowMessage(readError);
        return;
    }
    PreviewRequest request;
    request.labelPath = labelPath;
    request.printData = printData;
    request.labelBytes.assign(bytes.begin(), bytes.end());
    ui_.RunPreview(request);
}

bool AddinPrintCommands::WriteExcelTemplate(SheetHost& host, const QStringList& fieldNames)
{
    SheetKind kind = SheetKind::None;
    if (Failed(host.activeSheetKind(kind)) || kind != SheetKind::Worksheet) return true;
    CellRange used;
    if (Failed(host.usedRange(used))) return false;
    // Gives the last used column, 1-based; for example, firstColumn 2 with columnCount 3 gives 4,
    // and an empty used range gives 0, so no header cell is read.
    const int32_t lastColumn = used.columnCount > 0 ? used.firstColumn + used.columnCount - 1 : 0;
    QStringList names;        // the header's texts
    std::vector<bool> taken;  // by column from A: the header cell holds something
    for (int32_t column = 1; column <= lastColumn; ++column) {
        CellValue value;
        if (Failed(host.cell(1, column, value))) return false;
        QString text;
        CellValueToText(value, text);
        names << text;
        taken.push_back(value.kind != CellValue::Kind::Empty);
    }
    // free is a 0-based column index that only moves forward. Each missing name takes the next
    // column from A whose header was empty, and past the read header it appends new columns. For
    // example, with A=名称, B empty and C=价格, the fields 名称, 条码 and 数量 put 条码 in B and 数量 in D.
    size_t free = 0;
    for (const QString& name : fieldNames) {
        // Names already in the header, or written earlier in this loop, are skipped, so a name
        // repeated in fieldNames is written once.
        if (names.contains(name)) continue;
        while (free < taken.size() && taken[free]) ++free;
        if (Failed(host.setCellText(1, static_cast<int32_t>(free) + 1, name))) return false;
        if (free == taken.size()) taken.push_back(true);
        taken[free] = true;
        names << name;
    }
    return true;
}

}  // namespace morvak
