/*
 * Puts a command's ink on a Printout and reports ink that lies wholly or partly outside the label.
 */
#include "tests/printing/readers/InkPlacing.h"

namespace printout {

void CheckOnLabel(Printout& out, const std::string& command, const Rect& ink)
{
    if (ink.IsEmpty()) return;
    // On a label 400 dots wide, a box starting at left 400 is wholly off, while one from 390 to
    // 410 only reaches past the edge.
    if (ink.left >= out.width || ink.top >= out.height || ink.right <= 0 || ink.bottom <= 0)
        out.Problem("off the label: " + command);
    else if (ink.left < 0 || ink.top < 0 || ink.right > out.width || ink.bottom > out.height)
        out.Problem("reaches past the label's edge: " + command);
}

Rect StampChecked(Printout& out, const std::string& command, Point at, const QImage& picture, bool exclusive)
{
    Rect ink = InkBox(picture);
    // InkBox is in picture coordinates; shifting it by at gives label coordinates, and an empty
    // box stays empty.
    if (!ink.IsEmpty()) ink = {ink.left + at.x, ink.top + at.y, ink.right + at.x, ink.bottom + at.y};
    CheckOnLabel(out, command, ink);
    out.Stamp(picture, at.x, at.y, exclusive);
    return ink;
}

}  // namespace printout
