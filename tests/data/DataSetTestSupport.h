#pragma once
// A data root for the data-set dialogs: a SQLite database made by the sqlite3 CLI, reached through
// the SQLite ODBC driver by the data link "货品", and the DataSet and DataSource folders.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <string>

#include "data/DataFolders.h"
#include "data/DataLinkFile.h"
#include "data/DataSetFile.h"
#include "tests/data/DataAccessTestSupport.h"
#include "tests/support/TestSupport.h"

namespace datasettest {

// items: three rows with a NULL; "my table": a name that needs quoting; blobs: only types data
// sets leave out; big: 10,050 rows; empty: none; v: a view.
constexpr const char* kSchema =
    "CREATE TABLE items (a INTEGER, b TEXT, c REAL);"
    "INSERT INTO items VALUES (1, '苹果', 2.5), (2, NULL, 3), (3, 'x<y', NULL);"
    "CREATE TABLE \"my table\" (x INTEGER, \"y y\" TEXT);"
    "CREATE TABLE blobs (p BLOB, q BLOB);"
    "CREATE TABLE big (n INTEGER);"
    "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 10050) INSERT INTO big SELECT n FROM s;"
    "CREATE TABLE empty (e INTEGER);"
    "CREATE VIEW v AS SELECT a FROM items;";

class DataSetFolders : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        database_ = std::make_unique<QTemporaryDir>();
        if (!qdktest::HaveTool("sqlite3")) {
            skip_ = "sqlite3 CLI missing";
            return;
        }
        skip_ = UseSqliteOdbcDriver(*database_);
        if (!skip_.empty()) return;
        databasePath_ = database_->filePath("货品.db");
        const qdktest::CommandResult made = qdktest::RunCommand("sqlite3", {databasePath_, kSchema});
        if (made.exitCode != 0) skip_ = "sqlite3 failed: " + made.err;
    }
    static void TearDownTestSuite() { database_.reset(); }

    void SetUp() override
    {
        if (!skip_.empty()) QDK_SKIP_MISSING_TOOL() << skip_;
        savedHome_ = qgetenv("QDK_HOME");
        qputenv("QDK_HOME", root_.path().toUtf8());
        QDir(root_.path()).mkpath("DataSet");
        QDir(root_.path()).mkpath("DataSource");
        linkPath_ = WriteLink("货品");
    }
    void TearDown() override { qputenv("QDK_HOME", savedHome_); }

    static QString ConnectionString() { return "Driver={SQLite3};Database=" + databasePath_ + ";"; }

    // Writes the data link name.udl on the test database; its path.
    QString WriteLink(const QString& name) const
    {
        const QString path = DataLinkFolder() + "/" + name + ".udl";
        EXPECT_TRUE(morvak::DataLinkFile::Write(path, ConnectionString()));
        return path;
    }

    // Writes the data set name.json; its path.
    QString WriteDataSet(const QString& name, const QString& link, const QString& sql,
                         const morvak::FieldTypeMap& fields = {}) const
    {
        morvak::DataSetFile dataSet;
        dataSet.dataSource = link;
        dataSet.sql = sql;
        dataSet.fields = fields;
        const QString path = DataSetFolder() + "/" + name + ".json";
        EXPECT_TRUE(dataSet.Save(path));
        return path;
    }

    static QString DataSetFolder() { return morvak::DataSetFolder(); }
    static QString DataLinkFolder() { return morvak::DataLinkFolder(); }

    static inline std::unique_ptr<QTemporaryDir> database_;
    static inline QString databasePath_;
    static inline std::string skip_;
    QTemporaryDir root_;
    QByteArray savedHome_;
    QString linkPath_;
};

// Closes every modal dialog that shows while it lives, failing the test for each: the guard
// against a dialog that must not appear. A dialog of the class named allowed is left alone.
class NoModalExpected {
public:
    explicit NoModalExpected(const char* allowed = "")
    {
        QObject::connect(&timer_, &QTimer::timeout, [allowed] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && qstrcmp(modal->metaObject()->className(), allowed) != 0) {
                ADD_FAILURE() << "unexpected modal widget " << modal->metaObject()->className();
                modal->close();
            }
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
};

}  // namespace datasettest
