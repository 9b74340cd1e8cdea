// CSV text of arbitrary bytes made into its database two ways, straight from the text
// (CsvDatabase) and through the sheet of cells CsvReader reads (WorkbookDatabase::Build): the
// tables, and the messages when there is none, must be the same.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <string_view>

#include "data/CsvDatabase.h"
#include "data/CsvReader.h"
#include "data/WorkbookDatabase.h"
#include "foundation/TextConversion.h"
#include "tests/data/SqliteDump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray utf8 = morvak::Utf8OrAnsiAsUtf8(bytes);
    const std::string_view text(utf8.constData(), static_cast<size_t>(utf8.size()));
    QString textError;
    sqlite3* fromText = morvak::CsvDatabase::Build(text, QStringLiteral("s"), textError);
    morvak::WorkbookSheet sheet;
    sheet.name = QStringLiteral("s");
    QString sheetError;
    sqlite3* fromSheet = nullptr;
    if (morvak::CsvReader::ParseUtf8(text, sheet, sheetError)) {
        morvak::Workbook workbook;
        workbook.sheets.push_back(std::move(sheet));
        fromSheet = morvak::WorkbookDatabase::Build(std::move(workbook), sheetError);
    }
    const std::string textDump = fromText != nullptr ? SqliteDump(fromText) : std::string();
    const std::string sheetDump = fromSheet != nullptr ? SqliteDump(fromSheet) : std::string();
    sqlite3_close(fromText);
    sqlite3_close(fromSheet);
    if (textError != sheetError || textDump != sheetDump) {
        std::fprintf(stderr, "the two tables differ: \"%s\" / \"%s\"\n", qPrintable(textError), qPrintable(sheetError));
        std::fwrite(textDump.data(), 1, textDump.size(), stderr);
        std::fputs("---\n", stderr);
        std::fwrite(sheetDump.data(), 1, sheetDump.size(), stderr);
        std::abort();
    }
    return 0;
}
