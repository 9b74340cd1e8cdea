/*
 * Encodes a job through the print context and spools the bytes as one raw CUPS job. The step where
 * spooling stopped is turned into a message and a result code, both stored on the context.
 */
#include "printing/engine/SpoolOutput.h"

#include <vector>

#include "platform/CupsSpool.h"
#include "printing/engine/VRLContext.h"

namespace morvak {

namespace {

QString SpoolMessage(const SpoolOutcome& outcome, const QString& printer)
{
    // Done falls through to the success text below.
    switch (outcome.failedAt) {
    case SpoolStep::FindPrinter: return QStringLiteral("打印失败：找不到打印机[%1]！").arg(printer);
    case SpoolStep::CreateJob: return QStringLiteral("打印失败：无法创建打印任务！");
    case SpoolStep::StartDocument: return QStringLiteral("打印失败：无法启动打印！");
    case SpoolStep::WriteData: return QStringLiteral("打印失败：写入打印数据失败！");
    case SpoolStep::FinishDocument: return QStringLiteral("打印失败：无法完成打印任务！");
    case SpoolStep::Done: break;
    }
    return QStringLiteral("打印成功！");
}

int32_t SpoolCode(SpoolStep step)
{
    switch (step) {
    case SpoolStep::FindPrinter: return kSpoolNoPrinter;
    case SpoolStep::CreateJob: return kSpoolCreateFailed;
    case SpoolStep::StartDocument: return kSpoolStartFailed;
    case SpoolStep::WriteData: return kSpoolWriteFailed;
    case SpoolStep::FinishDocument: return kSpoolFinishFailed;
    case SpoolStep::Done: break;
    }
    // Done maps to 0, and each failed step maps to its kSpool constant.
    return 0;
}

}  // namespace

int32_t PrintToPrinterRaw(VRLContext& context, bool useDefaults, std::string_view records, int32_t copies,
                          const QString& printer)
{
    std::vector<uint8_t> bytes;
    const int32_t code = context.EncodeJob(useDefaults, copies, records, bytes);
    // An encoding failure returns its code unchanged; nothing is spooled and SetResult is not
    // called here.
    if (code != 0) return code;
    const SpoolOutcome outcome = SpoolRawJob(printer, QStringLiteral("QDK Printing"), bytes.data(), bytes.size());
    QString message = SpoolMessage(outcome, printer);
    // Only failures carry the CUPS error text.
    if (outcome.failedAt != SpoolStep::Done) message += outcome.cupsMessage;
    return context.SetResult(SpoolCode(outcome.failedAt), message);
}

}  // namespace morvak
