#pragma once
// The keyword checks every print path makes before an item prints. A label without a keyword
// field checks nothing. Otherwise an item whose records lack the keyword is refused with
// "关键词不能为空！"; and with unique keywords on, an item is refused with "打印日志打开失败！"
// when the label's print log is not open (nothing could be checked), and with "关键词已存在！"
// when the log holds one of its keywords or an earlier item of the same job took one.
//
//   KeywordCheck check(keyField, uniqueKey, uniqueKey ? log : nullptr);
//   for (item : items) if (const QString refusal = check.Refusal(item); !refusal.isEmpty()) ...

#include <QString>
#include <json/value.h>
#include <set>
#include <string>

namespace morvak {

class SQLiteHelper;

class KeywordCheck {
public:
    // keyField: the label's keyword field, empty for none. log: the label's print log, null when
    // it could not be opened; only read with uniqueKey.
    KeywordCheck(QString keyField, bool uniqueKey, SQLiteHelper* log);

    // Empty when the item (a record or an array of records) may print; its keywords are then
    // taken for the rest of the job. Otherwise the refusal's message.
    QString Refusal(const Json::Value& item);

private:
    QString keyField_;
    bool uniqueKey_;
    SQLiteHelper* log_;
    std::set<std::string> taken_;
};

}  // namespace morvak
