/*
 * Both constructors feed the closed-shape editor. The protected one lets a subclass swap in its
 * own id and caption while the ellipse header texts and border label stay.
 */
#include "designer/editors/CEllipseEditor.h"

namespace morvak {

CEllipseEditor::CEllipseEditor(QWidget* parent) : CEllipseEditor(kDialogId, QStringLiteral("椭圆"), parent) {}

CEllipseEditor::CEllipseEditor(int dialogId, const QString& caption, QWidget* parent)
    : CClosedShapeEditor({dialogId, caption, QStringLiteral("椭圆对象"), QStringLiteral("定义椭圆对象的内容和样式。"),
                          QStringLiteral("边框颜色(&B)")},
                         parent)
{
}

}  // namespace morvak
