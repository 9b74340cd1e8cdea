#pragma once
// An ini file read and written with the private-profile rules: sections and keys match without
// regard to case, keys and values are trimmed, lines starting with ";" are comments, the first of
// duplicate sections or keys wins, a value read loses one pair of enclosing quotation marks, a
// write creates the file and the section and keeps every other line. Files are written as UTF-8;
// a file that is not valid UTF-8 is read in the ANSI code page (GBK unless set otherwise).
// Nothing is cached: every call reads (and writes) the file at that moment. A write holds an
// exclusive lock on "<ini>.lock" around reading, changing and atomically replacing the file, so
// writers in other processes and threads lose nothing.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace morvak {

class CIniFile {
public:
    CIniFile() = default;
    explicit CIniFile(const QString& path);
    virtual ~CIniFile() = default;

    const QString& Path() const { return path_; }

    // Refills names with the file's section names in file order (none for a missing file) and
    // gives the characters they take as a NUL-separated list, as the section list reports it.
    int32_t GetSectionNames(QStringList& names) const;
    // The key's value, whole (empty when the file, section or key is missing); gives its length.
    int32_t ReadString(const QString& section, const QString& key, QString& value) const;
    // The key's value as an integer: an optional sign and the decimal digits that follow it, up to
    // the first other character (none gives 0), clamped to the int32 range. defaultValue when the
    // file, section or key is missing or the value is empty.
    int32_t ReadInt(const QString& section, const QString& key, int32_t defaultValue) const;
    // Writes the value in decimal as the key's text, creating the section and the file as needed.
    // False, file unchanged, for an empty section or key, a section or key holding CR, LF or NUL,
    // a key holding "=" or starting with ";" or "[", or when the file cannot be locked or written.
    bool WriteInt(const QString& section, const QString& key, int32_t value) const;
    // Writes the value as the key's text, with the same refusals as WriteInt, and also for a
    // value holding CR, LF or NUL (it would break the file into lines).
    bool WriteString(const QString& section, const QString& key, const QString& value) const;
    // Removes every section of that name with all its lines (comments inside it included). True
    // also when there is none. False, file unchanged, for a name that is empty or holds CR, LF
    // or NUL, or when the file cannot be locked or written.
    bool DeleteSection(const QString& section) const;

private:
    QString path_;
    int32_t sectionLimit_ = 512;  // section names the list is sized for
    int32_t nameLimit_ = 50;      // characters per section name the list is sized for
};

}  // namespace morvak
