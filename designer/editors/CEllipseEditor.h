#pragma once
// "椭圆": an ellipse's border, fill and rotation. The diamond editor is the same dialog.

#include "designer/editors/CClosedShapeEditor.h"

namespace morvak {

class CEllipseEditor : public CClosedShapeEditor {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13256;

    explicit CEllipseEditor(QWidget* parent = nullptr);

protected:
    // The same dialog under another id and caption.
    CEllipseEditor(int dialogId, const QString& caption, QWidget* parent);
};

}  // namespace morvak
