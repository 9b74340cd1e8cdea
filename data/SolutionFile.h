#pragma once
// The solution file of a label (<data root>/Solution/<label id>.ini, foundation's
// SolutionIniExists): the section "默认方案" binds the label's data fields to a data set, every
// other section is a named query solution.
//
//   [默认方案]  DataSet=<data-set file>  MappingCount=n  ElementName<d>=…  FieldName<d>=…
//   [<name>]    Count=n  PrefixLeft<d> FieldName<d> CompareType<d> FieldValue<d> PrefixRight<d>
//               ConnType<d> FieldType<d>  ParamCount=m  ParamName<d> ParamValue<d>
//
// Counts that are absent or not decimal integers read as 0. Writing a shorter solution leaves the
// keys past the new counts in the file; readers go by the counts.

#include <QMap>
#include <QString>
#include <QStringList>

#include "data/QuerySolution.h"
#include "foundation/CIniFile.h"

namespace morvak {

// The binding section: the data-set file and label data-field name → data-set field name (of two
// pairs for one data field, the later one counts).
struct SolutionBinding {
    QString dataSet;
    QMap<QString, QString> fields;
};

class SolutionFile {
public:
    static constexpr const char16_t* kBindingSection = u"默认方案";
    // Rows read from one section at most; a damaged count cannot make a read run for ever.
    static constexpr int32_t kMaxRows = 10000;

    explicit SolutionFile(const QString& path);

    const QString& Path() const { return ini_.Path(); }
    // Whether the path names a file (a folder of that name does not count).
    bool Exists() const;
    // Whether name is the binding section's name (case is ignored, as sections are matched).
    static bool IsBindingSection(const QString& name);

    // The section names in file order, the binding section left out.
    QStringList SolutionNames() const;
    SolutionBinding ReadBinding() const;
    // Whether the binding names a data-set file that exists and binds at least one field: only
    // then can the file's query solutions be run.
    bool HasRunnableBinding() const;
    // Replaces the binding section by this binding ("DataSet", "MappingCount" and the pairs in the
    // map's order); the other sections stay. False when a key could not be written.
    bool WriteBinding(const SolutionBinding& binding) const;
    QuerySolution Read(const QString& name) const;
    // Writes the solution into the section of that name. A set relation's value is stored on one
    // line (ValueSet.h). False when a key could not be written (the keys before it are written).
    bool Write(const QString& name, const QuerySolution& solution) const;
    // Removes the section of that name.
    bool Delete(const QString& name) const;

private:
    int32_t ReadCount(const QString& section, const QString& key) const;
    QString ReadText(const QString& section, const QString& key) const;

    CIniFile ini_;
};

}  // namespace morvak
