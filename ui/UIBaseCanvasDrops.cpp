// Pictures and icon outlines dropped onto the surface, and selecting an element by its id.

#include "model/design/DGrid.h"
#include "model/design/DImage.h"
#include "model/design/DPath.h"
#include "model/design/PicturePixels.h"
#include "model/file/IconOutline.h"
#include "model/file/PictureBudget.h"
#include "platform/GdiPath.h"
#include "ui/UIBaseCanvas.h"
#include "ui/UIManager.h"
#include "ui/UserFeedback.h"

namespace morvak {

bool UIBaseCanvas::InsertPicture(const QImage& image, const Rect& design)
{
    // A null image or a refusal from the picture budget returns false before any element is
    // created; the budget check shows its own message.
    if (image.isNull() || !AdmitsPictures(PicturePixels(image))) return false;
    std::unique_ptr<DImage> element = DImage::CreateAt(paper, {design.left, design.top});
    element->width = design.Width();
    element->height = design.Height();
    // The picture is stored in the shared pictures pool, and the element keeps what AddImage
    // returns.
    element->picture = pictures.AddImage(image);
    // The selection notice and repaint follow only when AddElement accepts the new element.
    if (!AddElement(std::move(element))) return false;
    NotifySelectionChanged();
    Invalidate();
    return true;
}

bool UIBaseCanvas::InsertIconPath(const QPainterPath& outline, const Rect& design)
{
    const GdiPathData data = GdiPathDataOf(outline);
    // An outline that yields no points gives no element.
    if (data.points.empty()) return false;
    std::vector<PathPoint> points;
    points.reserve(data.points.size());
    // Each point pairs the type entry and the coordinates found at the same index of the path
    // data.
    for (size_t i = 0; i < data.points.size(); ++i) points.push_back({data.types[i], data.points[i].x, data.points[i].y});
    auto element = std::make_unique<DPath>(paper);
    element->SetPath(IconOutline::Make(std::move(points)), design.Width(), design.Height());
    element->SetBounds(design);
    element->fillColor = 0;
    element->backColor = -1;
    if (!AddElement(std::move(element))) return false;
    NotifySelectionChanged();
    Invalidate();
    return true;
}

namespace {

// The design bounds of a window rectangle's top-left corner with a size in pixels.
Rect DesignBoundsAt(const UIBaseCanvas& canvas, const Rect& windowRect, int32_t width, int32_t height)
{
    // The window position is made local by subtracting the canvas origin and the work area's
    // offset, then converted to design units. The pixel size is converted separately and added to
    // that corner.
    const Point origin = canvas.LocalToWindow(0, 0);
    Point at{windowRect.left - origin.x - canvas.workRect.left, windowRect.top - origin.y - canvas.workRect.top};
    canvas.WindowToDesign(at.x, at.y);
    canvas.PixelsToDesign(width, height);
    return {at.x, at.y, at.x + width, at.y + height};
}

}  // namespace

bool UIBaseCanvas::DropImage(const QImage& image, const Rect& windowRect)
{
    if (image.isNull()) return false;
    return InsertPicture(image, DesignBoundsAt(*this, windowRect, image.width(), image.height()));
}

bool UIBaseCanvas::DropPath(const QPainterPath& outline, const Rect& windowRect)
{
    // The drop size is the extent of the outline's points; an outline with an empty extent is
    // refused.
    const Rect extent = GdiPointBounds(GdiPathDataOf(outline).points);
    if (extent.IsEmpty()) return false;
    return InsertIconPath(outline, DesignBoundsAt(*this, windowRect, extent.Width(), extent.Height()));
}

bool UIBaseCanvas::AdmitsPictures(int64_t added, int64_t removed) const
{
    // The budget is computed as the pixels of every current element, minus those being replaced,
    // plus the added pixels. On refusal the message is shown over the owner window.
    const PictureBudgetCheck check = CheckAddedPictures(PicturePixels(elements) - removed, added);
    if (check.Ok()) return true;
    UserFeedback::Current().message(check.AddingMessage(), OwnerWindow());
    return false;
}

bool UIBaseCanvas::AdmitsGridFieldName(const QString& name) const
{
    if (DGrid::FieldNameFits(name)) return true;
    UserFeedback::Current().message(DGrid::FieldNameTooLong(), OwnerWindow());
    return false;
}

QWidget* UIBaseCanvas::OwnerWindow() const
{
    // Returns null when the manager is not a UIManager.
    const auto* manager = dynamic_cast<const UIManager*>(Manager());
    return manager ? manager->Host() : nullptr;
}

bool UIBaseCanvas::MeetsVisiblePaper(const Rect& windowRect) const
{
    // The paper rectangle is offset by the work area's window position. The rectangle must overlap
    // both the paper and the work area.
    const Rect work = LocalRectToWindow(workRect);
    const Rect paperInWindow{work.left + paperRect.left, work.top + paperRect.top, work.left + paperRect.right,
                             work.top + paperRect.bottom};
    return !windowRect.Intersected(paperInWindow).IsEmpty() && !windowRect.Intersected(work).IsEmpty();
}

void UIBaseCanvas::SelectElementById(int32_t id)
{
    const auto found = elements.find(id);
    // An unknown id changes nothing and sends no notice.
    if (found == elements.end()) return;
    SelectElement(found->second.get());
    NotifySelectionChanged();
}

}  // namespace morvak
