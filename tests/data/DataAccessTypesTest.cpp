// The small rules of the data-access layer: ADO codes of ODBC types, the data-set codes, table
// filters, connection strings, parameter values, decimals and dates; SQLite-side limits.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <set>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include "data/AdoTypes.h"
#include "data/ConnectionString.h"
#include "data/DbConnection.h"
#include "data/DbValueConversions.h"
#include "data/SqliteBackend.h"
#include "data/VariantToDisplayText.h"
#include "data/WorkbookDatabase.h"
#include "tests/data/DataAccessTestSupport.h"

namespace data_access_types_test {

using namespace morvak;

namespace {

TEST(AdoTypes, FromOdbcTypes)
{
    const struct {
        int sqlType;
        bool isUnsigned;
        int32_t code;
    } cases[] = {
        {SQL_CHAR, false, 129},          {SQL_VARCHAR, false, 200},        {SQL_LONGVARCHAR, false, 201},
        {SQL_WCHAR, false, 130},         {SQL_WVARCHAR, false, 202},       {SQL_WLONGVARCHAR, false, 203},
        {SQL_TINYINT, false, 16},        {SQL_TINYINT, true, 17},          {SQL_SMALLINT, false, 2},
        {SQL_SMALLINT, true, 18},        {SQL_INTEGER, false, 3},          {SQL_INTEGER, true, 19},
        {SQL_BIGINT, false, 20},         {SQL_BIGINT, true, 21},           {SQL_REAL, false, 4},
        {SQL_FLOAT, false, 5},           {SQL_DOUBLE, false, 5},           {SQL_DECIMAL, false, 131},
        {SQL_NUMERIC, false, 131},       {SQL_BIT, false, 11},             {SQL_TYPE_DATE, false, 133},
        {SQL_TYPE_TIME, false, 134},     {SQL_TYPE_TIMESTAMP, false, 135}, {SQL_DATE, false, 133},
        {SQL_TIMESTAMP, false, 135},     {SQL_GUID, false, 72},            {SQL_BINARY, false, 128},
        {SQL_VARBINARY, false, 204},     {SQL_LONGVARBINARY, false, 205},  {SQL_INTERVAL_DAY, false, 12},
        {-150, false, 12},  // a driver's own type
    };
    for (const auto& c : cases) EXPECT_EQ(AdoTypeFromSqlType(c.sqlType, c.isUnsigned), c.code) << c.sqlType;
}

TEST(AdoTypes, DataSetsListTwentyFourCodes)
{
    const std::set<int32_t> listed = {2, 3, 4, 5, 6, 7, 8, 11, 14, 16, 17, 18, 19, 20, 21, 72, 131, 133, 134, 135, 200, 201, 202, 203};
    std::set<int32_t> found;
    for (int32_t code = -1; code <= 0x2000; ++code) {
        if (IsDataSetFieldType(code)) found.insert(code);
    }
    EXPECT_EQ(found, listed);
}

TEST(DbTypes, TableFilters)
{
    const struct {
        const char* type;
        bool user, system;
    } cases[] = {
        {"TABLE", true, false},        {"view", true, false},          {"SYSTEM TABLE", false, true},
        {"System View", false, true},  {"ALIAS", false, false},        {"GLOBAL TEMPORARY", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TablePassesFilter(DbTableFilter::User, c.type), c.user) << c.type;
        EXPECT_EQ(TablePassesFilter(DbTableFilter::System, c.type), c.system) << c.type;
        EXPECT_TRUE(TablePassesFilter(DbTableFilter::All, c.type)) << c.type;
    }
}

TEST(DbTypes, ParameterValues)
{
    const struct {
        int32_t type;
        const char* text;
        DbValue value;
    } cases[] = {
        {adInteger, " 42 ", DbValue::FromInt(42, DbValue::I8)},
        {adBigInt, "-9223372036854775808", DbValue::FromInt(INT64_MIN, DbValue::I8)},
        {adInteger, "99999999999999999999", DbValue::FromText("99999999999999999999")},
        {adInteger, "%4%", DbValue::FromText("%4%")},
        {adUnsignedTinyInt, "+7", DbValue::FromInt(7, DbValue::I8)},
        {adDouble, "2.5", DbValue::FromReal(2.5)},
        {adSingle, "1e3", DbValue::FromReal(1000)},
        {adDouble, "nan", DbValue::FromText("nan")},
        {adDouble, "", DbValue::FromText("")},
        {adBoolean, "True", DbValue::FromBool(true)},
        {adBoolean, "0", DbValue::FromBool(false)},
        {adBoolean, "是", DbValue::FromText("是")},
        {adNumeric, "12.50", DbValue::FromText("12.50")},
        {adVarWChar, "5", DbValue::FromText("5")},
    };
    for (const auto& c : cases) EXPECT_EQ((DbParameter {c.type, c.text}.BoundValue()), c.value) << c.text;
}

TEST(ConnectionString, Attributes)
{
    const std::vector<ConnectionAttribute> attributes =
        ParseConnectionString(" Driver = {QDK Workbook} ;DBQ={/a;b}}c.xlsx};junk;PWD=x y ;;Empty=");
    ASSERT_EQ(attributes.size(), 4u);
    EXPECT_EQ(ConnectionAttributeValue(attributes, "driver"), "QDK Workbook");
    EXPECT_EQ(ConnectionAttributeValue(attributes, "DBQ"), "/a;b}c.xlsx");
    EXPECT_EQ(ConnectionAttributeValue(attributes, "Pwd"), "x y");
    EXPECT_EQ(attributes[3].key, "Empty");
    EXPECT_TRUE(ConnectionAttributeValue(attributes, "UID").isEmpty());

    const QString text = DbConnection::WorkbookConnectionText("/表/a}b;c.csv");
    EXPECT_EQ(text, "Driver={QDK Workbook};DBQ={/表/a}}b;c.csv}");
    EXPECT_EQ(ConnectionAttributeValue(ParseConnectionString(text), "DBQ"), "/表/a}b;c.csv");
}

TEST(ConnectionString, PasswordsMasked)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Driver={SQLite3};PWD=secret;UID=u", "Driver={SQLite3};PWD=******;UID=u"},
        {"Provider=P;password = s e ;Data Source=d", "Provider=P;password = ******;Data Source=d"},
        {"DSN=a;Pwd={se;c}}ret} ;X=1", "DSN=a;Pwd=******;X=1"},
        {"Pwd={open", "Pwd=******"},
        {"PWD=;Password=2", "PWD=******;Password=******"},
        {"PWDX=1;UID=PWD=2;DSN=x", "PWDX=1;UID=PWD=2;DSN=x"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskConnectionPasswords(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

TEST(DbValueConversions, Decimals)
{
    const struct {
        const char* text;
        bool ok;
        const char* shown;
    } cases[] = {
        {"12.50", true, "12.50"},
        {"-0.001", true, "-0.001"},
        {"+3", true, "3"},
        {".5", true, "0.5"},
        {"-0", true, "0"},
        {"79228162514264337593543950335", true, "79228162514264337593543950335"},  // 2^96 - 1
        {"79228162514264337593543950336", false, ""},
        {"0.0000000000000000000000000001", true, "0.0000000000000000000000000001"},
        {"0.00000000000000000000000000001", false, ""},
        {"1e3", false, ""},
        {"", false, ""},
        {".", false, ""},
        {"1.2.3", false, ""},
    };
    for (const auto& c : cases) {
        DbDecimal decimal;
        EXPECT_EQ(ParseDbDecimal(c.text, decimal), c.ok) << c.text;
        if (!c.ok) continue;
        QString shown;
        VariantToDisplayText(DbValue::FromDecimal(decimal), shown);
        EXPECT_EQ(shown, c.shown) << c.text;
    }
}

TEST(DbValueConversions, DatesFromText)
{
    const struct {
        const char* text;
        const char* shown;  // nullptr: refused
    } cases[] = {
        {"2024-03-05", "2024/3/5"},
        {"2024-03-05 10:20:30", "2024/3/5 10:20:30"},
        {"2024-03-05T00:00:01.4", "2024/3/5 0:00:01"},
        {"10:20:30", "10:20:30"},
        {"1899-12-29 06:00:00", "1899/12/29 6:00:00"},
        {"2023-02-29", nullptr},
        {"24:00:00", nullptr},
        {"", nullptr},
        {"5 March", nullptr},
    };
    for (const auto& c : cases) {
        double days = 0;
        EXPECT_EQ(OleDateFromText(c.text, days), c.shown != nullptr) << c.text;
        if (c.shown == nullptr) continue;
        QString shown;
        VariantToDisplayText(DbValue::FromDate(days), shown);
        EXPECT_EQ(shown, c.shown) << c.text;
    }
    EXPECT_DOUBLE_EQ(OleDateFromParts(QDate(1899, 12, 29), 6 * 3600), -1.25);
}

std::shared_ptr<SqliteBackend> EmptyDatabase(int timeoutSeconds)
{
    QString error;
    sqlite3* db = WorkbookDatabase::Build(Workbook(), error);
    return db != nullptr ? SqliteBackend::Adopt(db, timeoutSeconds) : nullptr;
}

// The SQL side of workbooks: its own tables count as system tables, parameters must match, no
// database can be attached, and a runaway query stops at the time-out.
TEST(SqliteBackend, SystemTablesParametersAndLimits)
{
    std::shared_ptr<SqliteBackend> backend = EmptyDatabase(1);
    ASSERT_NE(backend, nullptr);
    QString error;
    ASSERT_NE(backend->Execute("CREATE TABLE 序号 (id INTEGER PRIMARY KEY AUTOINCREMENT, v)", {}, error), nullptr);
    ASSERT_NE(backend->Execute("INSERT INTO 序号 (v) VALUES (1)", {}, error), nullptr);
    ASSERT_NE(backend->Execute("CREATE VIEW 视 AS SELECT v FROM 序号", {}, error), nullptr);
    std::vector<DbTable> tables;
    ASSERT_TRUE(backend->ListTables(tables, error)) << error.toStdString();
    std::vector<QString> listed;
    for (const DbTable& table : tables) listed.push_back(table.name + " " + table.type);
    EXPECT_EQ(listed, (std::vector<QString> {"序号 TABLE", "sqlite_sequence SYSTEM TABLE", "视 VIEW"}));

    EXPECT_EQ(backend->Execute("SELECT ? + ?", {{adInteger, "1"}}, error), nullptr);
    EXPECT_EQ(error, "SQL 语句有 2 个参数，给出的值有 1 个。");
    EXPECT_EQ(backend->Execute("ATTACH DATABASE '/tmp/qdk-attached.db' AS x", {}, error), nullptr);
    EXPECT_TRUE(error.contains("too many attached databases")) << error.toStdString();

    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(backend->Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n", {},
                               error),
              nullptr);
    EXPECT_EQ(error, "查询超时，已停止。");
    EXPECT_LT(timer.elapsed(), 10000);
}

}  // namespace

}  // namespace data_access_types_test
