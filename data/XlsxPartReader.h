#pragma once
// The worksheet and shared-strings parts of an .xlsx workbook read into cells and strings. Each
// part is read with PlainXmlReader first; a part it declines or cannot read is read again, from a
// fresh start, with LimitedXmlReader, so every message is that reader's. (It decodes ahead of its
// tokens, so bad bytes after a bad cell are what it reports.) The reading itself is one template
// over either reader.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <utility>
#include <vector>

#include "data/Workbook.h"

namespace morvak {

class LimitedXmlReader;
class PlainXmlReader;

class XlsxPartReader {
public:
    // path names the workbook in messages; error receives them.
    XlsxPartReader(const QString& path, QString& error) : path_(path), error_(error) {}

    // Read before the sheets: the shared strings, whether each cell format shows dates, and the
    // workbook's date system.
    std::vector<QString> sharedStrings;
    std::vector<bool> dateStyles;  // by cell format index
    bool date1904 = false;

    // The strings of a shared-strings part appended to sharedStrings; false with a message.
    bool ReadSharedStringsPart(const QString& part, const QByteArray& data);
    // The cells of a worksheet part into sheet (named already); false with a message.
    bool ReadSheetPart(const QString& part, const QByteArray& data, WorkbookSheet& sheet);

    // The cells of a worksheet part read before the shared strings, in the order read: runs of
    // (row, cell), and the rows the sheet says it spans.
    struct SheetCellsAhead {
        std::vector<std::vector<std::pair<int64_t, WorkbookCell>>> runs;
        size_t rows = 0;
    };
    // Reads a worksheet part on a thread of its own (dateStyles and date1904 set), before the
    // shared strings: its shared-string cells hold their index until AddCellsAhead. No row of the
    // sheet is made, so that the rows come from the thread that adds the cells. False for anything
    // PlainXmlReader does not read in full, or once stop is set; the part is then to be read with
    // ReadSheetPart.
    bool ReadSheetAhead(const QByteArray& data, SheetCellsAhead& cells, const std::atomic<bool>& stop);
    // Adds the cells read ahead to sheet (named, with no rows yet) as ReadSheetPart adds them, their
    // shared strings filled in from sharedStrings; each run is let go once added. False (sheet to be
    // read with ReadSheetPart) when a cell names a string past sharedStrings or an empty one, or
    // sheet refuses a cell: what ReadSheetPart reports or leaves out.
    bool AddCellsAhead(SheetCellsAhead& cells, WorkbookSheet& sheet) const;

    // The same through the given reader (LimitedXmlReader or PlainXmlReader). When PlainXmlReader
    // declines, they return false with no message and leave what they read so far.
    template <class Xml>
    bool ReadSharedStrings(Xml& xml, const QString& part);
    template <class Xml>
    bool ReadSheet(Xml& xml, const QString& part, WorkbookSheet& sheet);

    // False, with the damaged-workbook message of detail, or of the reader's error in part.
    bool Damaged(const QString& detail);
    bool XmlFailed(const QString& part, const LimitedXmlReader& xml);

private:
    enum class CellType { Shared, Boolean, Date, Error, Text, Number };

    template <class Xml>
    static QString ReadRichText(Xml& xml);
    template <class Xml>
    bool ReadCell(Xml& xml, const QString& part, WorkbookSheet& sheet, int64_t& row, int32_t& column);
    bool CellValue(CellType type, const QString& value, bool dateStyle, WorkbookCell& cell);
    void KeepAhead(int64_t row, WorkbookCell cell);
    static bool XmlFailed(const QString& part, const PlainXmlReader& xml);

    QString path_;
    QString& error_;
    QString value_;                            // the value text of the cell being read
    SheetCellsAhead* cellsAhead_ = nullptr;    // ReadSheetAhead's cells: shared-string cells keep their index
    const std::atomic<bool>* stop_ = nullptr;  // ends ReadSheetAhead early
};

}  // namespace morvak
