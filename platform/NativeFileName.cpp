#include "platform/NativeFileName.h"

#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>
#include <QFile>
#include <vector>

#include "platform/Utf8Sequence.h"

namespace morvak {

namespace {

constexpr char16_t kKeptByteBase = 0xDC00;

bool IsKeptByte(char16_t unit)
{
    return unit >= 0xDC80 && unit <= 0xDCFF;
}

// The bytes as GB18030; empty when they are not.
QString FromGb18030(const QByteArray& bytes)
{
    const iconv_t converter = iconv_open("UTF-16LE", "GB18030");
    if (converter == reinterpret_cast<iconv_t>(-1)) return QString();
    std::vector<char16_t> out(static_cast<size_t>(bytes.size()) * 2 + 2);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* target = reinterpret_cast<char*>(out.data());
    size_t targetLeft = out.size() * sizeof(char16_t);
    const size_t status = iconv(converter, &in, &inLeft, &target, &targetLeft);
    iconv_close(converter);
    if (status == static_cast<size_t>(-1) || inLeft != 0) return QString();
    const size_t units = out.size() - targetLeft / sizeof(char16_t);
    return QString::fromUtf16(out.data(), static_cast<qsizetype>(units));
}

}  // namespace

QString FileNameFromNative(const QByteArray& native)
{
    QString text;
    qsizetype start = 0;  // of the run of well-formed UTF-8 not yet added
    qsizetype at = 0;
    while (at < native.size()) {
        const qsizetype length =
            Utf8SequenceLength(reinterpret_cast<const uint8_t*>(native.constData()) + at, native.size() - at);
        if (length > 0) {
            at += length;
            continue;
        }
        text += QString::fromUtf8(native.constData() + start, at - start);
        text += QChar(static_cast<char16_t>(kKeptByteBase + static_cast<uint8_t>(native[at])));
        start = ++at;
    }
    text += QString::fromUtf8(native.constData() + start, at - start);
    return text;
}

QByteArray NativeFileName(const QString& path)
{
    QByteArray native;
    qsizetype start = 0;  // of the run of text not yet added
    for (qsizetype at = 0; at < path.size(); ++at) {
        const char16_t unit = path.at(at).unicode();
        const bool afterHigh = at > 0 && path.at(at - 1).isHighSurrogate();
        if (!IsKeptByte(unit) || afterHigh) continue;
        native += QStringView(path).mid(start, at - start).toUtf8();
        native += static_cast<char>(unit - kKeptByteBase);
        start = at + 1;
    }
    native += QStringView(path).mid(start).toUtf8();
    return native;
}

bool HoldsForeignBytes(const QString& path)
{
    for (qsizetype at = 0; at < path.size(); ++at) {
        const bool afterHigh = at > 0 && path.at(at - 1).isHighSurrogate();
        if (IsKeptByte(path.at(at).unicode()) && !afterHigh) return true;
    }
    return false;
}

QString ShownFileName(const QString& name)
{
    if (!HoldsForeignBytes(name)) return name;
    const QByteArray native = NativeFileName(name);
    const QString read = FromGb18030(native);
    return read.isEmpty() ? QString::fromUtf8(native) : read;
}

bool OpenFileForReading(QFile& file, const QString& path)
{
    if (!HoldsForeignBytes(path)) {
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly);
    }
    const int fd = ::open(NativeFileName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
    return false;
}

}  // namespace morvak
