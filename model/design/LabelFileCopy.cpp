#include "model/design/LabelFileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <string>

#include "foundation/AppFolders.h"
#include "foundation/Guid.h"
#include "model/file/LabelFrame.h"

namespace morvak {

namespace {

constexpr qint64 kLabelIdOffset = PaperRecord::kFileOffset + PaperRecord::kLabelIdOffset;  // 72

// The header checks on the first bytes of a file of fileSize bytes; the label id on success.
bool IdFromHead(const QByteArray& head, qint64 fileSize, QString& labelId)
{
    return ReadLabelIdFromHead(reinterpret_cast<const uint8_t*>(head.constData()), static_cast<size_t>(head.size()),
                               static_cast<uint64_t>(fileSize), labelId) == LabelStatus::Ok;
}

// Writes bytes to a new file at path: whole, or not at all, and never over an existing file.
bool WriteNewFile(const QString& path, const QByteArray& bytes)
{
    QTemporaryFile out(QFileInfo(path).absolutePath() + QStringLiteral("/.copy-XXXXXX"));
    if (!out.open()) return false;
    if (out.write(bytes) != bytes.size() || !out.flush() || !out.setPermissions(QFile::ReadOwner | QFile::WriteOwner |
                                                                                  QFile::ReadGroup | QFile::ReadOther))
        return false;
    out.close();
    if (!MoveNoReplace(out.fileName(), path)) return false;
    out.setAutoRemove(false);
    return true;
}

}  // namespace

bool CopyLabelWithNewId(const QString& source, const QString& destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = in.readAll();
    const bool readWhole = in.error() == QFileDevice::NoError && bytes.size() == in.size();
    in.close();
    QString oldId;
    if (!readWhole || !IdFromHead(bytes, bytes.size(), oldId)) return false;

    std::string guid;
    if (!NewGuidStringA(guid)) return false;
    char* field = bytes.data() + kLabelIdOffset;
    std::fill(field, field + PaperRecord::kTextFieldSize, '\0');
    std::copy_n(guid.data(), std::min(guid.size(), PaperRecord::kTextFieldSize - 1), field);

    return WriteNewFile(destination, bytes);
}

bool ReadLabelId(const QString& path, QString& labelId)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const qint64 fileSize = in.size();
    if (fileSize < LabelFrame::kFrameSize) return false;
    const QByteArray head = in.read(LabelFrame::kFrameSize);
    if (head.size() != LabelFrame::kFrameSize) return false;
    QString id;
    if (!IdFromHead(head, fileSize, id)) return false;
    labelId = id;
    return true;
}

}  // namespace morvak
