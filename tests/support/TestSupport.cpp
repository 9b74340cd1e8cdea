#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <fstream>
#include <iterator>

namespace qdktest {

std::string FixturePath(const std::string& name)
{
    return std::string(QDK_FIXTURES_DIR) + "/" + name;
}

std::string ToolPath(const std::string& name)
{
    return std::string(QDK_TOOLS_DIR) + "/" + name;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> EncodeImage(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

CommandResult RunCommand(const QString& program, const QStringList& args, const std::string& input, int timeoutMs)
{
    CommandResult result;
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(timeoutMs)) return result;
    if (!input.empty()) process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    result.out.assign(out.constData(), static_cast<size_t>(out.size()));
    result.err.assign(err.constData(), static_cast<size_t>(err.size()));
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

std::vector<std::string> ZintDumpRows(int symbology, const QStringList& options, const QString& data)
{
    QStringList args{QStringLiteral("--barcode=%1").arg(symbology), QStringLiteral("--dump")};
    args << options << QStringLiteral("-d") << data;
    const qdktest::CommandResult run = RunCommand(QStringLiteral("zint"), args);
    std::vector<std::string> rows;
    if (run.exitCode != 0) return rows;
    for (const QString& line : QString::fromStdString(run.out).split(u'\n', Qt::SkipEmptyParts)) {
        std::string bits;
        for (QChar c : line) {
            bool ok = false;
            const int nibble = QString(c).toInt(&ok, 16);
            if (!ok) continue;
            for (int bit = 3; bit >= 0; --bit) bits += (nibble >> bit) & 1 ? '1' : '0';
        }
        rows.push_back(bits);
    }
    return rows;
}

bool HaveTool(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

bool ToolsRequired()
{
    return qgetenv("CI") == "true";
}

bool HaveOracle(const QString& program)
{
    if (HaveTool(program)) return true;
    if (ToolsRequired()) ADD_FAILURE() << program.toStdString() << " missing under CI=true";
    return false;
}

QString SystemPython()
{
    return QFileInfo::exists("/usr/bin/python3") ? QString("/usr/bin/python3") : QString("python3");
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}  // namespace qdktest

#include "ZXing/ReadBarcode.h"

namespace qdktest {

int CountPixels(const QImage& image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    return n;
}

std::vector<int> InkLineTops(const QImage& image, int minGap)
{
    std::vector<int> tops;
    int last = -minGap - 1;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x) inked = (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        if (!inked) continue;
        if (y - last > minGap) tops.push_back(y);
        last = y;
    }
    return tops;
}

QImage ModuleImage(const std::string& modules)
{
    constexpr int kModule = 3;
    constexpr int kQuiet = 10;
    const int width = (static_cast<int>(modules.size()) + 2 * kQuiet) * kModule;
    QImage image(width, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (size_t i = 0; i < modules.size(); ++i)
        if (modules[i] == '1') painter.fillRect((kQuiet + static_cast<int>(i)) * kModule, 0, kModule, 60, Qt::black);
    return image;
}

Decoded DecodeBarcode(const QImage& image)
{
    Decoded decoded;
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                          static_cast<int>(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(false);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return decoded;
    decoded.ok = true;
    decoded.text = result.text();
    const auto& bytes = result.bytes();
    decoded.bytes.assign(bytes.begin(), bytes.end());
    decoded.symbologyIdentifier = result.symbologyIdentifier();
    decoded.format = ZXing::ToString(result.format());
    return decoded;
}

}  // namespace qdktest
