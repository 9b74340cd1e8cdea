#pragma once
// File names as the kernel keeps them: bytes. A name in valid UTF-8 is ordinary text; a byte that
// is not part of valid UTF-8 (a GBK name unpacked from an archive made on Windows) is kept in the
// text as the lone surrogate U+DC80 + byte, so the text names the same file again. Qt's own
// conversion (QFile::encodeName and decodeName) turns such bytes into U+FFFD and cannot reach the
// file any more; Qt's file classes cannot open a text with kept bytes either (OpenFileForReading
// can).

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QFile;

namespace morvak {

// The text of a native name or path.
QString FileNameFromNative(const QByteArray& native);
// The native bytes of a text that FileNameFromNative made (any other text as UTF-8).
QByteArray NativeFileName(const QString& path);
// Whether the text holds bytes that are not UTF-8.
bool HoldsForeignBytes(const QString& path);
// The name shown to the user: a name with bytes that are not UTF-8 read as GB18030; any other
// name as it is.
QString ShownFileName(const QString& name);
// Opens path for reading into file, a path with kept bytes too. False when it cannot be opened.
bool OpenFileForReading(QFile& file, const QString& path);

}  // namespace morvak
