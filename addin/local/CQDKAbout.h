#pragma once
// The add-in's about box "关于 QDK": picture 13376 at the top, the product version of the add-in
// ("QDK设计器 3.8.<build>.0 版") and a notice line with the current year, and "确定".

#include <QDialog>

class QLabel;

namespace morvak {

class CQDKAbout : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13200;
    static constexpr int kVersionId = 14037;
    static constexpr int kNoticeId = 15324;
    static constexpr uint32_t kPictureId = 13376;

    explicit CQDKAbout(QWidget* parent = nullptr);

    QLabel* VersionLabel() const { return version_; }
    QLabel* NoticeLabel() const { return notice_; }

protected:
    // The picture at its own size, centred at the top, its background colour left out.
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* version_;
    QLabel* notice_;
};

}  // namespace morvak
