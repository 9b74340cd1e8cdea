// A wizard opened by a click on the paper takes the mouse: the frame's real view, canvas and
// wizards, driven with mouse events offscreen.
#include "FrameTestSupport.h"

#include "model/file/RecordTypes.h"
#include "ui/UIBaseCanvas.h"
#include "ui/UIManager.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace morvak;

TEST(CanvasWizardMouse, TheBarcodeWizardOpenedByAPressClosesWithAClickOnCancel)
{
    qdktest::FrameFixture f;
    CMainFramePro* frame = f.Make();
    ASSERT_NE(frame, nullptr);
    DPaper paper;
    paper.width = 6000;
    paper.height = 4000;
    f.prompts.wizardPaper = paper;
    CQDKProDoc* doc = frame->NewDocument();
    ASSERT_NE(doc, nullptr);
    QWidget* view = doc->Manager().Host();
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();

    UIBaseCanvas& canvas = doc->Canvas();
    const size_t before = canvas.elements.size();
    canvas.SetTool(static_cast<int32_t>(ElementType::Barcode));
    const Point origin = canvas.LocalToWindow(0, 0);
    const QPoint onPaper(origin.x + canvas.workRect.left + canvas.paperRect.left + 40,
                         origin.y + canvas.workRect.top + canvas.paperRect.top + 30);

    // In the wizard: the button comes up over the frame (where the system sends the release),
    // then a click on 取消. A wizard that ignores the click is closed here so the test ends.
    bool opened = false;
    bool closedByClick = false;
    QTimer::singleShot(0, [&] {
        auto* wizard = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!wizard) return;
        opened = true;
        QTest::mouseRelease(view, Qt::LeftButton, {}, onPaper);
        QPushButton* cancel = nullptr;
        for (QPushButton* button : wizard->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("取消") && button->isVisible()) cancel = button;
        if (cancel) QTest::mouseClick(cancel, Qt::LeftButton);
        closedByClick = !wizard->isVisible();
        if (!closedByClick) wizard->reject();
    });
    QTest::mousePress(view, Qt::LeftButton, {}, onPaper);

    ASSERT_TRUE(opened) << "no wizard opened";
    EXPECT_TRUE(closedByClick);
    EXPECT_EQ(canvas.elements.size(), before);
    // Nothing holds the mouse afterwards: the next click goes where it is aimed.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}
