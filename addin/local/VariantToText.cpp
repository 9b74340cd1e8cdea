/*
 * Turns one database cell into print-record text. Reals and currency are formatted here, binary
 * kinds are refused, and every other type goes to VariantToDisplayText.
 */
#include "addin/local/VariantToText.h"

#include <QLocale>

#include "data/VariantToDisplayText.h"

namespace morvak {

bool VariantToText(const DbValue& value, QString& out)
{
    switch (value.GetType()) {
    case DbValue::R4:
    case DbValue::R8:
        out = QString::asprintf("%10.6f", value.RealValue());
        return true;
    case DbValue::Currency:
        // Currency holds the amount scaled by 10000: an IntValue of 12345000 gives 1234.5, shown
        // with two decimal places.
        out = QLocale(QLocale::Chinese, QLocale::China)
                  .toCurrencyString(static_cast<double>(value.IntValue()) / 10000.0, QStringLiteral("¥"), 2);
        return true;
    case DbValue::Blob:
    case DbValue::Stream:
        out = QStringLiteral("Unk type %1/n").arg(value.GetType());
        return false;
    default:
        return VariantToDisplayText(value, out);
    }
}

}  // namespace morvak
