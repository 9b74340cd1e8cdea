/*
 * Keeps a label's field binding and its named query solutions in the sections of an INI file
 * through CIniFile. Each row is stored as keys numbered from 0, beside a count key that says how
 * many rows to read back. Reads go through ReadCount, which turns a missing or non-integer count
 * into 0 and caps it at kMaxRows, and through ReadText, which gives a key's string. Writes are
 * chained with &&, so they stop at the first key that fails and report false.
 */
#include "data/SolutionFile.h"

#include <QFileInfo>
#include <algorithm>

#include "data/CompareRelations.h"
#include "data/ValueSet.h"
#include "foundation/TextConversion.h"

namespace morvak {

namespace {

QString Numbered(const char* key, int32_t index)
{
    // For example, Numbered("FieldName", 3) gives "FieldName3".
    return QLatin1String(key) + QString::number(index);
}

// A set value on one line; a value that is no set is kept as typed.
QString StoredValue(const SolutionCondition& condition)
{
    QStringList elements;
    // Only a set relation whose value parses as a set is rewritten in the compact one-line form.
    // Any other value is stored exactly as typed.
    if (IsSetRelation(condition.relation) && ParseValueSet(condition.value, elements))
        return CompactValueSetText(elements);
    return condition.value;
}

}  // namespace

SolutionFile::SolutionFile(const QString& path) : ini_(path) {}

bool SolutionFile::Exists() const
{
    const QFileInfo info(Path());
    // An empty path never counts as existing.
    return !Path().isEmpty() && info.exists() && !info.isDir();
}

bool SolutionFile::IsBindingSection(const QString& name)
{
    // The comparison ignores case, matching how section names are matched.
    return name.compare(QStringView(kBindingSection), Qt::CaseInsensitive) == 0;
}

QStringList SolutionFile::SolutionNames() const
{
    QStringList sections;
    ini_.GetSectionNames(sections);
    sections.removeIf([](const QString& name) { return IsBindingSection(name); });
    return sections;
}

QString SolutionFile::ReadText(const QString& section, const QString& key) const
{
    QString value;
    ini_.ReadString(section, key, value);
    return value;
}

int32_t SolutionFile::ReadCount(const QString& section, const QString& key) const
{
    int32_t count = 0;
    // A value that does not parse gives 0. The clamp keeps the result in [0, kMaxRows]: "-5" gives
    // 0 and "20000" gives 10000.
    if (!ParseInteger(ReadText(section, key), count)) return 0;
    return std::clamp(count, 0, kMaxRows);
}

SolutionBinding SolutionFile::ReadBinding() const
{
    const QString section = QString::fromUtf16(kBindingSection);
    SolutionBinding binding;
    binding.dataSet = ReadText(section, QStringLiteral("DataSet"));
    const int32_t count = ReadCount(section, QStringLiteral("MappingCount"));
    // QMap::insert replaces an existing key, so of two pairs with the same ElementName the later
    // one wins.
    for (int32_t d = 0; d < count; ++d)
        binding.fields.insert(ReadText(section, Numbered("ElementName", d)),
                              ReadText(section, Numbered("FieldName", d)));
    return binding;
}

bool SolutionFile::HasRunnableBinding() const
{
    if (!Exists()) return false;
    const SolutionBinding binding = ReadBinding();
    const QFileInfo dataSet(binding.dataSet);
    // The binding is runnable only when all three conditions hold.
    return !binding.dataSet.isEmpty() && dataSet.isFile() && !binding.fields.isEmpty();
}

bool SolutionFile::WriteBinding(const SolutionBinding& binding) const
{
    const QString section = QString::fromUtf16(kBindingSection);
    // The old section is deleted first, so pairs past the new MappingCount from an earlier, longer
    // binding do not linger in it.
    bool ok = ini_.DeleteSection(section) && ini_.WriteString(section, QStringLiteral("DataSet"), binding.dataSet) &&
              ini_.WriteInt(section, QStringLiteral("MappingCount"), static_cast<int32_t>(binding.fields.size()));
    int32_t d = 0;
    // d advances with the iterator, so the pairs are numbered 0 to n-1 in the map's key order, and
    // the loop stops at the first failed write.
    for (auto it = binding.fields.cbegin(); ok && it != binding.fields.cend(); ++it, ++d)
        ok = ini_.WriteString(section, Numbered("ElementName", d), it.key()) &&
             ini_.WriteString(section, Numbered("FieldName", d), it.value());
    return ok;
}

QuerySolution SolutionFile::Read(const QString& name) const
{
    QuerySolution solution;
    const int32_t count = ReadCount(name, QStringLiteral("Count"));
    for (int32_t d = 0; d < count; ++d) {
        SolutionCondition row;
        row.leftBracket = ReadText(name, Numbered("PrefixLeft", d));
        row.field = ReadText(name, Numbered("FieldName", d));
        row.relation = ReadText(name, Numbered("CompareType", d));
        row.value = ReadText(name, Numbered("FieldValue", d));
        row.rightBracket = ReadText(name, Numbered("PrefixRight", d));
        row.connector = ReadText(name, Numbered("ConnType", d));
        // A FieldType that does not parse is set back to 0 explicitly, whatever the parse left in
        // it.
        if (!ParseInteger(ReadText(name, Numbered("FieldType", d)), row.fieldType)) row.fieldType = 0;
        solution.conditions.push_back(row);
    }
    const int32_t parameters = ReadCount(name, QStringLiteral("ParamCount"));
    for (int32_t d = 0; d < parameters; ++d)
        solution.parameters.push_back(
            {ReadText(name, Numbered("ParamName", d)), ReadText(name, Numbered("ParamValue", d))});
    return solution;
}

bool SolutionFile::Write(const QString& name, const QuerySolution& solution) const
{
    const auto count = static_cast<int32_t>(solution.conditions.size());
    // Count is written before the rows. Unlike WriteBinding, the section is not cleared, so keys
    // from an earlier, longer solution stay, and readers ignore them by the count.
    bool ok = ini_.WriteInt(name, QStringLiteral("Count"), count);
    for (int32_t d = 0; ok && d < count; ++d) {
        const SolutionCondition& row = solution.conditions[static_cast<size_t>(d)];
        ok = ini_.WriteString(name, Numbered("PrefixLeft", d), row.leftBracket) &&
             ini_.WriteString(name, Numbered("FieldName", d), row.field) &&
             ini_.WriteString(name, Numbered("CompareType", d), row.relation) &&
             ini_.WriteString(name, Numbered("FieldValue", d), StoredValue(row)) &&
             ini_.WriteString(name, Numbered("PrefixRight", d), row.rightBracket) &&
             ini_.WriteString(name, Numbered("ConnType", d), row.connector) &&
             ini_.WriteInt(name, Numbered("FieldType", d), row.fieldType);
    }
    const auto parameters = static_cast<int32_t>(solution.parameters.size());
    // ParamCount and the parameters are written only when every condition row succeeded.
    ok = ok && ini_.WriteInt(name, QStringLiteral("ParamCount"), parameters);
    for (int32_t d = 0; ok && d < parameters; ++d) {
        const SolutionParameter& parameter = solution.parameters[static_cast<size_t>(d)];
        ok = ini_.WriteString(name, Numbered("ParamName", d), parameter.name) &&
             ini_.WriteString(name, Numbered("ParamValue", d), parameter.value);
    }
    return ok;
}

bool SolutionFile::Delete(const QString& name) const
{
    // Deleting the section removes the solution together with its stale keys past the counts.
    return ini_.DeleteSection(name);
}

}  // namespace morvak
