/*
 * Packs a picture path or glyph outline into MIME data behind a 64-bit key drawn once per process,
 * and unpacks it only when that key matches. Writing streams the key, then the value; reading
 * checks the format, the key and the stream status before touching its output.
 */
#include "app/shell/LibraryDragData.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QRandomGenerator>

namespace morvak {

namespace {

const QString kPictureType = QStringLiteral("application/x-qdk-library-picture");
const QString kSymbolType = QStringLiteral("application/x-qdk-library-symbol");

quint64 ProcessKey()
{
    // A function-local static, so the key is drawn on first use and then stays fixed for the
    // process.
    static const quint64 key = QRandomGenerator::system()->generate64();
    return key;
}

template <class T>
QMimeData* MakeDrag(const QString& type, const T& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << ProcessKey() << value;
    // The caller takes ownership of the new object.
    auto* data = new QMimeData;
    data->setData(type, bytes);
    return data;
}

template <class T>
bool ReadDrag(const QMimeData& data, const QString& type, T& value)
{
    if (!data.hasFormat(type)) return false;
    QDataStream in(data.data(type));
    quint64 key = 0;
    in >> key;
    if (in.status() != QDataStream::Ok || key != ProcessKey()) return false;
    // Reading into a temporary leaves the caller's value unchanged when the stream fails.
    T read{};
    in >> read;
    if (in.status() != QDataStream::Ok) return false;
    value = std::move(read);
    return true;
}

}  // namespace

QMimeData* MakePictureDrag(const QString& path)
{
    return MakeDrag(kPictureType, path);
}

QMimeData* MakeSymbolDrag(const QPainterPath& glyph)
{
    return MakeDrag(kSymbolType, glyph);
}

bool IsLibraryDrag(const QMimeData& data)
{
    QString path;
    QPainterPath glyph;
    // Decodes fully rather than checking formats, so data of the right type but a foreign key is
    // no library drag.
    return ReadPictureDrag(data, path) || ReadSymbolDrag(data, glyph);
}

bool ReadPictureDrag(const QMimeData& data, QString& path)
{
    return ReadDrag(data, kPictureType, path);
}

bool ReadSymbolDrag(const QMimeData& data, QPainterPath& glyph)
{
    return ReadDrag(data, kSymbolType, glyph);
}

}  // namespace morvak
