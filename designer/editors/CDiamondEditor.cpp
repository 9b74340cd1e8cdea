/*
 * Reuses the ellipse editor under the diamond's own id and caption.
 */
#include "designer/editors/CDiamondEditor.h"

namespace morvak {

CDiamondEditor::CDiamondEditor(QWidget* parent) : CEllipseEditor(kDialogId, QStringLiteral("菱形"), parent) {}

}  // namespace morvak
