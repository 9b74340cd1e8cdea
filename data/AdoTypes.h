#pragma once
// ADO data type codes (DataTypeEnum) of result columns: from ODBC SQL types, and the codes that
// data sets list.

#include <cstdint>

namespace morvak {

enum AdoType : int32_t {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adBoolean = 11,
    adVariant = 12,
    adDecimal = 14,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adUnsignedSmallInt = 18,
    adUnsignedInt = 19,
    adBigInt = 20,
    adUnsignedBigInt = 21,
    adGUID = 72,
    adBinary = 128,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
    adLongVarBinary = 205,
};

// The ADO code of an ODBC SQL type (SQL_INTEGER …); integers are unsigned when the driver says so.
// A type without an ADO counterpart (intervals, driver-specific types) gives adVariant.
int32_t AdoTypeFromSqlType(int32_t sqlType, bool isUnsigned);

// Whether data sets list a column of this code: the 24 codes of integers, reals, currency, dates
// and times, BSTR, booleans, decimals, GUIDs and variable or long (wide) character strings.
// Fixed-length CHAR and WCHAR, binaries and variants stay out.
bool IsDataSetFieldType(int32_t adoType);

}  // namespace morvak
