#include "data/WorkbookTable.h"

#include "data/WorkbookDatabase.h"
#include "foundation/TextConversion.h"

namespace morvak {

void WorkbookTable::NameColumns(const std::vector<int64_t>& numbers, const std::vector<bool>& others)
{
    names.resize(static_cast<size_t>(width));
    QSet<QString> taken;
    std::vector<bool> named(names.size(), false);
    for (size_t c = 0; c < names.size(); ++c) {
        const QString key = names[c].toLower();
        named[c] = !names[c].isEmpty() && !taken.contains(key);
        if (named[c]) taken.insert(key);
    }
    real.assign(names.size(), false);
    for (size_t c = 0; c < names.size(); ++c) {
        if (!named[c]) {
            const QString name = names[c].isEmpty() ? QStringLiteral("F%1").arg(c + 1) : names[c];
            names[c] = UniqueName(name, taken);
        }
        real[c] = c < numbers.size() && numbers[c] > 0 && !(c < others.size() && others[c]);
    }
}

bool WorkbookTable::TooManyCells() const
{
    return (lastRow - headerRow) * width > WorkbookDatabase::kMaxCells;
}

std::string WorkbookTable::CreateSql(const QString& quotedTable) const
{
    QString create = QStringLiteral("CREATE TABLE %1 (").arg(quotedTable);
    for (size_t c = 0; c < names.size(); ++c) {
        if (c > 0) create += QLatin1Char(',');
        create += Quoted(names[c]) + (real[c] ? QLatin1String(" REAL") : QLatin1String(" TEXT"));
    }
    create += QLatin1Char(')');
    return WideStringToUtf8(create);
}

std::string WorkbookTable::InsertSql(const QString& quotedTable) const
{
    QString sql = QStringLiteral("INSERT INTO %1 VALUES (?").arg(quotedTable);
    for (int32_t c = 1; c < width; ++c) sql += QStringLiteral(",?");
    sql += QLatin1Char(')');
    return WideStringToUtf8(sql);
}

QString WorkbookTable::UniqueName(const QString& name, QSet<QString>& taken)
{
    QString unique = name;
    for (int n = 1; taken.contains(unique.toLower()); ++n) unique = name + QString::number(n);
    taken.insert(unique.toLower());
    return unique;
}

QString WorkbookTable::Quoted(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString WorkbookTable::TooManyCellsMessage(const QString& sheet)
{
    return QStringLiteral("工作表“%1”的单元格超过 %2 个，无法读取。").arg(sheet).arg(WorkbookDatabase::kMaxCells);
}

QString WorkbookTable::TooMuchTextMessage(const QString& sheet)
{
    return QStringLiteral("工作表“%1”的文字使工作簿超过 %2 MB，无法读取。")
        .arg(sheet)
        .arg(WorkbookDatabase::kMaxTextBytes / (1024 * 1024));
}

QString WorkbookTable::UnreadableMessage(const QString& sheet, const QString& detail)
{
    return QStringLiteral("工作表“%1”无法读取：%2").arg(sheet, detail);
}

}  // namespace morvak
