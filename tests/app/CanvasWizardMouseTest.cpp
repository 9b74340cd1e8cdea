// Wizards opened from the paper take the mouse: the frame's real view, canvas and wizards, driven
// with mouse events offscreen.
#include "DoubleClick.h"
#include "FrameTestSupport.h"
#include "tests/support/ReopenedLabel.h"

#include "designer/editors/CPaperWizard.h"
#include "model/design/DBarcode2D.h"
#include "model/file/RecordTypes.h"
#include "ui/ControlId.h"
#include "ui/UIBaseCanvas.h"
#include "ui/UIManager.h"

#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <string>
#include <vector>

namespace canvas_wizard_mouse_test {

using namespace morvak;

TEST(CanvasWizardMouse, TheBarcodeWizardOpenedByAPressClosesWithAClickOnCancel)
{
    qdktest::FrameFixture f;
    CMainFramePro* frame = f.Make();
    ASSERT_NE(frame, nullptr);
    CQDKProDoc* doc = f.NewLabel();
    ASSERT_NE(doc, nullptr);
    QWidget* view = doc->Manager().Host();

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

namespace {

// Where a design point of the canvas lies in its view.
QPoint ViewPoint(UIBaseCanvas& canvas, Point design)
{
    const Point origin = canvas.LocalToWindow(0, 0);
    const float scale = canvas.DesignScale();
    return QPoint(origin.x + canvas.workRect.left + canvas.paperRect.left + static_cast<int>(design.x * scale),
                  origin.y + canvas.workRect.top + canvas.paperRect.top + static_cast<int>(design.y * scale));
}

QPushButton* VisibleButton(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text && button->isVisible()) return button;
    return nullptr;
}

}  // namespace

// A double click opens the object's wizard, which takes the second release. However the wizard
// closes, the object is not dragged by the pointer afterwards.
TEST(CanvasWizardMouse, AnObjectEditedByADoubleClickStaysWhereItWasWhenThePointerMovesOn)
{
    enum class Close { Cancel, Escape, Ok };
    const struct {
        bool text;  // the label's text, else its barcode
        Close close;
    } cases[] = {{false, Close::Cancel}, {false, Close::Escape}, {false, Close::Ok},
                 {true, Close::Cancel},  {true, Close::Escape},  {true, Close::Ok}};
    for (const auto& c : cases) {
        SCOPED_TRACE((c.text ? "text, close " : "barcode, close ") + std::to_string(static_cast<int>(c.close)));
        qdktest::FrameFixture f;
        CMainFramePro* frame = f.Make();
        ASSERT_NE(frame, nullptr);
        const QString path = f.Library() + "/甲.vrl";
        ASSERT_TRUE(qdktest::WriteLabelFile(path, "ID-1"));
        CQDKProDoc* doc = frame->OpenDocumentFile(path);
        ASSERT_NE(doc, nullptr);
        QWidget* view = doc->Manager().Host();
        ASSERT_NE(view, nullptr);
        QApplication::processEvents();

        UIBaseCanvas& canvas = doc->Canvas();
        DElement* element = nullptr;
        for (auto& [id, object] : canvas.elements) {
            const bool text = object->type == ElementType::SingleLineText || object->type == ElementType::MultiLineText;
            if (text == c.text) element = object.get();
        }
        ASSERT_NE(element, nullptr);
        const Rect before = element->GetRotatedBounds();
        const QPoint centre =
            ViewPoint(canvas, Point{(before.left + before.right) / 2, (before.top + before.bottom) / 2});
        QWindow* frameWindow = view->window()->windowHandle();
        ASSERT_NE(frameWindow, nullptr);
        const QPoint at = view->mapTo(view->window(), centre);

        QTest::mouseMove(frameWindow, at);
        qdktest::FirstClickOfDouble(frameWindow, at);
        // The wizard's own event loop runs the timer (it dies with this scope if none opens).
        bool opened = false;
        QTimer inWizard;
        inWizard.setSingleShot(true);
        QObject::connect(&inWizard, &QTimer::timeout, [&] {
            auto* wizard = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!wizard || !wizard->windowHandle()) return;
            opened = true;
            // The second release comes while the wizard is open.
            QTest::mouseRelease(frameWindow, Qt::LeftButton, {}, at);
            if (c.close == Close::Escape) {
                QTest::keyClick(wizard->windowHandle(), Qt::Key_Escape);
            } else if (QPushButton* button = VisibleButton(*wizard, c.close == Close::Ok ? "确定" : "取消")) {
                QTest::mouseClick(wizard->windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(wizard, button->rect().center()));
            }
            if (wizard->isVisible()) wizard->reject();
        });
        inWizard.start(0);
        QTest::mousePress(frameWindow, Qt::LeftButton, {}, at);
        ASSERT_TRUE(opened) << "no wizard opened";

        element = canvas.selection.empty() ? nullptr : canvas.selection.begin()->second;
        ASSERT_NE(element, nullptr);
        const Rect afterWizard = element->GetRotatedBounds();
        const int32_t cursor = canvas.UndoCursor();
        const bool modified = doc->IsModified();
        // No button held: the pointer only passes over the paper, then a click elsewhere.
        for (int step = 1; step <= 3; ++step) QTest::mouseMove(frameWindow, at + QPoint(20 * step, 15 * step));
        EXPECT_EQ(element->GetRotatedBounds(), afterWizard);
        QTest::mouseClick(frameWindow, Qt::LeftButton, {}, at + QPoint(60, 45));
        EXPECT_EQ(element->GetRotatedBounds(), afterWizard);
        EXPECT_EQ(canvas.UndoCursor(), cursor);
        EXPECT_EQ(doc->IsModified(), modified);
        if (c.close != Close::Ok) {
            EXPECT_EQ(afterWizard, before);
            EXPECT_FALSE(modified);
        }
    }
}

namespace {

// The elements' bounds, in id order.
std::vector<Rect> Bounds(const ElementMap& elements)
{
    std::vector<Rect> bounds;
    for (const auto& [id, element] : elements) bounds.push_back(element->GetBounds());
    return bounds;
}

// The bounds the elements have when the label is saved and opened again.
std::vector<Rect> BoundsReopened(const UIBaseCanvas& canvas)
{
    qdktest::ReopenedLabel label;
    qdktest::Reopen(canvas.paper, canvas.elements, label);
    return Bounds(label.elements);
}

}  // namespace

// The paper wizard opened by a double click on empty paper changes 203 dpi to 300 (answered 是):
// a Code 128 and a QR Code show at once the size that undo and redo, saving and printing give them.
TEST(CanvasWizardMouse, ANewDpiShowsTheCodesAtTheSizeTheyAreSavedAt)
{
    qdktest::FrameFixture f;
    CMainFramePro* frame = f.Make();
    ASSERT_NE(frame, nullptr);
    CQDKProDoc* doc = f.NewLabel();
    ASSERT_NE(doc, nullptr);
    QWidget* view = doc->Manager().Host();
    UIBaseCanvas& canvas = doc->Canvas();
    ASSERT_EQ(canvas.paper.dpi, 203);
    auto linear = std::make_unique<DBarcode>(canvas.paper);
    linear->typeName = QStringLiteral("Code 128");
    linear->moduleWidth = 3;
    linear->barHeight = 1000;
    linear->rawContent = linear->content = QStringLiteral("QDK-2026-0001");
    linear->Regenerate();
    canvas.AddElement(std::move(linear));
    auto square = std::make_unique<DBarcode2D>(canvas.paper);
    square->typeName = QStringLiteral("QR Code");
    square->moduleWidth = square->moduleHeight = 4;
    square->x = 3500;
    square->rawContent = square->content = QStringLiteral("https://example.com/QDK");
    square->Regenerate(true);
    canvas.AddElement(std::move(square));
    canvas.SelectElement(nullptr);
    const std::vector<Rect> at203 = Bounds(canvas.elements);
    QApplication::processEvents();

    QWindow* frameWindow = view->window()->windowHandle();
    ASSERT_NE(frameWindow, nullptr);
    const QPoint at = view->mapTo(view->window(), ViewPoint(canvas, Point{5500, 3700}));
    f.feedback.answers = {true};
    bool opened = false;
    QTimer inWizard;
    inWizard.setSingleShot(true);
    QObject::connect(&inWizard, &QTimer::timeout, [&] {
        auto* wizard = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!wizard || !wizard->windowHandle()) return;
        opened = true;
        QTest::mouseRelease(frameWindow, Qt::LeftButton, {}, at);
        auto* dpi = wizard->findChild<QSpinBox*>(ControlName(CPaperWizard::kDpiId));
        if (dpi) {
            dpi->setFocus();
            dpi->selectAll();
            QTest::keyClicks(dpi, QStringLiteral("300"));
        }
        if (QPushButton* ok = VisibleButton(*wizard, QStringLiteral("确定")))
            QTest::mouseClick(wizard->windowHandle(), Qt::LeftButton, {}, ok->mapTo(wizard, ok->rect().center()));
        if (wizard->isVisible()) wizard->reject();
    });
    QTest::mouseMove(frameWindow, at);
    qdktest::FirstClickOfDouble(frameWindow, at);
    inWizard.start(0);
    QTest::mousePress(frameWindow, Qt::LeftButton, {}, at);
    ASSERT_TRUE(opened) << "no wizard opened";
    ASSERT_EQ(canvas.paper.dpi, 300);

    const std::vector<Rect> shown = Bounds(canvas.elements);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_LT(shown[0].Width(), at203[0].Width());
    EXPECT_LT(shown[1].Width(), at203[1].Width());
    EXPECT_EQ(shown, BoundsReopened(canvas));
    canvas.Undo();
    EXPECT_EQ(Bounds(canvas.elements), at203);
    canvas.Redo();
    EXPECT_EQ(Bounds(canvas.elements), shown);
}

}  // namespace canvas_wizard_mouse_test
