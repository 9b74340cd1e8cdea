#pragma once
// A colour picker button holding a stored colour (COLORREF 0x00BBGGRR, negative = none). Its menu
// offers an optional automatic entry (a text standing for one fixed value, such as "默认" for
// black or "无" for -1) and "其他...", which opens the colour dialog on the current colour.
// The face shows a swatch of the colour, or the automatic entry's text for a negative colour.
//
//   auto* fill = new ColorButton(this);
//   fill->SetAutomatic("无", -1);
//   fill->SetColor(element.fillColor);   // before the dialog runs
//   element.fillColor = fill->GetColor(); // on OK

#include <QString>
#include <QToolButton>
#include <cstdint>

class QAction;
class QMenu;

namespace morvak {

class ColorButton : public QToolButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);

    // Adds (or renames) the automatic entry at the top of the menu.
    void SetAutomatic(const QString& text, int32_t colorRef);
    bool HasAutomatic() const { return automatic_ != nullptr; }

    void SetColor(int32_t colorRef);
    int32_t GetColor() const { return color_; }

    // The menu's entries: the automatic one (null when not set) and "其他...".
    QAction* AutomaticAction() const { return automatic_; }
    QAction* OtherAction() const { return other_; }

    // Opens the colour dialog on the current colour; a colour accepted there becomes current.
    void ChooseOther();

signals:
    // After the user picked a different colour (not after SetColor).
    void colorChanged(int32_t colorRef);

private:
    void Pick(int32_t colorRef);
    void UpdateFace();

    QMenu* menu_;
    QAction* automatic_ = nullptr;
    QAction* other_;
    int32_t automaticColor_ = 0;
    int32_t color_ = 0;
};

}  // namespace morvak
