// The .xls readers over arbitrary bytes: the bytes as a compound file, its "Workbook" stream and the
// bytes themselves as workbook records, every sheet's cell numbers read.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>

#include "data/CompoundFile.h"
#include "data/XlsCellNumbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    QByteArray stream;
    morvak::CompoundFile compound;
    if (compound.Open(bytes, error)) compound.ReadStream(QStringLiteral("Workbook"), stream, error);
    for (const QByteArray& records : {stream, bytes}) {
        morvak::XlsCellNumbers numbers;
        if (!numbers.Open(records, error)) continue;
        for (const QString& sheet : numbers.SheetNames()) {
            std::map<uint64_t, double> wanted;
            for (uint32_t row = 0; row < 8; ++row) {
                for (uint32_t column = 0; column < 8; ++column) wanted[morvak::XlsCellNumbers::Key(row, column)] = 0;
            }
            numbers.Read(sheet, wanted, error);
        }
    }
    return 0;
}
