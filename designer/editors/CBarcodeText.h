#pragma once
// The "文字" page of the 1-D editor: where the human-readable text goes (none, below, above), its
// alignment, and a font of its own ("自定义字体(C)": face, size in module widths, style).

#include <QWidget>

#include "designer/editors/Barcode1DSettings.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QRadioButton;

namespace morvak {

class CBarcodeEditor;

class CBarcodeText : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageId = 13376;
    static constexpr int kNoTextId = 13258;
    static constexpr int kBelowId = 13259;
    static constexpr int kAboveId = 13251;
    static constexpr int kCentreId = 13262;
    static constexpr int kSpreadId = 13253;
    static constexpr int kLeftId = 13261;
    static constexpr int kRightId = 13252;
    static constexpr int kCustomFontId = 13254;
    static constexpr int kFaceId = 15260;
    static constexpr int kSizeId = 15233;
    static constexpr int kStyleId = 15234;

    explicit CBarcodeText(CBarcodeEditor* editor);

    // Enables the controls the symbology offers; changes no value and no selection.
    void OnTypeChanged(const QString& symbology);
    // Text position, alignment and font as the controls show them.
    void Collect(Barcode1DSettings& values) const;

private:
    void Build();
    void Show(const Barcode1DSettings& values);
    void OnPosition(bool shown, bool above);
    void OnAlignment(int align);
    void OnCustomFont();
    // Stores the font the lists show when it differs.
    void OnFontList();
    void ReadFont(LOGFONTW& font) const;
    void RedrawWhenShown();

    CBarcodeEditor* editor_;
    QRadioButton* noText_;
    QRadioButton* below_;
    QRadioButton* above_;
    QRadioButton* centre_;
    QRadioButton* spread_;
    QRadioButton* left_;
    QRadioButton* right_;
    QCheckBox* customFont_;
    QFontComboBox* face_;
    QComboBox* size_;
    QComboBox* style_;
};

}  // namespace morvak
