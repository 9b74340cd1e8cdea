#pragma once
// Data-link files (.udl): one connection string in UTF-16LE with a byte-order mark, after the
// "[oledb]" line and a comment line. The string may hold a password: files are written with mode
// 0600, and the string never goes into a message.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace morvak {

class DataLinkFile {
public:
    static constexpr const char* kHeader = "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n";
    // Connection texts that open a data link: this prefix and the file's full path.
    static constexpr const char* kConnectionPrefix = "File Name=";

    // The file's bytes: FF FE, then "[oledb]" CR LF, the comment line CR LF, the string and CR LF,
    // all UTF-16LE without any other translation.
    static QByteArray Bytes(const QString& connectionString);

    // Writes the file (mode 0600). An existing file is replaced only once the new one is complete.
    // False when the file cannot be written; error (when given) then says why, without the string.
    static bool Write(const QString& path, const QString& connectionString, QString* error = nullptr);

    // The text handed to the connection editor: EditorText of the file's lines. For a file of our
    // layout that is the connection string followed by LF. False when the file cannot be read;
    // text then holds what was read.
    static bool ReadEditorText(const QString& path, QString& text);

    // The connection string an open uses, the one the data-link list shows (ListedString), so a
    // string written over several lines is opened whole. False with a message (in Chinese, naming
    // the file) when the file is missing, unreadable or holds no string.
    static bool ReadConnectionString(const QString& path, QString& connectionString, QString& error);
    // The connection string of an editor text: its lines, a CR at a line's end removed, joined as
    // ListedString joins a file's lines.
    static QString StringOfEditorText(const QString& text);

    // The file's lines for the data-link manager: UTF-16LE units (a leading byte-order mark left
    // out) split at LF, a CR at a line's end removed; text after the last LF is a line when it
    // holds something. False when the file cannot be read; lines then holds what was read.
    static bool ReadLines(const QString& path, QStringList& lines);
    // The string a list shows: the lines after the last one starting with ";", empty lines left
    // out, joined without separator.
    static QString ListedString(const QStringList& lines);
    // The text handed to the connection editor: the lines after the last one starting with ";",
    // empty lines included, each followed by LF.
    static QString EditorText(const QStringList& lines);

    // kConnectionPrefix + path.
    static QString ConnectionText(const QString& path);
    // The path of a connection text that starts with kConnectionPrefix (in any case): everything
    // after it, untouched. False for other texts.
    static bool PathFromConnectionText(const QString& text, QString& path);
    // The data link's name as lists show it: the path's file-name part, cut at its last "." when
    // that "." follows the first character.
    static QString NameFromPath(const QString& path);
    // Whether a data set's data link is there: the path exists and is not a folder.
    static bool Exists(const QString& path);
};

}  // namespace morvak
