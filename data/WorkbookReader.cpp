#include "data/WorkbookReader.h"

#include <QFile>
#include <QFileInfo>

#include "data/CsvReader.h"
#include "data/XlsReader.h"
#include "data/XlsxReader.h"
#include "foundation/SpecialFile.h"

namespace morvak {

bool WorkbookReader::Read(const QString& path, Workbook& workbook, QString& error)
{
    return Read(path, workbook, nullptr, error);
}

bool WorkbookReader::ReadSharingText(const QString& path, Workbook& workbook, QString& csvText, QString& error)
{
    return Read(path, workbook, &csvText, error);
}

bool WorkbookReader::Read(const QString& path, Workbook& workbook, QString* csvText, QString& error)
{
    workbook = Workbook();
    if (IsSpecialFile(path)) {
        error = NotRegularFileMessage(path);
        return false;
    }
    const QFileInfo info(path);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("无法打开工作簿“%1”。").arg(info.fileName());
        return false;
    }
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith(QByteArray("PK\x03\x04", 4))) return XlsxReader::Read(path, workbook, error);
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return XlsReader::Read(path, workbook, error);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt")) {
        return csvText != nullptr ? CsvReader::ReadSharingText(path, workbook, *csvText, error)
                                  : CsvReader::Read(path, workbook, error);
    }
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm") || suffix == QLatin1String("xls")) {
        error = WorkbookDamagedMessage(path, QStringLiteral("文件头不是工作簿的格式"));
    } else {
        error = QStringLiteral("“%1”不是可以读取的工作簿（.xlsx、.xls 或 .csv）。").arg(info.fileName());
    }
    return false;
}

}  // namespace morvak
