/*
 * Line dialog: the shape editor with its own titles, and "默认" as the colour's automatic choice
 * with value 0.
 */
#include "designer/editors/CLineEditor.h"

#include "ui/ColorButton.h"

namespace morvak {

CLineEditor::CLineEditor(QWidget* parent)
    : CShapeEditor({kDialogId, QStringLiteral("直线"), QStringLiteral("直线对象"),
                    QStringLiteral("定义直线对象的内容和样式。"), QStringLiteral("颜色(&C)")},
                   parent)
{
    color_->SetAutomatic(QStringLiteral("默认"), 0);
}

}  // namespace morvak
