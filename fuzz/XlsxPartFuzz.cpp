// Arbitrary bytes read as an .xlsx worksheet part and as a shared-strings part, by PlainXmlReader
// and by LimitedXmlReader through the same reading code. Whenever PlainXmlReader reads a part
// (neither declines nor fails), LimitedXmlReader must read it too, into the same cells or strings.
// A sheet read ahead of its shared strings, once they are filled in, must equal the sheet read
// after them.
#include <QString>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/LimitedXmlReader.h"
#include "data/PlainXmlReader.h"
#include "data/XlsxPartReader.h"

using namespace morvak;

namespace {

struct Outcome {
    bool read = false;
    QString error;
    WorkbookSheet sheet;
    std::vector<QString> strings;
};

void Prepare(XlsxPartReader& reader)
{
    reader.sharedStrings = {QStringLiteral("甲"), QStringLiteral("b & c"), QString()};
    reader.dateStyles = {false, true};
}

template <class Xml>
Outcome Read(const QByteArray& bytes, bool sheetPart)
{
    Outcome outcome;
    XlsxPartReader reader(QStringLiteral("fuzz.xlsx"), outcome.error);
    Prepare(reader);
    Xml xml(bytes);
    outcome.sheet.name = QStringLiteral("S");
    outcome.read = sheetPart ? reader.ReadSheet(xml, QStringLiteral("xl/part.xml"), outcome.sheet)
                             : reader.ReadSharedStrings(xml, QStringLiteral("xl/part.xml"));
    outcome.strings = std::move(reader.sharedStrings);
    return outcome;
}

bool SameCells(const WorkbookSheet& a, const WorkbookSheet& b)
{
    if (a.rows.size() != b.rows.size()) return false;
    for (size_t r = 0; r < a.rows.size(); ++r) {
        if (a.rows[r].size() != b.rows[r].size()) return false;
        for (size_t i = 0; i < a.rows[r].size(); ++i) {
            const WorkbookCell& x = a.rows[r][i];
            const WorkbookCell& y = b.rows[r][i];
            const bool sameNumber = x.number == y.number || (std::isnan(x.number) && std::isnan(y.number));
            if (x.column != y.column || x.isNumber != y.isNumber || !sameNumber || x.text != y.text ||
                x.kind != y.kind) {
                return false;
            }
        }
    }
    return true;
}

// The sheet read ahead and filled in, when that works, must be the sheet read as usual.
void CompareAhead(const QByteArray& bytes)
{
    QString error;
    XlsxPartReader reader(QStringLiteral("fuzz.xlsx"), error);
    Prepare(reader);
    XlsxPartReader::SheetCellsAhead cells;
    WorkbookSheet ahead;
    ahead.name = QStringLiteral("S");
    const std::atomic<bool> stop{false};
    if (!reader.ReadSheetAhead(bytes, cells, stop) || !reader.AddCellsAhead(cells, ahead)) return;
    const Outcome plain = Read<PlainXmlReader>(bytes, true);
    if (plain.read && SameCells(plain.sheet, ahead)) return;
    std::fprintf(stderr, "sheet read ahead apart: %d \"%s\"\n", plain.read, qPrintable(plain.error));
    std::abort();
}

void Compare(const QByteArray& bytes, bool sheetPart)
{
    const Outcome plain = Read<PlainXmlReader>(bytes, sheetPart);
    if (!plain.read) return;  // read again by LimitedXmlReader, which gives the message
    const Outcome limited = Read<LimitedXmlReader>(bytes, sheetPart);
    if (plain.read == limited.read && plain.error == limited.error && SameCells(plain.sheet, limited.sheet) &&
        plain.strings == limited.strings) {
        return;
    }
    std::fprintf(stderr, "%s part read apart: %d \"%s\" / %d \"%s\"\n", sheetPart ? "sheet" : "shared-strings",
                 plain.read, qPrintable(plain.error), limited.read, qPrintable(limited.error));
    for (size_t i = 0; i < std::max(plain.strings.size(), limited.strings.size()); ++i) {
        std::fprintf(stderr, "string %zu: \"%s\" / \"%s\"\n", i,
                     i < plain.strings.size() ? qPrintable(plain.strings[i]) : "-",
                     i < limited.strings.size() ? qPrintable(limited.strings[i]) : "-");
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Compare(bytes, true);
    Compare(bytes, false);
    CompareAhead(bytes);
    return 0;
}
