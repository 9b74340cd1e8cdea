#pragma once
// The description of a component library's types (its "type library"), kept in the library as a
// JSON text: name, version, locale, identifier and the types in order. Coclasses name their default
// interface; interfaces list their methods with dispatch identifiers and parameters.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string_view>
#include <vector>

namespace morvak {

// Name of the ELF section (and of the exported symbol) that holds the description.
inline constexpr char kTypeLibrarySection[] = ".qdk_typelib";
inline constexpr char kTypeLibrarySymbol[] = "QDKTypeLibrary";
// Descriptions larger than this are refused.
inline constexpr int64_t kTypeLibraryMaxBytes = 256 * 1024;

struct TypeLibraryParam {
    QString name;
    QString type;
    QStringList flags;  // "in", "out", "retval"
};

struct TypeLibraryMethod {
    int32_t dispId = 0;
    QString name;
    std::vector<TypeLibraryParam> params;
};

struct TypeLibraryType {
    QString kind;  // "coclass" or "interface"
    QString name;
    QString uuid;  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
    QStringList flags;
    QString base;              // interfaces: the interface they derive from
    QString defaultInterface;  // coclasses
    std::vector<TypeLibraryMethod> methods;
};

struct TypeLibraryInfo {
    QString name;
    int32_t major = 0;
    int32_t minor = 0;
    int32_t lcid = 0;
    QString uuid;
    std::vector<TypeLibraryType> types;

    // The first coclass in type order, or null.
    const TypeLibraryType* FirstCoclass() const;
    // The method of that name (without regard to case) in any interface, or null.
    const TypeLibraryMethod* FindMethod(const QString& name) const;
};

// Parses a description. False when the text is no JSON object, lacks a name or types, or a type
// lacks its kind, name or a well-formed uuid.
bool ParseTypeLibrary(std::string_view text, TypeLibraryInfo& out);

// Whether text is a class identifier in braces: "{" 8-4-4-4-12 hex digits "}".
bool IsGuidText(const QString& text);

// Reads the description from a library file without loading it (32- or 64-bit ELF) and gives the
// identifier of its first coclass. False when there is none or the file holds no description.
bool ReadCoclassIdOfFile(const QString& path, QString& classId);

}  // namespace morvak
