/*
 * Adds a kind group of four radio buttons to the closed-shape editor, in column 1 beside the style
 * group. The kind code is the index of its radio in kinds_. OnInitDialog checks the radio of
 * triangleKind after the base shows the shape values, and OnOK reads the checked radio back.
 */
#include "designer/editors/CTriangleEditor.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/ControlId.h"

namespace morvak {

CTriangleEditor::CTriangleEditor(QWidget* parent)
    : CClosedShapeEditor({kDialogId, QStringLiteral("三角形"), QStringLiteral("三角形对象"),
                          QStringLiteral("定义三角形对象的类型和样式。"), QStringLiteral("边框颜色(&B)")},
                         parent)
{
    static const char16_t* const kNames[] = {u"等边", u"等腰", u"直角", u"直角等腰"};
    auto* group = new QGroupBox(QStringLiteral("类型(&T)"), this);
    auto* layout = new QVBoxLayout(group);
    // The radios share one group box as parent, so Qt makes them mutually exclusive.
    for (size_t kind = 0; kind < kinds_.size(); ++kind) {
        kinds_[kind] = new QRadioButton(QString::fromUtf16(kNames[kind]), group);
        SetControlId(kinds_[kind], kFirstKindId + int(kind));
        layout->addWidget(kinds_[kind]);
    }
    AddGroup(group, 2, 1);
}

void CTriangleEditor::OnInitDialog()
{
    CClosedShapeEditor::OnInitDialog();
    // Only isosceles through right isosceles are tested; equilateral and every value outside that
    // range check the equilateral radio.
    const bool known = triangleKind >= DTriangle::kIsosceles && triangleKind <= DTriangle::kRightIsosceles;
    kinds_[known ? size_t(triangleKind) : size_t(DTriangle::kEquilateral)]->setChecked(true);
}

void CTriangleEditor::OnOK()
{
    CClosedShapeEditor::OnOK();
    // Equilateral is the default, so only the other three radios need testing.
    triangleKind = DTriangle::kEquilateral;
    for (int32_t kind : {DTriangle::kIsosceles, DTriangle::kRight, DTriangle::kRightIsosceles}) {
        if (kinds_[size_t(kind)]->isChecked()) {
            triangleKind = kind;
            break;
        }
    }
}

}  // namespace morvak
