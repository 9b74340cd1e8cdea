#pragma once
// An IPv4 address control: four number fields (0 to 255) separated by dots. A "." or a full field
// moves on to the next field. Blank while every field is empty.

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

    std::array<QLineEdit*, 4> fields_{};
};

}  // namespace morvak
