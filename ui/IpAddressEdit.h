#pragma once
// An IPv4 address control: four number fields (0 to 255) separated by dots. A third digit moves on
// to the next field by itself, and a "." typed right after that does nothing, so that typing a whole
// address gives that address; any other "." moves on to the next field. Pasting a text with dots
// fills the fields: all four from an address, else from the field pasted into on. Blank while
// every field is empty.

#include <QString>
#include <QWidget>
#include <array>

class QLineEdit;

namespace morvak {

class IpAddressEdit : public QWidget {
    Q_OBJECT
public:
    explicit IpAddressEdit(QWidget* parent = nullptr);

    bool IsBlank() const;
    // "%d.%d.%d.%d" of the fields, an empty field counting as 0.
    QString Address() const;
    // The fields from a dotted text; parts that are no number from 0 to 255 leave their field empty.
    void SetAddress(const QString& address);
    QLineEdit* Field(int index) const { return fields_[static_cast<size_t>(index)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusField(int index);
    int IndexOf(const QObject* field) const;
    // A "." typed into field index: on to the next field, unless the field was just reached by itself.
    void TypeDot(int index);
    void PasteText(int index, const QString& text);
    bool ShowContextMenu(int index, const QPoint& globalPos);

    std::array<QLineEdit*, 4> fields_{};
    int advancedTo_ = -1;  // the field a third digit moved on to, until the next key
};

}  // namespace morvak
