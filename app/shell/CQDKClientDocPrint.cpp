// The label document's print commands, quick entry and print data sent by other programs.

#include <QByteArray>
#include <QString>

#include "app/shell/CQDKClientDoc.h"
#include "model/design/DElement.h"
#include "model/design/DRfidObject.h"
#include "model/design/LabelWriter.h"
#include "ui/UIBaseCanvas.h"

namespace morvak {

namespace {

const QString kSaveFirst = QStringLiteral("请先保存标签！");
const QString kPrinted = QStringLiteral("打印成功！");
const QString kNoDataSource = QStringLiteral("当前标签没有数据源，无法执行快速录入！");
const QString kEmptySentData = QStringLiteral("OnCopyData");

enum : int32_t { kSentDataMode = 0, kPrintCommandMode = 1 };

}  // namespace

bool CQDKClientDoc::FillPrintRequest(PrintRequest& request)
{
    const UIBaseCanvas& canvas = Canvas();
    QString refusal;
    if (!WriteLabelBytes(canvas.paper, canvas.elements, request.labelBytes, &refusal)) {
        Prompts().Message(refusal);
        return false;
    }
    request.source = 1;
    request.labelRef = canvas.labelName;
    return true;
}

void CQDKClientDoc::PrintLabel(int32_t mode, const PrintRequest& request)
{
    if (PrintWindows* windows = Printing()) windows->RunPreview(mode, request);
}

void CQDKClientDoc::OnPrint()
{
    if (Canvas().labelName.isEmpty()) {
        Prompts().Message(kSaveFirst);
        return;
    }
    PrintRequest request;
    if (!FillPrintRequest(request)) return;
    Canvas().BuildDefaultPrintData(request.printData);
    PrintLabel(kPrintCommandMode, request);
}

void CQDKClientDoc::OnPrintSample()
{
    PrintWindows* windows = Printing();
    if (!windows) return;
    PrintWizardArgs args;
    args.title = Title();
    args.restrictFlag = paperWizardMode == 0 ? 1 : 0;
    if (windows->RunPrintWizard(Canvas(), args)) LogStatus(kPrinted);
}

bool CQDKClientDoc::HasDataSource() const
{
    const UIBaseCanvas& canvas = Canvas();
    for (const auto& [id, element] : canvas.elements)
        if (element->HasDataSource()) return true;
    DRfidObject rfid;
    return !canvas.paper.rfidText.empty() && rfid.FromJson(canvas.paper.rfidText) && !rfid.dataSource.isEmpty();
}

void CQDKClientDoc::QuickEntry(int32_t window)
{
    if (!HasDataSource()) {
        Prompts().Message(kNoDataSource);
        return;
    }
    PrintWindows* windows = Printing();
    if (!windows) return;
    QString fields;
    Canvas().BuildDefaultRecordJson(fields);
    windows->QuickEntry(window, Canvas().labelName, LabelName(), fields);
}

void CQDKClientDoc::PrintSentData(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        Prompts().Message(kEmptySentData);
        return;
    }
    // Decoding replaces invalid sequences, so the window always gets well-formed UTF-8.
    const QByteArray records = QString::fromUtf8(bytes).toUtf8();
    PrintRequest request;
    if (!FillPrintRequest(request)) return;
    request.printData.assign(records.constData(), static_cast<size_t>(records.size()));
    PrintLabel(kSentDataMode, request);
}

}  // namespace morvak
