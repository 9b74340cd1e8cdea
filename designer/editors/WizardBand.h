#pragma once
// The text wizards' header: the band picture (resource 13251, 495 × 60) drawn unscaled at the
// top-left corner, its last column repeated to the right edge of a wider dialog.

#include <QWidget>

namespace morvak {

class WizardBand : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBitmapId = 13251;
    static constexpr int kHeight = 60;

    explicit WizardBand(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace morvak
