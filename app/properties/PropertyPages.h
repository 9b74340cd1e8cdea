#pragma once
// The pages of the properties grid as row models: the paper's page, and the page of one element
// by its kind. Every row of an element page after "编号" and "类型" carries the element's id, so
// an edit reaches UIBaseCanvas::SetElementProperty (or SetElementFont) under the row's name.

#include "app/properties/PropertyRow.h"

namespace morvak {

class DElement;
class DPaper;

// Resolution, printer language, background, label size, counts, gaps and margins; user data 0.
PropertyPage PaperPage(const DPaper& paper);
// "编号" and "类型", then the rows of the element's kind; empty for serial-number texts and kinds
// without a page.
PropertyPage ElementPage(const DElement& element);

}  // namespace morvak
