#include "model/design/LabelFileCopy.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <string>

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

    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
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
