#pragma once
// The view class of the designer's label documents.

#include "app/shell/CQDKClientView.h"

namespace morvak {

class CQDKProView : public CQDKClientView {
public:
    using CQDKClientView::CQDKClientView;
};

}  // namespace morvak
