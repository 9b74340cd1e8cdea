#include "printing/engine/NarvoOutput.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "foundation/Guid.h"
#include "platform/NarvoAddinState.h"
#include "printing/engine/LabelRendering.h"
#include "printing/engine/VRLContext.h"

namespace morvak {

namespace {

// A file that exists only for the call: created exclusively, removed when the object goes.
class TemporaryBitmapFile {
public:
    explicit TemporaryBitmapFile(QString path) : path_(std::move(path)) {}
    ~TemporaryBitmapFile()
    {
        if (created_) QFile::remove(path_);
    }
    bool Save(const QImage& bitmap)
    {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        created_ = true;
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return false;
        }
        const bool saved = bitmap.save(&file, "BMP") && file.flush();
        file.close();
        return saved && file.error() == QFileDevice::NoError;
    }
    const QString& Path() const { return path_; }

private:
    QString path_;
    bool created_ = false;
};

}  // namespace

int32_t PrintToNarvo(VRLContext& context, std::string_view records, int32_t copies, const QString& printer,
                     const QString& paper, int32_t chipClass, int32_t upChannel, const NarvoAddinState& addin)
{
    if (addin.Loaded() == 0) return context.SetResult(kNarvoNotLoaded, QStringLiteral("NarvoRFID打印插件未装载！"));
    QImage bitmap;
    const int32_t code = RenderLabelBitmap(context, true, records, bitmap);
    if (code != 0) return code;

    QString guid;
    if (!NewGuidString(guid)) return context.SetResult(kNarvoNoName, QStringLiteral("获取图片编码器失败！"));
    TemporaryBitmapFile file(QDir::tempPath() + QLatin1Char('/') + guid + QStringLiteral(".bmp"));
    if (!file.Save(bitmap)) return context.SetResult(kNarvoNotSaved, QStringLiteral("保存图片失败失败！"));
    const int32_t width = bitmap.width();
    const int32_t height = bitmap.height();
    bitmap = QImage();

    std::string content;
    const RfidObject& tag = context.Rfid();
    if (tag.present && !tag.ResolveContent(true, records, content)) content.clear();

    int32_t result = kNarvoNoEntry;
    if (const auto entry = reinterpret_cast<NarvoPrintFunction>(addin.Entry())) {
        const QByteArray printerText = printer.toUtf8();
        const QByteArray paperText = paper.toUtf8();
        const QByteArray path = QFile::encodeName(file.Path());
        result = entry(copies, printerText.constData(), paperText.constData(), chipClass, upChannel, path.constData(),
                       width, height, content.c_str(), tag.mimeType, tag.readonly);
    }
    if (result != 0) return context.SetResult(result, QStringLiteral("调用NarvoRFID打印失败：%1").arg(result));
    return context.SetResult(0, QStringLiteral("打印成功！"));
}

}  // namespace morvak
