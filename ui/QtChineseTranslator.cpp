/*
 * Retries lookups that Qt's file icon provider makes under its own context, using QFileDialog's
 * context instead.
 */
#include "ui/QtChineseTranslator.h"

#include <cstring>

namespace morvak {

QString QtChineseTranslator::translate(const char* context, const char* sourceText, const char* disambiguation,
                                       int n) const
{
    const QString text = QTranslator::translate(context, sourceText, disambiguation, n);
    // A found text, or any other context, is returned unchanged. Only an empty lookup under
    // QAbstractFileIconProvider retries under QFileDialog, and the retry drops the disambiguation.
    if (!text.isEmpty() || context == nullptr || std::strcmp(context, "QAbstractFileIconProvider") != 0) return text;
    return QTranslator::translate("QFileDialog", sourceText, nullptr, n);
}

}  // namespace morvak
