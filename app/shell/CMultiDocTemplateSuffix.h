#pragma once
// The one document template of the designer: label files with the suffix "vrl".

#include <QString>
#include <cstdint>

namespace morvak {

class CMultiDocTemplateSuffix {
public:
    // The strings a document template answers.
    enum DocStringIndex : int32_t {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    explicit CMultiDocTemplateSuffix(const QString& suffix = QStringLiteral("vrl")) : suffix_(suffix) {}

    const QString& Suffix() const { return suffix_; }
    // "QDK文件(*.vrl)" for the new-file and filter names, ".vrl" for the filter extension, the
    // template's own strings for the others; empty for an index out of range.
    QString GetDocString(int32_t index) const;

private:
    QString suffix_;
};

}  // namespace morvak
