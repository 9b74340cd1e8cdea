#include "model/design/DPaper.h"

namespace morvak {

std::unique_ptr<DPaper> DPaper::Clone() const
{
    return std::make_unique<DPaper>(*this);
}

void DPaper::Assign(const DPaper& other)
{
    *this = other;
}

}  // namespace morvak
