#pragma once
// A picture stretched into its box: fixed (a picture kept by the design surface) or bound to a
// data-source field that supplies the picture when printing.

#include <memory>

#include "model/design/DElement.h"
#include "model/design/Picture.h"
#include "model/file/ImageRecord.h"

namespace morvak {

class PictureStore;

class DImage : public DElement {
public:
    explicit DImage(DPaper& paper);
    DImage(const DImage&) = default;  // keeps the id and shares the picture
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DImage>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DImage&, const DImage&) = default;

    // A picture element anchored at the point; the surface then sets its size and picture.
    static std::unique_ptr<DImage> CreateAt(DPaper& paper, Point at);

    bool HasDataSource() const override;
    QString GetDisplayName() const override;
    Rect GetBounds() const override;
    void SetBounds(const Rect& bounds) override;
    // The whole picture stretched into the box, turned by angle; then the highlight frame.
    void Draw(QPainter& graphics, bool selected, bool hovered, float scale) const override;

    // The record, with the picture's PNG bytes when there is one.
    ImageRecord ToRecord() const;
    // The fields of the record; a stored picture is decoded into pictures, which keeps it.
    void FromRecord(const ImageRecord& record, PictureStore& pictures);

    int32_t width = 0;
    int32_t height = 0;
    QString dataSource;  // empty for a fixed picture
    const Picture* picture = nullptr;  // not owned: the surface's PictureStore keeps it

private:
    DImage(DPaper& paper, Point at);
};

}  // namespace morvak
