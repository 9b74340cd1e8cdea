// A wizard opened by a click on the paper takes the mouse: the frame's real view, canvas and
// wizards, driven with mouse events offscreen.
#include "FrameTestSupport.h"

#include "model/file/RecordTypes.h"
#include "ui/UIBaseCanvas.h"
#include "ui/UIManager.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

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

    // Mouse input goes through the windows, as the system delivers it, so that a widget holding
    // the mouse gets what is aimed at others. In the wizard: the button comes up over the frame
    // (blocked by the wizard), then a click on 取消. A wizard that ignores the click is closed here
    // so the test ends.
    QWindow* frameWindow = view->window()->windowHandle();
    ASSERT_NE(frameWindow, nullptr);
    const QPoint pressAt = view->mapTo(view->window(), onPaper);
    bool opened = false;
    bool closedByClick = false;
    QTimer::singleShot(0, [&] {
        auto* wizard = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!wizard || !wizard->windowHandle()) return;
        opened = true;
        QTest::mouseRelease(frameWindow, Qt::LeftButton, {}, pressAt);
        QPushButton* cancel = nullptr;
        for (QPushButton* button : wizard->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("取消") && button->isVisible()) cancel = button;
        if (cancel)
            QTest::mouseClick(wizard->windowHandle(), Qt::LeftButton, {},
                              cancel->mapTo(wizard, cancel->rect().center()));
        closedByClick = !wizard->isVisible();
        if (!closedByClick) wizard->reject();
    });
    QTest::mousePress(frameWindow, Qt::LeftButton, {}, pressAt);

    ASSERT_TRUE(opened) << "no wizard opened";
    EXPECT_TRUE(closedByClick);
    EXPECT_EQ(canvas.elements.size(), before);
    // Nothing holds the mouse afterwards: the next click goes where it is aimed.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}
