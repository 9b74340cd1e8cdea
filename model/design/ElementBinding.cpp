#include "model/design/ElementBinding.h"

#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DImage.h"
#include "model/design/DLabel.h"

namespace morvak {

namespace {

template <class Element>
ElementBinding CommonBinding(const Element& element)
{
    ElementBinding binding;
    binding.type = element.type;
    binding.dataSource = element.dataSource;
    binding.format = element.format;
    binding.formatType = element.formatType;
    binding.keyword = element.keyword;
    binding.previewEditable = element.previewEditable;
    binding.autoSerial = element.autoSerial;
    binding.serialFactorId = element.serialFactorId;
    return binding;
}

}  // namespace

std::optional<ElementBinding> BindingOf(const DElement& element)
{
    switch (element.type) {
    case ElementType::SingleLineText:
    case ElementType::MultiLineText:
        if (const auto* text = dynamic_cast<const DLabel*>(&element)) {
            ElementBinding binding = CommonBinding(*text);
            binding.editType = text->editType;
            binding.editOptions = text->editOptions;
            return binding;
        }
        break;
    case ElementType::Barcode:
        if (const auto* code = dynamic_cast<const DBarcode*>(&element)) return CommonBinding(*code);
        break;
    case ElementType::Barcode2D:
        if (const auto* code = dynamic_cast<const DBarcode2D*>(&element)) return CommonBinding(*code);
        break;
    default: break;
    }
    return std::nullopt;
}

QString BoundFieldName(const DElement& element)
{
    if (element.type == ElementType::Image) {
        const auto* image = dynamic_cast<const DImage*>(&element);
        return image ? image->dataSource : QString();
    }
    const std::optional<ElementBinding> binding = BindingOf(element);
    return binding ? binding->dataSource : QString();
}

}  // namespace morvak
