#pragma once
// Conversions into DbValue data: exact decimal texts and calendar dates.

#include <QDate>
#include <QString>

#include "data/DbValue.h"

namespace morvak {

// A decimal text ("-12.50", "+3", ".5") into an exact decimal with as many places as the text
// has. False for other texts (exponents included), more than 28 places or more than 96 bits.
bool ParseDbDecimal(const QString& text, DbDecimal& out);

// An OLE automation date: days since 1899-12-30, the time of day as a fraction that counts
// forward from the day's midnight also before 1899-12-30 (-1.25 is 1899-12-29 06:00).
double OleDateFromParts(const QDate& date, double secondsOfDay);

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss[.fff]" (or with "T"), "HH:mm:ss" into an OLE date (a time
// alone falls on 1899-12-30). False for other texts and impossible dates.
bool OleDateFromText(const QString& text, double& days);

}  // namespace morvak
