#pragma once
// What a label printer makes of a command stream, as a reader written from the language's public
// programming manual sees it: the dots of the label, the symbols the printer draws itself from
// their commands, and every place where the stream leaves a value to the printer or says something
// the manual does not allow. The readers never look at how our encoders work: a reader follows
// its manual, and a test compares what it reads with the preview.

#include <QImage>
#include <map>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace printout {

// A symbol the printer draws itself (a native barcode or 2-D code command).
struct PrintedSymbol {
    std::string command;                         // the command as it stands in the stream
    std::string symbology;                       // as the label's elements name it: "Code 39", "EAN 13", "QR Code", ...
    std::string data;                            // what the printer encodes (after the language's own escapes)
    Rect ink;                                    // where its dots lie on the label, right and bottom exclusive
    int rotation = 0;                            // clockwise degrees on the label
    int module = 0;                              // narrow element or module width in dots
    int wide = 0;                                // wide element width in dots (two-width symbologies), else 0
    int height = 0;                              // bar height, or row / module height of a 2-D code, in dots
    std::map<std::string, std::string> options;  // level, columns, rows, model, ... as read
};

struct Printout {
    int width = 0, height = 0;  // the label in dots, as the stream sets it
    QImage label;               // Format_Grayscale8: 0 black (printed), 255 white
    std::vector<PrintedSymbol> symbols;
    // Unknown commands, values the manual leaves to the printer, positions or sizes it does not
    // allow, malformed data: a test fails on any of them.
    std::vector<std::string> problems;

    void Problem(std::string what) { problems.push_back(std::move(what)); }
    // A white label of width × height dots.
    void Start(int w, int h);
    bool IsBlack(int x, int y) const;
    // Sets (or, with exclusive, flips) the dot; a dot off the label is a problem of its own kind
    // only for the caller: this clips silently.
    void Dot(int x, int y, bool exclusive = false);
    // A filled rectangle of dots (right and bottom exclusive), clipped to the label.
    void Fill(const Rect& r, bool exclusive = false);
    // Every black pixel of picture (any format; dark means luma < 128) at (x, y), clipped.
    void Stamp(const QImage& picture, int x, int y, bool exclusive = false);
};

// The bounding box of the dark pixels of a picture (luma < 128); {} when there are none.
Rect InkBox(const QImage& picture);
// The picture turned clockwise by 0, 90, 180 or 270 degrees.
QImage Turned(const QImage& picture, int clockwiseDegrees);

// An unturned symbol drawn by zint (libzint) from a command's own parameters: bars or modules
// black on white, no quiet zone, no human-readable text. A linear symbol is height dots high, its
// modules module dots wide; with wide set (two-width symbologies) zint's narrow elements are module
// and its wide ones (2 or 3 modules in zint's pattern) wide dots. A 2-D symbol has module dots
// across and height dots down per module or row. Empty picture and a reason in error when zint
// refuses the data or the parameters.
struct SymbolRequest {
    int zintSymbology = 0;  // BARCODE_... of zint.h
    std::string data;
    int module = 1;                              // dots
    int wide = 0;                                // dots; 0 for single-width symbologies
    int height = 0;                              // bar height (1-D), module or row height (2-D), in dots
    int option1 = -1, option2 = 0, option3 = 0;  // zint's option_1..3 (level, columns / size, ...)
};
QImage SymbolPicture(const SymbolRequest& request, std::string* error = nullptr);
// The symbol's modules as zint encodes them, one text of '1' (dark) and '0' per row; empty, with
// the reason, when zint refuses it.
std::vector<std::string> SymbolModules(const SymbolRequest& request, std::string* error = nullptr);
// Rows of modules drawn as SymbolPicture draws zint's: one row is a linear symbol from its first to
// its last bar, several rows a 2-D symbol.
QImage ModulesPicture(const std::vector<std::string>& rows, int module, int wide, int height,
                      std::string* error = nullptr);

}  // namespace printout
