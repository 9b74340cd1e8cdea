/*
 * Builds and restores undo snapshots. Capture walks the surface's elements beside the previous
 * snapshot's id-sorted copies with one forward index, sharing unchanged copies and cloning the
 * rest onto the snapshot's own paper. Restore clones every stored copy back onto the surface's
 * paper, so stored copies are never edited.
 */
#include "model/design/DAction.h"

#include "model/design/DBarcode.h"

namespace morvak {

namespace {

// A clone that keeps alive the paper it points to.
std::shared_ptr<const DElement> CloneOnPaper(const DElement& element, const std::shared_ptr<DPaper>& paper)
{
    struct Held {
        std::shared_ptr<DPaper> paper;
        std::unique_ptr<DElement> element;
    };
    auto held = std::make_shared<Held>(Held{paper, element.Clone()});
    held->element->paper = paper.get();
    const DElement* clone = held->element.get();
    // The aliasing constructor makes the clone share ownership of Held, so the paper outlives it;
    // element is declared after paper and is therefore destroyed first.
    return std::shared_ptr<const DElement>(std::move(held), clone);
}

}  // namespace

// paper_ is declared before paper, so it is built before the reference binds to it.
DAction::DAction(int32_t sequence, int32_t kind)
    : paper_(std::make_shared<DPaper>()), sequence(sequence), kind(kind), paper(*paper_)
{
}

DAction::~DAction() = default;

void DAction::CaptureSnapshot(const DPaper& surfacePaper, const ElementMap& surfaceElements, const DAction* previous)
{
    paper.Assign(surfacePaper);
    elements.clear();
    elements.reserve(surfaceElements.size());
    static const std::vector<std::shared_ptr<const DElement>> none;
    const std::vector<std::shared_ptr<const DElement>>& before = previous ? previous->elements : none;
    size_t k = 0;  // the first of before's copies with an id not below the element's
    for (const auto& [id, element] : surfaceElements) {
        if (!element || RecordTypeFor(element->type) == RecordType::None) continue;
        while (k < before.size() && before[k]->GetId() < element->GetId()) ++k;
        if (k < before.size() && before[k]->GetId() == element->GetId() && element->SameAs(*before[k]))
            elements.push_back(before[k]);
        else
            elements.push_back(CloneOnPaper(*element, paper_));
    }
}

bool DAction::RestoreSnapshot(DPaper& surfacePaper, ElementMap& surfaceElements) const
{
    ElementMap restored;
    for (const std::shared_ptr<const DElement>& element : elements) {
        if (!element) continue;
        std::unique_ptr<DElement> clone = element->Clone();
        clone->paper = &surfacePaper;
        const int32_t id = clone->GetId();
        restored.insert_or_assign(id, std::move(clone));
    }
    // Compared before Assign overwrites the surface's paper.
    const bool changed =
        paper.width != surfacePaper.width || paper.height != surfacePaper.height || paper.dpi != surfacePaper.dpi;
    surfacePaper.Assign(paper);
    for (auto& entry : restored)
        if (auto* barcode = dynamic_cast<DBarcode*>(entry.second.get())) barcode->Regenerate();
    // The map is built aside, so the surface's elements stay untouched until every clone exists.
    surfaceElements.swap(restored);
    return changed;
}

}  // namespace morvak
