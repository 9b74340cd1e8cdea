#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "ui/CLoadingDlg.h"
#include "ui/FeedbackRecorder.h"
#include "ui/bridge/UiBridge.h"

namespace c_loading_dlg_test {

namespace {

using namespace morvak;

const QRgb kBackground = qRgb(204, 206, 219);

// A task's end, whatever it returns or throws, closes the dialog at the first tick.
TEST(CLoadingDlg, ATaskThatEndsAtOnceClosesTheDialogAtTheFirstTick)
{
    const struct {
        const char* name;
        CLoadingDlg::Task task;
    } cases[] = {
        {"returns 0", [](void*) { return 0; }},
        {"returns 259", [](void*) { return 259; }},  // the Windows "still active" code
        {"throws", [](void*) -> int { throw std::runtime_error("escaped"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLoadingDlg dlg(c.task, nullptr, "正在加载流水因子列表...");
        bool shown = false;
        QTimer::singleShot(0, &dlg, [&] { shown = dlg.isVisible(); });
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(dlg.exec(), QDialog::Accepted);
        EXPECT_TRUE(shown);
        EXPECT_EQ(dlg.FrameIndex(), 1);  // exactly one tick
        EXPECT_GE(clock.elapsed(), 90);
        EXPECT_FALSE(dlg.isVisible());
    }
}

struct Request {
    UiBridge owner;
    CLoadingDlg* dialog = nullptr;
    QThread* handledOn = nullptr;
    bool dialogOpenWhileHandled = false;
    std::string copied;
};

// A task as the program's tasks are written: the reply lives on the worker's stack and is handed to
// the owner with a blocking call, which the dialog's modal loop serves.
int ListTask(void* argument)
{
    auto* request = static_cast<Request*>(argument);
    const std::string reply = R"({"ret":0,"data":[]})";
    request->owner.invokeBlocking([&] {
        request->handledOn = QThread::currentThread();
        request->dialogOpenWhileHandled = request->dialog->isVisible();
        request->copied = reply;
    });
    return 0;
}

TEST(CLoadingDlg, ATasksBlockingHandOverIsHandledOnTheGuiThreadBeforeTheDialogEnds)
{
    QObject owner;
    Request request;
    request.owner = UiBridge(&owner);
    CLoadingDlg dlg(ListTask, &request, "正在获取数据字段列表...");
    request.dialog = &dlg;
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(request.handledOn, owner.thread());
    EXPECT_TRUE(request.dialogOpenWhileHandled);
    EXPECT_EQ(request.copied, R"({"ret":0,"data":[]})");
}

TEST(CLoadingDlg, TheUserCannotEndTheDialogWhileTheTaskRuns)
{
    std::atomic<bool> release{false};
    CLoadingDlg dlg(
        [&](void*) {
            while (!release) QThread::msleep(5);
            return 0;
        },
        nullptr, "正在删除函数...");
    bool openAfterAttempts = false;
    QTimer::singleShot(50, &dlg, [&] {
        QTest::keyClick(&dlg, Qt::Key_Escape);
        dlg.reject();
        dlg.close();
        openAfterAttempts = dlg.isVisible();
        release = true;
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_TRUE(openAfterAttempts);
}

TEST(CLoadingDlg, WithoutATaskItSaysSoAndClosesItself)
{
    FeedbackRecorder recorder;
    QWidget owner;
    owner.setObjectName("owner");
    CLoadingDlg dlg(nullptr, nullptr, "正在保存流水因子...", &owner);
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(recorder.entries,
              (std::vector<FeedbackRecorder::Entry>{{FeedbackRecorder::Kind::Message, "owner", "任务不能为空！"}}));
}

// Caption ink is grey to black; the spinner is blue.
bool IsInk(QRgb p)
{
    return qRed(p) < 170 && std::abs(qBlue(p) - qRed(p)) < 30;
}
bool IsSpinner(QRgb p)
{
    return qBlue(p) - qRed(p) > 40;
}

// The leftmost column holding a pixel of the kind; -1 when there is none.
int FirstColumn(const QImage& image, bool (*kind)(QRgb))
{
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (kind(image.pixel(x, y))) return x;
    return -1;
}

// The bounding box of the pixels of the kind.
QRect Bounds(const QImage& image, bool (*kind)(QRgb))
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (kind(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(CLoadingDlg, PaintsTheFrameAtFifteenAndTheCaptionBesideItOrAtFifteen)
{
    const struct {
        bool frames;
        const char* caption;
        int firstInk;  // -1: no caption ink
    } cases[] = {
        {false, "正在同步云端...", 15},
        {true, "正在同步云端...", 62},  // 32-pixel frame + 30
        {true, "", -1},
        {false, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.frames ? "frames, " : "no frames, ") + c.caption);
        CLoadingDlg dlg([](void*) { return 0; }, nullptr, QString::fromUtf8(c.caption));
        if (c.frames) {
            dlg.LoadFrames();
            ASSERT_EQ(dlg.FrameCount(), 12);
        }
        const QImage face = dlg.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(face.size(), QSize(341, 86));
        EXPECT_EQ(face.pixel(2, 2), kBackground);
        EXPECT_EQ(face.pixel(340, 85), kBackground);
        const int ink = FirstColumn(face, IsInk);
        if (c.firstInk < 0)
            EXPECT_EQ(ink, -1);
        else
            EXPECT_TRUE(ink >= c.firstInk && ink <= c.firstInk + 2) << ink;  // the glyph's own bearing
        // The first spinner frame within 32 × 32 at x = 15, vertically centred (rows 27 to 58).
        const QRect spinner = Bounds(face, IsSpinner);
        EXPECT_EQ(!spinner.isEmpty(), c.frames);
        if (c.frames) {
            EXPECT_TRUE(QRect(15, 27, 32, 32).contains(spinner)) << spinner.x() << "," << spinner.y();
        }
    }
}

}  // namespace

}  // namespace c_loading_dlg_test
