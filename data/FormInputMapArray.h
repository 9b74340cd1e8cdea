#pragma once
// Form input maps of several data rows: the rows of a sheet of several labels, or of every item.

#include <memory>
#include <vector>

#include "data/FormInputMap.h"

namespace morvak {

class FormInputMapArray {
public:
    virtual ~FormInputMapArray() = default;

    std::vector<std::unique_ptr<FormInputMap>> maps;
};

}  // namespace morvak
