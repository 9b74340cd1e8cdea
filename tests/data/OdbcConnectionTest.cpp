// ODBC data sources: a SQLite database made with the sqlite3 CLI, reached through the SQLite ODBC
// driver and a data-link file, as the data dialogs reach any database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <vector>

#include "data/AdoTypes.h"
#include "data/DataLinkFile.h"
#include "data/DbConnection.h"
#include "data/FieldTypeMap.h"
#include "data/VariantToDisplayText.h"
#include "tests/data/DataAccessTestSupport.h"
#include "tests/support/TestSupport.h"

namespace odbc_connection_test {

using namespace morvak;

namespace {

// One table with six columns of different declared types, and a view of the rows priced above 2
// (apple at 2.5, green apple at 3; banana at 1.25 is left out). All the statements go to the
// sqlite3 CLI as a single argument.
constexpr const char* kSchema =
    "CREATE TABLE 产品 (编号 INTEGER, 名称 TEXT, 单价 REAL, 金额 NUMERIC(10,2), 日期 DATE, 代码 CHAR(4));"
    "INSERT INTO 产品 VALUES (1, '苹果', 2.5, '12.50', '2024-03-05', 'A001');"
    "INSERT INTO 产品 VALUES (2, '青苹果', 3, '7.25', '2024-01-31', 'A002');"
    "INSERT INTO 产品 VALUES (3, '香蕉', 1.25, '3', '2023-12-31', 'B001');"
    "CREATE VIEW 贵的 AS SELECT 名称, 单价 FROM 产品 WHERE 单价 > 2;";

// VariantToDisplayText fills an out parameter; this wraps it so tests can compare the display text
// directly.
QString Text(const DbValue& value)
{
    QString text;
    VariantToDisplayText(value, text);
    return text;
}

// The database and its data-link file are built once for the whole suite in static setup. Each
// test then opens its own DbConnection through the link, as the data dialogs do.
class OdbcConnection : public ::testing::Test {
protected:
    // Any missing tool or failed step records a reason in skip_ and returns, so SetUp can skip
    // every test instead of failing it.
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        if (!qdktest::HaveTool("sqlite3")) {
            skip_ = "sqlite3 CLI missing";
            return;
        }
        // UseSqliteOdbcDriver returns an empty string when the driver is ready, and otherwise the
        // reason for skipping.
        skip_ = UseSqliteOdbcDriver(*folder_);
        if (!skip_.empty()) return;
        const QString database = folder_->filePath("货品.db");
        const qdktest::CommandResult made = qdktest::RunCommand("sqlite3", {database, kSchema});
        if (made.exitCode != 0) {
            skip_ = "sqlite3 failed: " + made.err;
            return;
        }
        link_ = folder_->filePath("货品.udl");
        // The link file holds the connection string; tests reach the database only through
        // DataLinkFile::ConnectionText(link_).
        DataLinkFile::Write(link_, "Driver={SQLite3};Database=" + database + ";");
    }
    // Resetting the folder deletes the database and the link file with it.
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override
    {
        // Called when the suite setup recorded a reason; the test is skipped with that text.
        if (!skip_.empty()) QDK_SKIP_MISSING_TOOL() << skip_;
        // A fresh connection for each test, so the test that closes its connection affects no
        // other.
        ASSERT_TRUE(connection_.Open(DataLinkFile::ConnectionText(link_))) << connection_.LastError().toStdString();
    }

    // Static because SetUpTestSuite is static; all tests of the suite share these three.
    static std::unique_ptr<QTemporaryDir> folder_;
    static std::string skip_;
    static QString link_;
    DbConnection connection_;
};

std::unique_ptr<QTemporaryDir> OdbcConnection::folder_;
std::string OdbcConnection::skip_;
QString OdbcConnection::link_;

TEST_F(OdbcConnection, TablesSplitByFilter)
{
    std::vector<DbTable> tables;
    ASSERT_TRUE(connection_.ListTables(tables)) << connection_.LastError().toStdString();
    // Collects "name type" for each listed table whose type passes the filter.
    const auto names = [&tables](DbTableFilter filter) {
        QStringList list;
        for (const DbTable& table : tables) {
            if (TablePassesFilter(filter, table.type)) list.append(table.name + " " + table.type);
        }
        return list;
    };
    EXPECT_EQ(names(DbTableFilter::User), QStringList({"产品 TABLE", "贵的 VIEW"}));
    EXPECT_EQ(names(DbTableFilter::All), QStringList({"产品 TABLE", "贵的 VIEW"}));
    EXPECT_EQ(names(DbTableFilter::System), QStringList());  // this driver lists no system table
}

// The ADO codes of the driver's SQL types (it reports TEXT as a long string and NUMERIC as a
// double); CHAR-like and binary columns would stay out of a data set.
TEST_F(OdbcConnection, ColumnsMapToAdoCodes)
{
    // The CHAR(4) column 代码 is not selected.
    std::unique_ptr<DbRecordset> rows = connection_.Execute("SELECT 编号, 名称, 单价, 金额, 日期 FROM 产品");
    ASSERT_NE(rows, nullptr) << connection_.LastError().toStdString();
    const std::vector<DbColumn> columns = {
        {"编号", adInteger}, {"名称", adLongVarChar}, {"单价", adDouble}, {"金额", adDouble}, {"日期", adDBDate}};
    EXPECT_EQ(rows->Columns(), columns);
    ASSERT_FALSE(rows->IsEOF());
    const struct {
        int type;
        const char* text;
    } values[] = {{DbValue::I4, "1"}, {DbValue::Text, "苹果"}, {DbValue::R8, "2.5"}, {DbValue::R8, "12.5"}, {DbValue::Date, "2024/3/5"}};
    // Checks both the variant type and the display text of each of the five columns.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows->Value(i).GetType(), values[i].type) << i;
        EXPECT_EQ(Text(rows->Value(i)), values[i].text) << i;
    }
}

// Each query binds its ? markers in order from the parameter list; the test compares the 名称 of
// every returned row.
TEST_F(OdbcConnection, ParametersSelectRows)
{
    const struct {
        const char* sql;
        std::vector<DbParameter> parameters;
        QStringList names;
    } cases[] = {
        {"SELECT 名称 FROM 产品 WHERE 名称 LIKE ? ORDER BY 编号", {{adLongVarChar, "%苹果%"}}, {"苹果", "青苹果"}},
        {"SELECT 名称 FROM 产品 WHERE 编号 > ? AND 单价 < ?", {{adInteger, "1"}, {adDouble, "2"}}, {"香蕉"}},
        {"SELECT 名称 FROM 产品 WHERE 日期 = ?", {{adDBDate, "2023-12-31"}}, {"香蕉"}},
        {"SELECT 名称 FROM 贵的 WHERE 单价 >= ? ORDER BY 单价", {{adDouble, "2.5"}}, {"苹果", "青苹果"}},
        {"SELECT 名称 FROM 产品 WHERE 编号 LIKE ?", {{adInteger, "%2%"}}, {"青苹果"}},  // text kept for LIKE
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // Execute with parameters returns null on failure, with the reason left in LastError().
        std::unique_ptr<DbRecordset> rows = connection_.Execute(c.sql, c.parameters);
        ASSERT_NE(rows, nullptr) << connection_.LastError().toStdString();
        QStringList names;
        // Walks the recordset from the current row until EOF, collecting 名称 by column name.
        for (; !rows->IsEOF(); rows->MoveNext()) names.append(rows->Value("名称").TextValue());
        EXPECT_EQ(names, c.names);
    }
}

// A bad statement and a missing table each give a null recordset and leave the driver's own
// wording in LastError().
TEST_F(OdbcConnection, FailuresGiveTheDriversText)
{
    EXPECT_EQ(connection_.Execute("SELEC 名称 FROM 产品"), nullptr);
    EXPECT_TRUE(connection_.LastError().contains("syntax error")) << connection_.LastError().toStdString();
    EXPECT_EQ(connection_.Execute("SELECT * FROM 没有的表"), nullptr);
    EXPECT_TRUE(connection_.LastError().contains("no such table")) << connection_.LastError().toStdString();
}

// A text longer than one read of the driver comes whole, its UTF-8 cut between pieces.
TEST_F(OdbcConnection, LongTextsComeWhole)
{
    // hex(zeroblob(9000)) is 18000 zeros, and replace turns each "00" into 字, giving 9000
    // three-byte characters. The leading 'a' moves them one byte off multiples of 3.
    std::unique_ptr<DbRecordset> rows = connection_.Execute("SELECT 'a' || replace(hex(zeroblob(9000)), '00', '字') AS 长");
    ASSERT_NE(rows, nullptr) << connection_.LastError().toStdString();
    EXPECT_EQ(rows->Value("长").TextValue(), "a" + QString(9000, QChar(u'字')));
}

// Rows stay readable after the connection is closed: the recordset keeps its handles.
TEST_F(OdbcConnection, RecordsetOutlivesItsConnection)
{
    std::unique_ptr<DbRecordset> rows = connection_.Execute("SELECT 名称 FROM 产品 ORDER BY 编号");
    ASSERT_NE(rows, nullptr);
    // Closing before the first read: the rows below come only from the recordset itself.
    connection_.Close();
    EXPECT_FALSE(connection_.IsOpen());
    QStringList names;
    for (; !rows->IsEOF(); rows->MoveNext()) names.append(rows->Value(0).TextValue());
    EXPECT_EQ(names, QStringList({"苹果", "青苹果", "香蕉"}));
    // The closed connection itself refuses any new query.
    EXPECT_EQ(connection_.Execute("SELECT 1"), nullptr);
}

// None of the failed opens may show the password in LastError(), whatever the failure.
TEST_F(OdbcConnection, OpenFailuresNeverShowTheConnectionString)
{
    const QString secret = "机密Pwd-7731";
    const QString badDsn = folder_->filePath("坏.udl");
    ASSERT_TRUE(DataLinkFile::Write(badDsn, "DSN=没有这个数据源;UID=sa;PWD=" + secret));
    const QString nested = folder_->filePath("套.udl");
    // A link file whose text is itself a reference to another link file, which Open refuses to
    // follow.
    ASSERT_TRUE(DataLinkFile::Write(nested, DataLinkFile::ConnectionText(badDsn)));
    const struct {
        QString text;
        const char* start;
    } cases[] = {
        {DataLinkFile::ConnectionText(badDsn), "[IM002][unixODBC]"},
        {"DSN=没有这个数据源;PWD=" + secret, "[IM002][unixODBC]"},
        {DataLinkFile::ConnectionText(folder_->filePath("无.udl")), "数据源文件“无.udl”不存在。"},
        {DataLinkFile::ConnectionText(nested), "数据源文件“套”指向另一个数据源文件，无法打开。"},
        {"", "连接字符串为空。"},
    };
    // Each case uses a new connection, so no earlier error text can satisfy the check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        DbConnection connection;
        EXPECT_FALSE(connection.Open(c.text));
        // Each error starts with the expected prefix: the driver manager's code for a data source
        // it cannot find, or the program's own message.
        EXPECT_TRUE(connection.LastError().startsWith(QString::fromUtf8(c.start))) << connection.LastError().toStdString();
        EXPECT_FALSE(connection.LastError().contains(secret));
    }
}

}  // namespace

}  // namespace odbc_connection_test
