#pragma once
// Reports the text of an editable combo box when the box loses the focus, once per change: the
// text is compared with the one last reported (or shown by the program while the box had no
// focus), and only a different text is reported. Text the user types is not reported until then.

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;

namespace morvak {

class ComboEditCommit : public QObject {
    Q_OBJECT
public:
    // Watches box (and its line edit); `commit` gets each new text. Owned by the box.
    ComboEditCommit(QComboBox* box, std::function<void(const QString&)> commit);

    // The text last reported or shown.
    const QString& EditText() const { return editText_; }
    // Checks the box's text now, as on a focus loss.
    void Check();
    // Takes the box's text as applied without reporting it (a choice from the list applies itself).
    void Take();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* box_;
    std::function<void(const QString&)> commit_;
    QString editText_;
};

}  // namespace morvak
