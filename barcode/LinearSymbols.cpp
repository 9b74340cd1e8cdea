/*
 * Maps each LinearSymbology to one row of a static table naming its encoder, whether the check
 * flag is forced, which LinearDrawing drawer lays out the pattern, and where the human-readable
 * text comes from. DrawLinearSymbol copies the text into a work string and lets the encoder fill a
 * bar pattern. It then picks the readable text and draws into a fresh symbol, which replaces the
 * caller's only when drawing succeeds. An encoder refusal or an exception sets the last barcode
 * error and returns false. The remaining functions reuse the same table to test content, count
 * digit modules beside the bars, report wide elements or give Code 128 code values.
 */
#include "barcode/LinearSymbols.h"

#include "barcode/CodabarEncoder.h"
#include "barcode/Code11Encoder.h"
#include "barcode/Code128AEncoder.h"
#include "barcode/Code128BEncoder.h"
#include "barcode/Code128CEncoder.h"
#include "barcode/Code128Encoder.h"
#include "barcode/Code39Encoder.h"
#include "barcode/Code39ExtEncoder.h"
#include "barcode/Code93Encoder.h"
#include "barcode/Code93ExtEncoder.h"
#include "barcode/EAN13Encoder.h"
#include "barcode/EAN8Encoder.h"
#include "barcode/Interleaved2of5Encoder.h"
#include "barcode/LastBarcodeError.h"
#include "barcode/LinearDrawing.h"
#include "barcode/MSIPlesseyEncoder.h"
#include "barcode/PostNetEncoder.h"
#include "barcode/Standard2of5Encoder.h"
#include "barcode/UPCAEncoder.h"
#include "barcode/UPCEEncoder.h"

#include <utility>

namespace morvak {
namespace {

using BarcodeLib::BarPattern;

// Selects which LinearDrawing function Draw calls for a symbology.
enum class Drawer { Modules, WideNarrow, Ean8, Ean13, UpcA, UpcE, Postnet };
enum class Check { Optional, Always };  // the check flag handed to the encoder
// Caller shows the text as passed in; Encoded shows the work string as the encoder left it;
// EncodedWithAsterisks shows that string between asterisks when includeAsterisks is set; None
// shows no text.
enum class Readable { Caller, Encoded, EncodedWithAsterisks, None };

// The encoder reference points at a function-local static, so an Entry stays valid for the life of
// the program.
struct Entry {
    const BarcodeLib::BarcodeEncoder& encoder;
    Check check;
    Drawer drawer;
    Readable readable;
};

// In the order of LinearSymbology. The encoders keep no state, so one of each serves every thread.
const Entry& EntryOf(LinearSymbology symbology)
{
    static const BarcodeLib::CodabarEncoder codabar('A', 'B');
    static const BarcodeLib::Code11Encoder code11{};
    static const BarcodeLib::Code39Encoder code39{};
    static const BarcodeLib::Code39ExtEncoder code39Ext{};
    static const BarcodeLib::Code93Encoder code93{};
    static const BarcodeLib::Code93ExtEncoder code93Ext{};
    static const BarcodeLib::Code128Encoder code128{};
    static const BarcodeLib::Code128AEncoder code128A{};
    static const BarcodeLib::Code128BEncoder code128B{};
    static const BarcodeLib::Code128CEncoder code128C{};
    static const BarcodeLib::EAN8Encoder ean8{};
    static const BarcodeLib::EAN13Encoder ean13{};
    static const BarcodeLib::Interleaved2of5Encoder interleaved25{};
    static const BarcodeLib::Standard2of5Encoder standard25{};
    static const BarcodeLib::MSIPlesseyEncoder msi{};
    static const BarcodeLib::UPCAEncoder upcA{};
    static const BarcodeLib::UPCEEncoder upcE{};
    static const BarcodeLib::PostNetEncoder postnet{};
    // Indexed by the symbology's integer value, so the 18 rows must stay in LinearSymbology's
    // order: row n serves the symbology whose value is n.
    static const Entry entries[] = {
        {codabar, Check::Optional, Drawer::WideNarrow, Readable::Caller},
        {code11, Check::Optional, Drawer::Modules, Readable::Encoded},
        {code39, Check::Optional, Drawer::WideNarrow, Readable::EncodedWithAsterisks},
        {code39Ext, Check::Optional, Drawer::WideNarrow, Readable::EncodedWithAsterisks},
        {code93, Check::Always, Drawer::Modules, Readable::Caller},
        {code93Ext, Check::Always, Drawer::Modules, Readable::Caller},
        {code128, Check::Always, Drawer::Modules, Readable::Encoded},  // the display text
        {code128A, Check::Always, Drawer::Modules, Readable::Caller},
        {code128B, Check::Always, Drawer::Modules, Readable::Caller},
        {code128C, Check::Always, Drawer::Modules, Readable::Caller},
        {ean8, Check::Optional, Drawer::Ean8, Readable::Encoded},
        {ean13, Check::Optional, Drawer::Ean13, Readable::Encoded},
        {interleaved25, Check::Optional, Drawer::WideNarrow, Readable::Encoded},
        {standard25, Check::Optional, Drawer::WideNarrow, Readable::Encoded},
        {msi, Check::Optional, Drawer::Modules, Readable::Encoded},
        {upcA, Check::Optional, Drawer::UpcA, Readable::Encoded},
        {upcE, Check::Optional, Drawer::UpcE, Readable::Encoded},
        {postnet, Check::Always, Drawer::Postnet, Readable::None},
    };
    return entries[static_cast<int>(symbology)];
}

bool CheckFlag(const Entry& entry, bool checkDigit)
{
    // Code 93 and Code 128 rows always pass true; for a row like Codabar the caller's checkDigit
    // decides.
    return entry.check == Check::Always || checkDigit;
}

QString HumanReadable(Readable readable, const QString& callerText, const QString& encodedText, bool asterisks)
{
    switch (readable) {
    case Readable::Caller: return callerText;
    case Readable::Encoded: return encodedText;
    // With asterisks, an encoded "ABC" reads "*ABC*"; without them it reads "ABC".
    case Readable::EncodedWithAsterisks: return asterisks ? u'*' + encodedText + u'*' : encodedText;
    case Readable::None: break;
    }
    return {};
}

// Encodes the work text into the pattern; the encoder's message when it refuses the text, "Parser
// Error" for any other failure or an empty pattern, else empty.
QString EncodeText(const Entry& entry, QString& work, BarPattern& pattern, bool checkDigit)
{
    try {
        // Encode receives the work string by reference, and the Encoded readable text is that
        // string afterwards.
        entry.encoder.Encode(work, pattern, CheckFlag(entry, checkDigit));
    } catch (const BarcodeLib::BarcodeError& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Parser Error");
    }
    // A call that returns without throwing but leaves no elements still counts as a failure.
    return pattern.empty() ? QStringLiteral("Parser Error") : QString();
}

bool Draw(Drawer drawer, LinearSymbol& symbol, const QString& text, const BarPattern& pattern,
          const LinearSymbolOptions& o)
{
    // Both option sets are built on every call; only WideNarrow receives wideRatio, and Postnet
    // receives only moduleWidth and no text.
    const LinearTextOptions linear{o.moduleWidth, o.barHeight, o.textAlign, o.showText, o.textAbove, o.font};
    const EanOptions ean{o.moduleWidth, o.barHeight, o.showText, o.font};
    switch (drawer) {
    case Drawer::Modules: return DrawModuleBars(symbol, text, pattern, linear);
    case Drawer::WideNarrow: return DrawWideNarrowBars(symbol, text, pattern, linear, o.wideRatio);
    case Drawer::Ean8: return DrawEan8Bars(symbol, text, pattern, ean);
    case Drawer::Ean13: return DrawEan13Bars(symbol, text, pattern, ean);
    case Drawer::UpcA: return DrawUpcABars(symbol, text, pattern, ean);
    case Drawer::UpcE: return DrawUpcEBars(symbol, text, pattern, ean);
    case Drawer::Postnet: return DrawPostnetBars(symbol, pattern, o.moduleWidth);
    }
    // Reached only for a value outside the Drawer enum.
    return false;
}

}  // namespace

bool DrawLinearSymbol(LinearSymbology symbology, LinearSymbol& symbol, const QString& text,
                      const LinearSymbolOptions& options)
{
    const Entry& entry = EntryOf(symbology);
    QString work = text;
    BarPattern pattern;
    // Encoding runs before any drawing, so a refused text never touches the caller's symbol.
    const QString refusal = EncodeText(entry, work, pattern, options.checkDigit);
    if (!refusal.isEmpty()) {
        SetLastBarcodeError(refusal);
        return false;
    }
    try {
        // Caller rows show the untouched input text, even though the encoder worked on a copy.
        const QString readable = HumanReadable(entry.readable, text, work, options.includeAsterisks);
        // Drawn aside, so that a failure half-way leaves the caller's symbol as it was.
        LinearSymbol drawn;
        // A drawer returning false sets no error here; only an exception does.
        if (!Draw(entry.drawer, drawn, readable, pattern, options)) return false;
        symbol = std::move(drawn);
        return true;
    } catch (...) {
        SetLastBarcodeError(QStringLiteral("Parser Error"));
    }
    return false;
}

bool Code128CodeValues(LinearSymbology symbology, const QString& text, std::vector<uint8_t>& values)
{
    // Only a symbology whose encoder is, or derives from, Code128Encoder gives values; for any
    // other, dynamic_cast yields null.
    const auto* encoder = dynamic_cast<const BarcodeLib::Code128Encoder*>(&EntryOf(symbology).encoder);
    if (encoder == nullptr) return false;
    try {
        // When CodeValues throws, values keeps its previous contents.
        values = encoder->CodeValues(text);
    } catch (...) {
        return false;
    }
    return true;
}

DigitModules DigitModulesBesideBars(LinearSymbology symbology, bool showText)
{
    // With the text hidden, no digit boxes sit beside the bars, so the result is the empty
    // DigitModules.
    if (!showText) return {};
    switch (EntryOf(symbology).drawer) {
    // EAN-13 has boxes only on the left; EAN-8 falls to the default and has none.
    case Drawer::Ean13: return {kEan13LeadingModules, 0};
    case Drawer::UpcA:
    case Drawer::UpcE: return {kUpcLeadingModules, kUpcTrailingModules};
    default: return {};
    }
}

bool DrawLinearSymbol(LinearSymbology symbology, QPainterPath& path, Size& size, const QString& text,
                      const LinearSymbolOptions& options)
{
    LinearSymbol symbol;
    if (!DrawLinearSymbol(symbology, symbol, text, options)) return false;
    // The path holds the text first, then the bars, in one odd-even path, because a newly drawn
    // symbol keeps textFirst.
    path = symbol.Path();
    size = symbol.size;
    return true;
}

QString LinearContentRefusal(LinearSymbology symbology, const QString& text, bool checkDigit)
{
    QString work = text;
    BarPattern pattern;
    // The pattern is discarded; only the refusal matters, and it follows the same check-flag rules
    // as drawing.
    return EncodeText(EntryOf(symbology), work, pattern, checkDigit);
}

bool LinearContentEncodes(LinearSymbology symbology, const QString& text, bool checkDigit)
{
    return LinearContentRefusal(symbology, text, checkDigit).isEmpty();
}

bool HasWideElements(LinearSymbology symbology)
{
    // Only the Codabar, Code 39, Code 39 extended and two 2 of 5 rows use the wide/narrow drawer,
    // so only they make use of wideRatio.
    return EntryOf(symbology).drawer == Drawer::WideNarrow;
}

}  // namespace morvak
