/*
 * Builds the completion message from the run's counts; successes are derived from the other
 * counts, not stored.
 */
#include "printing/jobs/PrintRunCounts.h"

namespace morvak {

QString PrintRunCounts::Text() const
{
    // Successes are total less failures and unknown: total 5, failures 1, unknown 1 gives 3.
    QString text =
        QStringLiteral("打印完成！总计：%1 成功：%2 失败：%3").arg(total).arg(total - failures - unknown).arg(failures);
    if (unknown > 0) text += QStringLiteral(" 结果未知：%1").arg(unknown);
    if (unlogged > 0) text += QStringLiteral(" 打印日志写入失败！%1 项已打印但未记入日志").arg(unlogged);
    return text;
}

}  // namespace morvak
