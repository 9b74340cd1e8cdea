#pragma once
// The white band across the top of wizards and editors: 59 px high, a bold title at (20, 10) and a
// one-line description at (40, 30), both in Arial of height 14 (cell height in pixels).
//
//   QVBoxLayout* body = HeaderBand::AddTo(this, "直线对象", "定义直线对象的内容和样式。");
//   body->addWidget(...);   // the dialog's controls, below the band with normal margins

#include <QString>
#include <QWidget>

class QPainter;
class QVBoxLayout;

namespace morvak {

class HeaderBand : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 59;

    HeaderBand(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    // Puts a band at the top of dialog, which must have no layout yet, and returns the layout for
    // the controls below it.
    static QVBoxLayout* AddTo(QWidget* dialog, const QString& title, const QString& subtitle);

    const QString& Title() const { return title_; }
    const QString& Subtitle() const { return subtitle_; }

    // The band at width: the white rectangle and both texts.
    static void Paint(QPainter& painter, int width, const QString& title, const QString& subtitle);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString subtitle_;
};

}  // namespace morvak
