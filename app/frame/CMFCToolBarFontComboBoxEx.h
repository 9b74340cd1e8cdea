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
    // Shows a face chosen by the program, not as an edit. The face last shown or applied stays in
    // the box when added fonts rebuild its list.
    void ShowFace(const QString& face);

signals:
    void commandSent(int32_t command);

private:
    ComboEditCommit* commit_;
    QString face_;
};

}  // namespace morvak
