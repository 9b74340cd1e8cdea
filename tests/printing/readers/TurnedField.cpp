/*
 * Places quarter-turned fields on the label: TurnedBox finds where a field lands after the turn,
 * StampTurned stamps the turned picture there and returns its ink in label coordinates, and
 * DrawSymbol stamps zint's picture, checks it lies on the label and records the symbol.
 */
#include "tests/printing/readers/TurnedField.h"

namespace printout {

Rect TurnedBox(Point pivot, int width, int height, int clockwise)
{
    const int x = pivot.x, y = pivot.y;
    // The angle is brought into 0 to 359 first, so -90 counts as 270; any angle that is not a
    // quarter turn keeps the unturned box.
    switch (((clockwise % 360) + 360) % 360) {
        case 90:
            // At 90 the pivot becomes the upper-right corner: a 30 × 10 field at (100, 50) covers
            // x 90 to 100 and y 50 to 80.
            return {x - height, y, x, y + width};
        case 180:
            return {x - width, y - height, x, y};
        case 270:
            return {x, y - width, x + height, y};
        default:
            return {x, y, x + width, y + height};
    }
}

Rect StampTurned(Printout& out, const QImage& picture, Point pivot, int clockwise)
{
    const QImage turned = Turned(picture, clockwise);
    const Rect box = TurnedBox(pivot, picture.width(), picture.height(), clockwise);
    out.Stamp(turned, box.left, box.top);
    const Rect ink = InkBox(turned);
    // A picture without ink gives an empty box, which CheckOnLabel passes over.
    if (ink.IsEmpty()) return {};
    return {box.left + ink.left, box.top + ink.top, box.left + ink.right, box.top + ink.bottom};
}

bool DrawSymbol(Printout& out, PrintedSymbol symbol, const SymbolRequest& request, Point pivot)
{
    std::string error;
    const QImage picture = SymbolPicture(request, &error);
    if (picture.isNull()) {
        out.Problem(symbol.command + ": zint draws no symbol (" + error + ")");
        return false;
    }
    symbol.ink = StampTurned(out, picture, pivot, symbol.rotation);
    CheckOnLabel(out, symbol.ink, symbol.command);
    out.symbols.push_back(std::move(symbol));
    return true;
}

void CheckOnLabel(Printout& out, const Rect& box, const std::string& command)
{
    if (box.IsEmpty()) return;
    if (box.left < 0 || box.top < 0 || box.right > out.width || box.bottom > out.height)
        out.Problem(command + ": reaches off the label to " + box.toString());
}

}  // namespace printout
