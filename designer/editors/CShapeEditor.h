#pragma once
// The base of the shape editors: a modal dialog under a header band with the line thickness
// (0.01 mm), the line or border colour and the line style. The opener sets the values, runs
// exec() (which shows them) and, after Accepted, reads them back; OK takes the controls as they
// are, without checks. Cancel leaves the values alone.

#include <QDialog>
#include <QString>
#include <cstdint>

class QGridLayout;

namespace morvak {

class CFloatEdit;
class ColorButton;
class CPenStyleComboBox;

class CShapeEditor : public QDialog {
    Q_OBJECT
public:
    static constexpr int kThicknessId = 13213;
    static constexpr int kThicknessSpinId = 13223;
    static constexpr int kColorId = 13018;
    static constexpr int kFillId = 13019;
    static constexpr int kStyleId = 14054;

    // Shows the values in the controls, then runs the modal loop.
    int exec() override;
    // Takes the values from the controls and closes with Accepted.
    void accept() override;

    int32_t lineWidth = 20;  // 0.01 mm
    int32_t lineColor = 0;   // COLORREF
    int32_t lineStyle = 0;   // 0 solid … 4 dash-dot-dot

protected:
    struct Design {
        int dialogId;
        QString caption;
        QString title;
        QString description;
        QString colorGroup;
    };

    CShapeEditor(const Design& design, QWidget* parent);

    virtual void OnInitDialog();
    virtual void OnOK();

    // A row "label [edit][arrows] 毫米" in the size group; the arrows step the edit.
    CFloatEdit* AddLengthRow(const QString& label, int editId, int spinId);
    // Places a group in the dialog's grid: column 0 holds size, colour and style; column 1 the rest.
    void AddGroup(QWidget* group, int row, int column);

    CFloatEdit* thickness_;
    ColorButton* color_;
    CPenStyleComboBox* style_;

private:
    QGridLayout* groups_;
    QGridLayout* sizeRows_;
};

}  // namespace morvak
