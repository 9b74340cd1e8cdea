#pragma once
// What the single-line and multi-line text wizards share: the bitmap header band, the "内容(C)"
// group (binding block, content box, the size and inversion check boxes), the format and font
// groups, both colour buttons, the rotation and the horizontal alignment. The derived wizard adds
// its own controls into ContentChecks() and SideColumn() and orders the steps of OnInitDialog and
// OnOK around InitLooks and TakeLooks.

#include <QString>
#include <cstdint>
#include <optional>

#include "data/DataField.h"
#include "designer/editors/BindingBlock.h"
#include "designer/editors/BindingValues.h"
#include "designer/editors/WizardBase.h"
#include "platform/LOGFONTW.h"

class QCheckBox;
class QGridLayout;
class QRadioButton;
class QVBoxLayout;

namespace morvak {

class DLabel;
class FontGroup;
class RotationGroup;

class TextWizardBase : public WizardBase {
    Q_OBJECT
public:
    static constexpr int kAutoSizeId = 13209;
    static constexpr int kNotPrintedId = 13210;
    static constexpr int kInverseId = 13211;
    static constexpr int kAreaInverseId = 13213;
    static constexpr int kShrinkId = 15268;
    static constexpr int kLeftId = 13249;
    static constexpr int kRightId = 13250;
    static constexpr int kCentreId = 13251;

    // The values; element field names in comments. After Accepted, font holds a line height in
    // 0.01 mm; before, an em height in pixels.
    bool printable = true;
    bool inverse = false;  // invert
    bool autoSize = true;
    bool areaInverse = false;  // boxBackground
    bool shrinkToFit = false;
    int32_t horizontalAlign = 0;  // hAlign: 0 left, 1 centre, 2 right
    int32_t angle = 0;
    int32_t textColor = 0;   // foreColor
    int32_t backColor = -1;  // -1 none
    LOGFONTW font;
    BindingValues binding;  // content → rawContent, flowId/flowName → serialFactorId/Name

    BindingBlock* Binding() const { return binding_; }

protected:
    struct TextDesign {
        int dialogId;
        QString caption;
        int contentId;
        bool multiline;  // a content box of several lines
        BindingBlock::Options binding;
    };

    TextWizardBase(const TextDesign& design, int localStore, const DataFieldList* dataFields, QWidget* parent);

    // The values every text wizard copies from the element (the font converted for the dialog).
    void CopyLooks(const DLabel& element);

    // Font box, auto size (with the alignment radios and "超长整体缩小"), the check marks of the
    // flags, content, alignment, colours and rotation.
    void InitLooks();
    // The flags from their check marks (enabled or not), the angle, the alignment and the content.
    void TakeLooks();
    // The colours and the font as a line height.
    void TakeColorsAndFont();

    // "区域反色" is enabled with "反色" and without "自适应大小".
    void EnableAreaInverse();
    // The controls "自适应大小" disables; derived wizards add theirs.
    virtual void EnableAlignment(bool enabled);

    QGridLayout* ContentChecks() const { return checks_; }
    QVBoxLayout* SideColumn() const { return side_; }
    // Adds a check box named for id to the content group's grid.
    QCheckBox* AddCheck(const QString& text, int id, int row, int column);

    BindingBlock* binding_;
    QWidget* content_;
    QCheckBox* autoSize_;
    QCheckBox* notPrinted_;
    QCheckBox* inverse_;
    QCheckBox* areaInverse_;
    QCheckBox* shrink_;
    QRadioButton* left_;
    QRadioButton* right_;
    QRadioButton* centre_;
    FontGroup* fontGroup_;
    ColorButton* textColor_;
    ColorButton* backColor_;
    RotationGroup* rotation_;
    QGridLayout* alignment_;

private:
    void Build();

    QGridLayout* checks_ = nullptr;
    QVBoxLayout* side_ = nullptr;
    std::optional<LOGFONTW> storedFont_;  // the edited element's
};

}  // namespace morvak
