#include "model/design/DAction.h"

#include "model/design/DBarcode.h"

namespace morvak {

DAction::DAction(int32_t sequence, int32_t kind) : sequence(sequence), kind(kind) {}

DAction::~DAction() = default;

void DAction::CaptureSnapshot(const DPaper& surfacePaper, const ElementMap& surfaceElements)
{
    paper.Assign(surfacePaper);
    elements.clear();
    elements.reserve(surfaceElements.size());
    for (const auto& [id, element] : surfaceElements) {
        if (!element || RecordTypeFor(element->type) == RecordType::None) continue;
        std::unique_ptr<DElement> clone = element->Clone();
        clone->paper = &paper;
        elements.push_back(std::move(clone));
    }
}

bool DAction::RestoreSnapshot(DPaper& surfacePaper, ElementMap& surfaceElements) const
{
    ElementMap restored;
    for (const std::unique_ptr<DElement>& element : elements) {
        if (!element) continue;
        std::unique_ptr<DElement> clone = element->Clone();
        clone->paper = &surfacePaper;
        const int32_t id = clone->GetId();
        restored.insert_or_assign(id, std::move(clone));
    }
    const bool changed =
        paper.width != surfacePaper.width || paper.height != surfacePaper.height || paper.dpi != surfacePaper.dpi;
    surfacePaper.Assign(paper);
    for (auto& entry : restored)
        if (auto* barcode = dynamic_cast<DBarcode*>(entry.second.get())) barcode->Regenerate();
    surfaceElements.swap(restored);
    return changed;
}

}  // namespace morvak
