#pragma once
// "直线": thickness, colour ("默认" = black) and line style of a line.

#include "designer/editors/CShapeEditor.h"

namespace morvak {

class CLineEditor : public CShapeEditor {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13257;

    explicit CLineEditor(QWidget* parent = nullptr);
};

}  // namespace morvak
