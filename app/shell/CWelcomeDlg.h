#pragma once
// The welcome window shown while the designer starts: the welcome picture with the version,
// the slogan, the notice and the web address drawn onto it once. It closes itself (accepted)
// after the given time.

#include <QDialog>
#include <QPixmap>
#include <QStringList>

namespace morvak {

class CWelcomeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 500;
    static constexpr uint32_t kBitmapId = 427;
    static constexpr int kDefaultDurationMs = 3000;

    explicit CWelcomeDlg(QWidget* parent = nullptr, int durationMs = kDefaultDurationMs);

    // The texts drawn onto the picture, top to bottom.
    const QStringList& Lines() const { return lines_; }
    const QPixmap& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawTexts();

    QPixmap picture_;
    QStringList lines_;
};

}  // namespace morvak
