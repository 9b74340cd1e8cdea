/*
 * Reads and writes data-link files as raw UTF-16LE bytes, coded by hand rather than through a text
 * codec. Writing builds the byte-order mark, kHeader and the string, then hands the bytes to
 * SaveFileBytes. Reading goes through ReadLines and then ListedString or EditorText; both share
 * JoinStringLines, so only the text after the last line starting with ";" counts. The
 * connection-text helpers turn a path into "File Name=" text and back, which is how DbConnection
 * recognises a data link.
 */
#include "data/DataLinkFile.h"

#include <QFile>
#include <algorithm>
#include <QFileDevice>
#include <QFileInfo>

#include "data/DataFolders.h"
#include "foundation/SpecialFile.h"
#include "platform/SaveFileBytes.h"

namespace morvak {

namespace {

// Each UTF-16 code unit goes low byte first, then high byte, so 'A' (0x0041) gives 41 00. A
// surrogate pair is written as its two units, so no character is changed.
void AppendUtf16Le(QByteArray& bytes, const QString& text)
{
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
}

char16_t Utf16LeUnitAt(const QByteArray& bytes, qsizetype i)
{
    // The caller must keep i + 1 inside bytes, as the loop bound in ReadLines does. Each byte is
    // cast to uint8_t first so that a byte such as 0xFE cannot sign-extend into the high bits.
    return static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
}

// The lines after the last one starting with ";", each followed by end.
QString JoinStringLines(const QStringList& lines, const QString& end, bool keepEmpty)
{
    QString text;
    for (const QString& line : lines) {
        // A ";" line throws away everything gathered so far, which drops the "[oledb]" header and
        // the comment line. For example, "[oledb]", "; comment", "Provider=X" gives "Provider=X"
        // followed by end.
        if (line.startsWith(QLatin1Char(';'))) {
            text.clear();
        } else if (keepEmpty || !line.isEmpty()) {
            text += line + end;
        }
    }
    return text;
}

QString FileLabel(const QString& path)
{
    return QFileInfo(path).fileName();
}

}  // namespace

QByteArray DataLinkFile::Bytes(const QString& connectionString)
{
    QByteArray bytes("\xFF\xFE", 2);
    AppendUtf16Le(bytes, QString::fromLatin1(kHeader) + connectionString + QStringLiteral("\r\n"));
    return bytes;
}

bool DataLinkFile::Write(const QString& path, const QString& connectionString, QString* error)
{
    return SaveFileBytes(path, Bytes(connectionString), FileAccess::OwnerOnly, error);
}

bool DataLinkFile::ReadEditorText(const QString& path, QString& text)
{
    QStringList lines;
    const bool read = ReadLines(path, lines);
    text = EditorText(lines);
    return read;
}

bool DataLinkFile::ReadConnectionString(const QString& path, QString& connectionString, QString& error)
{
    connectionString.clear();
    // The checks run in order: missing, then special file, then unreadable. Each failure gets its
    // own message, and none of them holds the string.
    if (!Exists(path)) {
        error = QStringLiteral("数据源文件“%1”不存在。").arg(FileLabel(path));
        return false;
    }
    if (IsSpecialFile(path)) {
        error = NotRegularFileMessage(path);
        return false;
    }
    QStringList lines;
    if (!ReadLines(path, lines)) {
        error = QStringLiteral("读取数据源配置文件“%1”出错。").arg(FileLabel(path));
        return false;
    }
    connectionString = ListedString(lines);
    // A string of only whitespace counts as no string, but the untrimmed string is what the caller
    // receives.
    if (connectionString.trimmed().isEmpty()) {
        error = QStringLiteral("数据源文件“%1”中没有连接字符串。").arg(FileLabel(path));
        return false;
    }
    return true;
}

QString DataLinkFile::StringOfEditorText(const QString& text)
{
    // Splitting at LF and chopping a final CR accepts both LF and CRLF editor text. A trailing LF
    // leaves an empty last line, which ListedString drops.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return ListedString(lines);
}

bool DataLinkFile::ReadLines(const QString& path, QStringList& lines)
{
    lines.clear();
    QFile file(path);
    // Special files are refused before the file is opened, and both failures give false with lines
    // empty.
    if (IsSpecialFile(path) || !file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    // The read error is noted but the bytes are still decoded, so lines holds what was read even
    // when the result is false.
    const bool complete = file.error() == QFileDevice::NoError;
    QString line;
    const auto endLine = [&] {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        lines.append(line);
        line.clear();
    };
    // The loop steps two bytes at a time, so an odd final byte is ignored.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = Utf16LeUnitAt(bytes, i);
        // A byte-order mark is skipped only at offset 0; a U+FEFF later in the file stays in its
        // line.
        if (i == 0 && unit == u'\uFEFF') continue;
        if (unit == u'\n') {
            endLine();
        } else {
            line += QChar(unit);
        }
    }
    // Text after the last LF becomes a line only when it is non-empty, so a file ending in CR LF
    // gives no extra empty line.
    if (!line.isEmpty()) endLine();
    return complete;
}

QString DataLinkFile::ListedString(const QStringList& lines)
{
    return JoinStringLines(lines, QString(), false);
}

QString DataLinkFile::EditorText(const QStringList& lines)
{
    return JoinStringLines(lines, QStringLiteral("\n"), true);
}

QString DataLinkFile::ConnectionText(const QString& path)
{
    return QLatin1String(kConnectionPrefix) + path;
}

bool DataLinkFile::PathFromConnectionText(const QString& text, QString& path)
{
    const QLatin1String prefix(kConnectionPrefix);
    // The prefix matches in any case, so "file name=C:\a.udl" yields "C:\a.udl".
    if (!text.startsWith(prefix, Qt::CaseInsensitive)) return false;
    path = text.mid(prefix.size());
    return true;
}

QString DataLinkFile::NameFromPath(const QString& path)
{
    // Whichever separator comes last wins, so both "/" and "\" paths work. With neither, -1 + 1 =
    // 0 keeps the whole text. "C:\d\Sales.v2.udl" gives "Sales.v2", while ".udl" stays ".udl"
    // because its dot is at 0.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) name.truncate(dot);
    return name;
}

bool DataLinkFile::Exists(const QString& path)
{
    const QFileInfo info(path);
    // An empty path never counts as existing.
    return !path.isEmpty() && info.exists() && !info.isDir();
}

}  // namespace morvak
