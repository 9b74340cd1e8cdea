#include "foundation/CIniFile.h"

#include "foundation/TextConversion.h"
#include "platform/SaveFileCommit.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace morvak {

namespace {

// The lines of an ini file without their line ends, and how it ends its lines.
struct IniText {
    std::vector<QString> lines;
    QString lineEnd = QStringLiteral("\n");
    bool byteOrderMark = false;
};

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// The file's lines; empty for a missing or unreadable file.
IniText ReadIniText(const QString& path)
{
    IniText ini;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return ini;
    const QString text = DecodeUtf8OrAnsi(file.readAll(), ini.byteOrderMark);
    if (text.contains(QStringLiteral("\r\n"))) ini.lineEnd = QStringLiteral("\r\n");
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    ini.lines.reserve(static_cast<size_t>(lines.size()));
    for (QStringView line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        ini.lines.push_back(line.toString());
    }
    if (!ini.lines.empty() && ini.lines.back().isEmpty()) ini.lines.pop_back();  // after the last line end
    return ini;
}

bool WriteIniText(const QString& path, const IniText& ini)
{
    qsizetype size = 0;
    for (const QString& line : ini.lines) size += line.size() + ini.lineEnd.size();
    QString text;
    text.reserve(size);
    for (const QString& line : ini.lines) {
        text += line;
        text += ini.lineEnd;
    }
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly)) return false;
    QByteArray bytes = ini.byteOrderMark ? kUtf8Bom : QByteArray();
    bytes += text.toUtf8();
    return file.write(bytes) == bytes.size() && CommitSaveFile(file);
}

// The name of a section header line ("[name]", trimmed), or nothing for another line.
std::optional<QStringView> SectionName(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('['))) return std::nullopt;
    const qsizetype close = trimmed.lastIndexOf(QLatin1Char(']'));
    if (close < 0) return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

struct KeyLine {
    QStringView key;
    QStringView value;
};

// The key and value of an entry line (both trimmed), or nothing for a blank line or a comment.
std::optional<KeyLine> ParseKeyLine(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) return std::nullopt;
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals < 0) return KeyLine{trimmed, QStringView()};
    return KeyLine{trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed()};
}

// A value read back: one pair of enclosing double or single quotation marks is dropped.
QString Unquoted(QStringView value)
{
    const bool quoted = value.size() >= 2 && value.front() == value.back() &&
                        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''));
    return (quoted ? value.mid(1, value.size() - 2) : value).toString();
}

bool SameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where the first section of that name lies: its header line and the line after its last line.
struct SectionSpan {
    size_t header = 0;
    size_t end = 0;
};

std::optional<SectionSpan> FindSection(const IniText& ini, const QString& section)
{
    const QString wanted = section.trimmed();
    for (size_t i = 0; i < ini.lines.size(); ++i) {
        const auto name = SectionName(ini.lines[i]);
        if (!name || !SameName(*name, wanted)) continue;
        SectionSpan span{i, i + 1};
        while (span.end < ini.lines.size() && !SectionName(ini.lines[span.end])) ++span.end;
        return span;
    }
    return std::nullopt;
}

// The line of the first entry of that key inside the section.
std::optional<size_t> FindKey(const IniText& ini, const SectionSpan& span, const QString& key)
{
    const QString wanted = key.trimmed();
    for (size_t i = span.header + 1; i < span.end; ++i) {
        const auto entry = ParseKeyLine(ini.lines[i]);
        if (entry && SameName(entry->key, wanted)) return i;
    }
    return std::nullopt;
}

// An exclusive lock on "<ini>.lock", held across read, change and rename of one write. The ini
// file itself cannot carry the lock: the rename replaces it. Waiting writers queue in the
// kernel; a writer that dies releases its lock with its descriptors.
class IniWriteLock {
public:
    explicit IniWriteLock(const QString& iniPath)
    {
        fd_ = open(QFile::encodeName(iniPath + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                   0666);
        if (fd_ < 0) return;
        int locked = flock(fd_, LOCK_EX);
        while (locked != 0 && errno == EINTR) locked = flock(fd_, LOCK_EX);
        held_ = locked == 0;
    }
    ~IniWriteLock()
    {
        if (fd_ >= 0) close(fd_);  // releases the lock
    }
    IniWriteLock(const IniWriteLock&) = delete;
    IniWriteLock& operator=(const IniWriteLock&) = delete;

    bool Held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// Names and values that would break the line structure of the file, or read back as another
// line kind (a comment, a section header, a different key), are never written.
bool HasLineBreakOrNul(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

bool IsWritableSection(const QString& section)
{
    return !HasLineBreakOrNul(section) && !section.trimmed().isEmpty();
}

bool IsWritableEntry(const QString& section, const QString& key, const QString& value)
{
    if (!IsWritableSection(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value)) return false;
    const QString name = key.trimmed();
    return !name.contains(QLatin1Char('=')) && !name.startsWith(QLatin1Char(';')) && !name.startsWith(QLatin1Char('['));
}

}  // namespace

CIniFile::CIniFile(const QString& path) : path_(path) {}

int32_t CIniFile::GetSectionNames(QStringList& names) const
{
    names.clear();
    const int64_t capacity = int64_t{sectionLimit_} * nameLimit_;  // list characters, final NUL aside
    int64_t used = 0;
    for (const QString& line : ReadIniText(path_).lines) {
        const auto name = SectionName(line);
        if (!name || name->isEmpty()) continue;
        if (used + name->size() + 1 > capacity) break;
        names.append(name->toString());
        used += name->size() + 1;
    }
    return static_cast<int32_t>(used);
}

int32_t CIniFile::ReadString(const QString& section, const QString& key, QString& value) const
{
    value.clear();
    const IniText ini = ReadIniText(path_);
    const auto span = FindSection(ini, section);
    if (!span) return 0;
    const auto line = FindKey(ini, *span, key);
    if (!line) return 0;
    value = Unquoted(ParseKeyLine(ini.lines[*line])->value);
    return static_cast<int32_t>(value.size());
}

int32_t CIniFile::ReadInt(const QString& section, const QString& key, int32_t defaultValue) const
{
    QString value;
    if (ReadString(section, key, value) == 0) return defaultValue;
    qsizetype i = 0;
    const bool negative = value[0] == u'-';
    if (negative || value[0] == u'+') i = 1;
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i)
        magnitude = std::min(magnitude * 10 + (value[i].unicode() - u'0'), kLimit);
    return static_cast<int32_t>(std::clamp<int64_t>(negative ? -magnitude : magnitude,
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool CIniFile::WriteInt(const QString& section, const QString& key, int32_t value) const
{
    return WriteString(section, key, QString::number(value));
}

bool CIniFile::WriteString(const QString& section, const QString& key, const QString& value) const
{
    const QString name = key.trimmed();
    if (path_.isEmpty() || name.isEmpty() || !IsWritableEntry(section, key, value)) return false;
    const IniWriteLock lock(path_);
    if (!lock.Held()) return false;
    IniText ini = ReadIniText(path_);
    const auto span = FindSection(ini, section);
    if (!span) {
        ini.lines.push_back(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        ini.lines.push_back(name + QLatin1Char('=') + value);
    } else if (const auto line = FindKey(ini, *span, name)) {
        ini.lines[*line] = ParseKeyLine(ini.lines[*line])->key.toString() + QLatin1Char('=') + value;
    } else {
        size_t at = span->end;  // after the section's last non-blank line
        while (at > span->header + 1 && ini.lines[at - 1].trimmed().isEmpty()) --at;
        ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(at), name + QLatin1Char('=') + value);
    }
    return WriteIniText(path_, ini);
}

bool CIniFile::DeleteSection(const QString& section) const
{
    if (path_.isEmpty() || !IsWritableSection(section)) return false;
    const IniWriteLock lock(path_);
    if (!lock.Held()) return false;
    IniText ini = ReadIniText(path_);
    bool found = false;
    while (const auto span = FindSection(ini, section)) {
        ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(span->header),
                        ini.lines.begin() + static_cast<std::ptrdiff_t>(span->end));
        found = true;
    }
    return !found || WriteIniText(path_, ini);
}

}  // namespace morvak
