#pragma once
// A toolbar whose buttons draw the program's own two-page pictures: page 1 normally, page 2 when
// the button is disabled, page 1 on a highlight while it is hovered, pressed or checked. A button
// whose command (its action's data()) has no picture is drawn by the style.

#include <QToolBar>
#include <cstdint>
#include <map>
#include <memory>

class QToolButton;

namespace morvak {

class CTIFBitmap;

class CMFCToolBarEx : public QToolBar {
    Q_OBJECT
public:
    explicit CMFCToolBarEx(const QString& title, QWidget* parent = nullptr);
    ~CMFCToolBarEx() override;

    // The command's picture from the TIF resource; a missing resource changes nothing.
    void SetButtonImage(int32_t command, uint32_t resourceId);
    // The same with a picture at hand; null changes nothing.
    void SetButtonImage(int32_t command, std::unique_ptr<CTIFBitmap> image);
    // Null when the command has no picture.
    CTIFBitmap* ButtonImage(int32_t command) const;

    // Draws a button of this size with its picture centred; false when the page is missing.
    static bool DrawButton(QPainter& painter, const QRect& button, CTIFBitmap& image, bool highlighted,
                           bool disabled);

protected:
    void actionEvent(QActionEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<int32_t, std::unique_ptr<CTIFBitmap>> images_;
};

}  // namespace morvak
