#pragma once
// The font toolbar's font name box: every font, editable. Choosing a font sends command 32850; so
// does leaving the box after its text was changed (once per change).

#include <QFontComboBox>
#include <cstdint>

namespace morvak {

class ComboEditCommit;

class CMFCToolBarFontComboBoxEx : public QFontComboBox {
    Q_OBJECT
public:
    static constexpr int32_t kCommand = 32850;

    explicit CMFCToolBarFontComboBoxEx(QWidget* parent = nullptr);

    // The text last applied or shown.
    const QString& EditText() const;

signals:
    void commandSent(int32_t command);

private:
    ComboEditCommit* commit_;
};

}  // namespace morvak
