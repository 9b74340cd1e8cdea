// The designer view offscreen: painting the document's controls, pictures dropped on the paper,
// the quick-entry command and print data sent by other programs.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/shell/CQDKClientView.h"
#include "app/shell/InstanceChannel.h"
#include "foundation/AppFolders.h"
#include "foundation/AppOptions.h"
#include "model/design/DAction.h"
#include "ui/UIControl.h"
#include "model/design/DImage.h"
#include "model/design/DPath.h"
#include "tests/app/LabelDocumentSupport.h"
#include "tests/support/TestSupport.h"
#include "ui/UIManager.h"

namespace {

using morvak::CQDKClientView;
using qdktest::DocumentFixture;
using qdktest::FixturePath;
using qdktest::ReadAll;
using qdktest::WriteAll;

// The fixture label opened from the library, or a new empty label, shown in a 640 × 480 view.
struct ViewFixture {
    // With the default argument the fixture label is copied into the library and opened; with
    // false a new label is made from the wizard paper below, so the document has no file path yet.
    explicit ViewFixture(bool fixtureLabel = true)
    {
        doc = f.Make();
        if (fixtureLabel) {
            const QString path = f.Library() + "/类别/l.vrl";
            // EXPECT rather than ASSERT keeps the constructor going, so a failed copy or open
            // shows up as a mismatch in the test itself.
            EXPECT_TRUE(WriteAll(path, ReadAll(QString::fromStdString(FixturePath("label-v7.vrl")))));
            EXPECT_TRUE(doc->OnOpenDocument(path));
        } else {
            // The same paper as the command tests: 6000 × 4000 at 300 dpi, handed to the
            // new-document prompt through the fixture.
            morvak::DPaper paper;
            paper.width = 6000;
            paper.height = 4000;
            paper.dpi = 300;
            f.prompts.wizardPaper = paper;
            EXPECT_TRUE(doc->OnNewDocument());
        }
        // The view is built only after the document is loaded, and sized before OnInitialUpdate,
        // so the initial update sees the 640 × 480 client area the paint test compares against.
        view = std::make_unique<CQDKClientView>(doc.get());
        view->resize(640, 480);
        view->OnInitialUpdate();
    }

    // Members are destroyed in reverse order: the view, which holds the raw doc.get() pointer,
    // goes before the document, and the document before the fixture it was made from.
    DocumentFixture f;
    std::unique_ptr<morvak::CQDKProDoc> doc;
    std::unique_ptr<CQDKClientView> view;
};

TEST(DesignerView, PaintsTheDocumentsControlsInOneBlit)
{
    ViewFixture v;
    // Building the view registers it as the manager's host; the end of this test checks that
    // destroying it clears that link.
    EXPECT_EQ(v.doc->Manager().Host(), v.view.get());
    // Converted to RGB32 so the grab compares pixel for pixel with the reference image built below
    // in the same format.
    const QImage shown = v.view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(640, 480));

    // The reference is the manager painting the whole client rect once onto white; equality means
    // the view's paint is that single blit and nothing more.
    QImage expected(640, 480, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        const Rect client{0, 0, 640, 480};
        v.doc->Manager().Paint(painter, client, client);
    }
    EXPECT_EQ(shown, expected);

    // The label's objects are drawn: dark pixels on the paper.
    const morvak::UIBaseCanvas& canvas = v.doc->Canvas();
    // Paper coordinates become view pixels by adding the canvas origin and the work rect's offset;
    // the contains check skips paper pixels that lie beyond the 640 × 480 grab.
    const Point origin = canvas.LocalToWindow(0, 0);
    const Rect& paper = canvas.paperRect;
    int dark = 0;
    for (int y = paper.top; y < paper.bottom; ++y)
        for (int x = paper.left; x < paper.right; ++x) {
            const QPoint p(origin.x + canvas.workRect.left + x, origin.y + canvas.workRect.top + y);
            // Gray below 64 counts as dark, so the white paper and light guides are not counted.
            if (shown.rect().contains(p) && qGray(shown.pixel(p)) < 64) ++dark;
        }
    EXPECT_GT(dark, 50);

    // Without a view the manager draws nowhere.
    v.view.reset();
    EXPECT_EQ(v.doc->Manager().Host(), nullptr);
}

TEST(DesignerView, ADroppedPictureIsCentredSelectedAloneAndUndoneInOneStep)
{
    ViewFixture v;
    morvak::UIBaseCanvas& canvas = v.doc->Canvas();
    const size_t before = canvas.elements.size();
    // The paper's top-left corner in view pixels, built the same way as in the paint test.
    const Point origin = canvas.LocalToWindow(0, 0);
    const QPoint paperTopLeft(origin.x + canvas.workRect.left + canvas.paperRect.left,
                              origin.y + canvas.workRect.top + canvas.paperRect.top);

    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Outside the paper nothing is inserted.
    EXPECT_FALSE(v.view->DropImage(picture, v.view->mapToGlobal(paperTopLeft - QPoint(5, 5))));
    EXPECT_EQ(canvas.elements.size(), before);

    const QPoint release = paperTopLeft + QPoint(60, 40);
    ASSERT_TRUE(v.view->DropImage(picture, v.view->mapToGlobal(release)));
    ASSERT_EQ(canvas.elements.size(), before + 1);
    ASSERT_EQ(canvas.selection.size(), 1u);
    // The dropped picture is the only selected element.
    const auto* image = dynamic_cast<const morvak::DImage*>(canvas.selection.begin()->second);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->picture, nullptr);

    // Worked example: releasing at paper offset (60, 40) with a 40 × 20 picture puts the top-left
    // at (60 − 20, 40 − 10) = (40, 30) past the paper's corner, in window pixels, before
    // WindowToDesign converts it in place.
    int32_t x = canvas.paperRect.left + 60 - 20, y = canvas.paperRect.top + 40 - 10;
    canvas.WindowToDesign(x, y);  // the top-left corner: the release point less half the size
    // The picture's pixel size is converted the same way, so width and height match exactly at the
    // current zoom.
    int32_t cx = 40, cy = 20;
    canvas.PixelsToDesign(cx, cy);
    const Rect bounds = image->GetBounds();
    EXPECT_EQ(bounds.left, x);
    EXPECT_EQ(bounds.top, y);
    EXPECT_EQ(bounds.Width(), cx);
    EXPECT_EQ(bounds.Height(), cy);
    EXPECT_TRUE(v.doc->IsModified());
    // Take with the "element:" prefix returns the host notices about elements; exactly one is
    // expected for the drop.
    EXPECT_EQ(v.f.host.Take("element:").size(), 1);

    // One Undo removes the picture and also clears the modified flag, so the drop is a single undo
    // step.
    canvas.Undo();
    EXPECT_EQ(canvas.elements.size(), before);
    EXPECT_FALSE(v.doc->IsModified());

    // A symbol: a path element of the path's size with colours 0 and -1.
    QPainterPath symbol;
    symbol.addRect(0, 0, 30, 10);
    ASSERT_TRUE(v.view->DropSymbol(symbol, v.view->mapToGlobal(release)));
    ASSERT_EQ(canvas.selection.size(), 1u);
    const auto* path = dynamic_cast<const morvak::DPath*>(canvas.selection.begin()->second);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(static_cast<int>(path->type), 11);
    EXPECT_EQ(path->fillColor, 0);
    EXPECT_EQ(path->backColor, -1);
    // Centred the same way as the picture: (60 − 15, 40 − 5) for a 30 × 10 path.
    int32_t px = canvas.paperRect.left + 60 - 15, py = canvas.paperRect.top + 40 - 5;
    canvas.WindowToDesign(px, py);
    int32_t pcx = 30, pcy = 10;
    canvas.PixelsToDesign(pcx, pcy);
    EXPECT_EQ(path->GetBounds(), Rect({px, py, px + pcx, py + pcy}));
    canvas.Undo();
    EXPECT_EQ(canvas.elements.size(), before);

    // Without a document the picture stays with the caller.
    CQDKClientView empty(nullptr);
    EXPECT_FALSE(empty.DropImage(picture, QPoint(10, 10)));
    EXPECT_FALSE(empty.DropSymbol(symbol, QPoint(10, 10)));
}

TEST(DesignerView, QuickEntryAndSentDataCarryTheViewsToken)
{
    // A fresh label has no data source, so the quick-entry command only shows the message.
    ViewFixture v(false);
    v.view->OnCommand(CQDKClientView::kQuickEntry);
    EXPECT_EQ(v.f.prompts.messages, QStringList{"当前标签没有数据源，无法执行快速录入！"});

    // Setting rfidText with a dataSource gives the label a data source, and the toolbar command
    // then opens a quick-entry window tagged with the view's token.
    v.doc->Canvas().paper.rfidText = R"({"mimeType":1,"text":"E200","dataSource":"芯片"})";
    v.view->OnCommand(CQDKClientView::kQuickEntryToolbar);
    ASSERT_EQ(v.f.printWindows.quickEntries.size(), 1u);
    EXPECT_EQ(v.f.printWindows.quickEntries[0].window, v.view->WindowToken());

    // A JSON array of records opens one preview in mode 0.
    EXPECT_TRUE(v.view->OnCopyData("[{\"a\":\"1\"}]"));
    ASSERT_EQ(v.f.printWindows.previews.size(), 1u);
    EXPECT_EQ(v.f.printWindows.previews[0].mode, 0);
    // A view without a document still returns true but opens nothing: the result means the data
    // was taken, not that a preview was shown.
    CQDKClientView empty(nullptr);
    EXPECT_TRUE(empty.OnCopyData("[]"));
    EXPECT_EQ(v.f.printWindows.previews.size(), 1u);

    int32_t routed = 0;
    // With commandHandler set, kToFront is passed on to it with its own id.
    v.view->commandHandler = [&routed](int32_t command) { routed = command; };
    v.view->OnCommand(CQDKClientView::kToFront);
    EXPECT_EQ(routed, CQDKClientView::kToFront);
}

TEST(DesignerView, AClickOutsideAnOpenPopupOnlyClosesIt)
{
    ViewFixture v;
    morvak::UIManager& manager = v.doc->Manager();
    // The popup is handed to the manager with AddOwnedControl and is never deleted here.
    auto* popup = new morvak::UIControl(&manager);
    manager.AddOwnedControl(popup);
    // Placed at (500, 400) with size 40, so (200, 200) lies outside it.
    popup->x = 500;
    popup->y = 400;
    popup->width = popup->height = 40;
    manager.popupControl = popup;

    const QPoint onSurface(200, 200);
    // The first press outside the open popup closes it and is swallowed: pressedControl stays
    // null.
    QTest::mousePress(v.view.get(), Qt::LeftButton, {}, onSurface);
    EXPECT_EQ(manager.popupControl, nullptr);
    EXPECT_EQ(manager.pressedControl, nullptr);  // the surface never saw the press
    QTest::mouseRelease(v.view.get(), Qt::LeftButton, {}, onSurface);

    // With no popup left, the next press reaches the surface, which records the press in view
    // coordinates.
    QTest::mousePress(v.view.get(), Qt::LeftButton, {}, onSurface);
    EXPECT_NE(manager.pressedControl, nullptr);
    EXPECT_EQ(manager.pressPoint, Point({200, 200}));
    QTest::mouseRelease(v.view.get(), Qt::LeftButton, {}, onSurface);
}

// A control that counts the timer steps it gets.
class TimerCounter : public morvak::UIControl {
public:
    using UIControl::UIControl;
    // Records each timer id in arrival order, so the test can check which steps reach the
    // controls.
    void OnTimer(uint32_t timerId, uint32_t) override { ids.push_back(timerId); }
    std::vector<uint32_t> ids;
};

TEST(DesignerView, TheTimerAutoSavesOnlyWhenOnAndAlwaysRunsControlTimers)
{
    ViewFixture v;
    const QString path = v.doc->PathText();
    // The file's bytes at open; comparing against them later shows whether anything was written.
    const QByteArray original = ReadAll(path);
    auto* counter = new TimerCounter(&v.doc->Manager());
    // Added as a child of the canvas so it receives the view's timer steps.
    ASSERT_TRUE(v.doc->Canvas().AddChild(counter));
    // The fixture clock at open, which is where the document's last-save tick starts.
    const auto opened = v.f.now;

    // Auto-save on, interval passed, label unchanged: nothing written, the tick moves.
    ASSERT_TRUE(WriteAll(morvak::GetAppIniPath(), "[DEFAULT]\nAutoSave=1\nAutoSaveTime=1\n"));
    ASSERT_TRUE(morvak::LoadAppOptions(morvak::GetAppIniPath()));
    v.f.now = opened + std::chrono::seconds(61);
    // An id other than ViewTimerId still reaches the controls but skips the auto-save check, so
    // the tick stays put.
    v.view->OnTimerStep(42);  // another timer: no auto-save check
    EXPECT_EQ(v.doc->LastSaveTick(), opened);
    // With nothing changed there is nothing to save, yet the tick moves to now, which restarts the
    // interval.
    v.view->OnTimerStep(CQDKClientView::ViewTimerId);
    EXPECT_EQ(v.doc->LastSaveTick(), v.f.now);
    EXPECT_EQ(ReadAll(path), original);

    // Auto-save off: a changed label stays unwritten, the controls still get every step.
    morvak::TheAppOptions().autoSave = 0;
    // The change plus PushUndo marks the document modified, which would be saved if auto-save were
    // on.
    v.doc->Canvas().paper.width += 100;
    v.doc->Canvas().PushUndo(morvak::DAction::kMoved);
    v.f.now += std::chrono::minutes(10);
    v.view->OnTimerStep(CQDKClientView::ViewTimerId);
    EXPECT_EQ(ReadAll(path), original);
    EXPECT_TRUE(v.doc->IsModified());
    // The counter got all three steps in order, the unrelated id 42 included, whatever the
    // auto-save setting.
    EXPECT_EQ(counter->ids, std::vector<uint32_t>({42u, uint32_t(CQDKClientView::ViewTimerId),
                                                   uint32_t(CQDKClientView::ViewTimerId)}));
    // The options are global; resetting them keeps later tests on the defaults.
    morvak::TheAppOptions() = morvak::AppOptions();
}

// A Python client on the instance socket: sends "print <token>" with the payload, prints every
// answer line it gets until the socket closes or "ok" came.
const char* kPrintClient = R"(
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.connect(sys.argv[1])
s.settimeout(10)
payload = sys.argv[3].encode('utf-8')
got = b''
try:
    s.sendall(('print ' + sys.argv[2] + '\n' + str(len(payload)) + '\n').encode() + payload)
    while not got.endswith(b'ok\n'):
        part = s.recv(100)
        if not part:
            break
        got += part
except OSError:
    pass
sys.stdout.write(got.decode().replace('\n', '|'))
)";

// Runs the client while the event loop turns; its output.
QString SendFromPython(const QString& socketPath, int32_t token, const QString& payload)
{
    QProcess client;
    // The arguments are the script, the socket path, the view token and the payload, matching
    // sys.argv[1..3] in the script.
    client.start("/usr/bin/python3", {"-c", kPrintClient, socketPath, QString::number(token), payload});
    QElapsedTimer clock;
    clock.start();
    // The events must keep turning while the client runs, since the channel answering it lives in
    // this process; the 10 s limit matches the client's socket timeout.
    while (client.state() != QProcess::NotRunning && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        client.waitForFinished(10);
    }
    // Stderr is appended so a Python error shows in the failed comparison; the script joins answer
    // lines with '|', so "taken\nok\n" reads "taken|ok|".
    return QString::fromUtf8(client.readAllStandardOutput()) + QString::fromUtf8(client.readAllStandardError());
}

TEST(DesignerView, PrintDataFromAnotherProgramOverTheSocket)
{
    // A label that was never saved, so the forwarded request carries an empty label reference.
    ViewFixture v(false);  // never saved: the request has no path
    morvak::InstanceChannel channel;
    ASSERT_TRUE(channel.Listen());
    // Requests on the socket go to RoutePrintData, which finds the view by the token in the
    // request.
    channel.SetPrintHandler(&CQDKClientView::RoutePrintData);
    const QString path = morvak::InstanceChannel::SocketPath();

    const QString records = R"([{"$打印份数$":"1","名称":"甲"},{"$打印份数$":"2","名称":"乙"}])";
    EXPECT_EQ(SendFromPython(path, v.view->WindowToken(), records), "taken|ok|");
    ASSERT_EQ(v.f.printWindows.previews.size(), 1u);
    const auto& [mode, request] = v.f.printWindows.previews[0];
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(request.source, 1);
    EXPECT_TRUE(request.labelRef.isEmpty());
    // The records reach the preview unchanged, with source 1.
    EXPECT_EQ(QString::fromStdString(request.printData), records);

    // An empty payload is still answered in full; its only effect is the single "OnCopyData"
    // message.
    EXPECT_EQ(SendFromPython(path, v.view->WindowToken(), ""), "taken|ok|");
    EXPECT_EQ(v.f.prompts.messages, QStringList{"OnCopyData"});
    // An unknown view is answered too, and nothing opens.
    EXPECT_EQ(SendFromPython(path, v.view->WindowToken() + 1000, "[]"), "taken|ok|");
    EXPECT_EQ(v.f.printWindows.previews.size(), 1u);

    // A client of another user is refused unread.
    channel.SetPeerUidReader([](qintptr, uid_t& uid) {
        uid = geteuid() + 1;
        return true;
    });
    EXPECT_EQ(SendFromPython(path, v.view->WindowToken(), records), "");
    EXPECT_EQ(v.f.printWindows.previews.size(), 1u);
}

TEST(DesignerView, SentDataWaitsWhileThePrintWindowIsOpen)
{
    ViewFixture v(false);
    QStringList answers;
    // While the first window is open a second piece arrives: it waits for the window to close.
    v.f.printWindows.whileOpen = [&] {
        CQDKClientView::RoutePrintData(v.view->WindowToken(), "[2]", [&] { answers << "2"; });
        EXPECT_EQ(v.f.printWindows.previews.size(), 1u);
        EXPECT_TRUE(answers.isEmpty());
    };
    CQDKClientView::RoutePrintData(v.view->WindowToken(), "[1]", [&] { answers << "1"; });
    // Once the first window closes the queued piece opens its own, and the answers come in arrival
    // order.
    ASSERT_EQ(v.f.printWindows.previews.size(), 2u);
    EXPECT_EQ(v.f.printWindows.previews[0].request.printData, "[1]");
    EXPECT_EQ(v.f.printWindows.previews[1].request.printData, "[2]");
    EXPECT_EQ(answers, QStringList({"1", "2"}));
}

}  // namespace
