/*
 * Works out what kind of workbook a file is and hands it to the matching reader. The contents
 * decide first: a zip signature means xlsx and a compound-file signature means xls. Only after
 * that does a .csv or .txt suffix mean CSV. Any other file gets a message naming it, and a
 * workbook suffix with the wrong header is reported as damaged.
 */
#include "data/WorkbookReader.h"

#include <QFile>
#include <QFileInfo>

#include "data/CsvReader.h"
#include "data/XlsReader.h"
#include "data/XlsxReader.h"
#include "foundation/SpecialFile.h"

namespace morvak {

bool WorkbookReader::IsCsv(const QString& path)
{
    QString error;
    // The message is discarded; a file that cannot be opened is simply not CSV.
    return KindOf(path, error) == Kind::Csv;
}

WorkbookReader::Kind WorkbookReader::KindOf(const QString& path, QString& error)
{
    if (IsSpecialFile(path)) {
        error = NotRegularFileMessage(path);
        return Kind::None;
    }
    const QFileInfo info(path);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("无法打开工作簿“%1”。").arg(info.fileName());
        return Kind::None;
    }
    // A file shorter than 8 bytes matches neither signature and is judged by its suffix.
    const QByteArray head = file.read(8);
    file.close();
    // Because the header is checked first, even a file named .csv that starts with a zip signature
    // is read as xlsx.
    if (head.startsWith(QByteArray("PK\x03\x04", 4))) return Kind::Xlsx;
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return Kind::Xls;
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt")) return Kind::Csv;
    // A workbook suffix with a foreign header is called damaged rather than "not a workbook".
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm") || suffix == QLatin1String("xls")) {
        error = WorkbookDamagedMessage(path, QStringLiteral("文件头不是工作簿的格式"));
    } else {
        error = QStringLiteral("“%1”不是可以读取的工作簿（.xlsx、.xls 或 .csv）。").arg(info.fileName());
    }
    return Kind::None;
}

bool WorkbookReader::Read(const QString& path, Workbook& workbook, QString& error)
{
    // Starts from an empty workbook whichever reader runs.
    workbook = Workbook();
    switch (KindOf(path, error)) {
    case Kind::Xlsx:
        return XlsxReader::Read(path, workbook, error);
    case Kind::Xls:
        return XlsReader::Read(path, workbook, error);
    case Kind::Csv:
        return CsvReader::Read(path, workbook, error);
    case Kind::None:
        break;
    }
    return false;
}

}  // namespace morvak
