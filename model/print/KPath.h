#pragma once
// Print-time icon (type 10): the outline of a path record's points stretched into the element box
// (model/file/IconOutline.h, shared with the designer) and filled in one colour.

#include <memory>

#include "model/file/IconOutline.h"
#include "model/file/PathRecord.h"
#include "model/print/KRectElement.h"

namespace morvak {

class KPath : public KRectElement {
public:
    // The print context builds one only for a record with at least one point.
    KPath(int32_t dpi, const PathRecord& record);

    // Turned by rotation about (X, Y): the outline stretched into (X, Y, W, H) and filled with
    // fillColor at full opacity (white for −1), black when monochrome. No outline is drawn.
    // Nothing without points or when the points have no width or no height.
    void Draw(bool monochrome, QPainter& graphics) const override;
    // "<path" of the stretched points, stroke backColor, fill fillColor (each "none" when
    // negative), fill-rule "evenodd" as drawn, the turn when rotation is not 0. Nothing when Draw
    // draws nothing.
    void WriteSvg(std::string& out) const override;

    int32_t fillColor = 0;
    int32_t backColor = -1;  // the SVG's outline only
    const std::vector<PathPoint>& Points() const;

private:
    std::shared_ptr<const IconOutline> outline_;
};

}  // namespace morvak
