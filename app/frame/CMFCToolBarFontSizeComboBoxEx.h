#pragma once
// The font toolbar's font size box: editable, 60 pixels wide, only digits can be typed. Choosing a
// size sends command 32851; so does leaving the box after its text was changed (once per change).

#include <QComboBox>
#include <cstdint>

namespace morvak {

class ComboEditCommit;

class CMFCToolBarFontSizeComboBoxEx : public QComboBox {
    Q_OBJECT
public:
    static constexpr int32_t kCommand = 32851;
    static constexpr int kWidth = 60;

    explicit CMFCToolBarFontSizeComboBoxEx(QWidget* parent = nullptr);

    const QString& EditText() const;

signals:
    void commandSent(int32_t command);

private:
    ComboEditCommit* commit_;
};

}  // namespace morvak
