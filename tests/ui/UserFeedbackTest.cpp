/*
 * Tests the user feedback service that shows balloons, messages and yes/no questions. While a
 * FeedbackRecorder exists it is what UserFeedback::Current returns. It records each call as a
 * kind, the object name of the widget concerned and the text, and answers questions from its
 * answers list. Destroying it puts the previous service back. Worker-thread calls are checked to
 * reach the recorder on the GUI thread while the worker waits, and the default widget service is
 * driven through real tooltips and modal message boxes, which single-shot timers close.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <atomic>
#include <thread>

#include "ui/FeedbackRecorder.h"

namespace user_feedback_test {

namespace {

using namespace morvak;
using Kind = FeedbackRecorder::Kind;

TEST(FeedbackRecorder, KeepsControlNamesAndTextsAndAnswersFromItsList)
{
    QWidget dialog;
    dialog.setObjectName("dlg");
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName("id15240");

    FeedbackRecorder recorder;
    // Answers are used in order: true, then false, and the third question, with the list used up,
    // gets false.
    recorder.answers = {true, false};
    UserFeedback& feedback = UserFeedback::Current();
    ASSERT_EQ(&feedback, &recorder);
    feedback.balloon(edit, "长度不能为空！");
    // A balloon with no control is recorded as a message with an empty name.
    feedback.balloon(nullptr, "没有控件");  // no edit to point at: a message box instead
    feedback.message("请选中一条记录！", &dialog);
    EXPECT_TRUE(feedback.ask("您确定要删除 A ？", &dialog));
    // Asked without a parent, so the entry's name is empty.
    EXPECT_FALSE(feedback.ask("第二问"));
    EXPECT_FALSE(feedback.ask("答案用完"));

    const std::vector<FeedbackRecorder::Entry> expected = {
        {Kind::Balloon, "id15240", "长度不能为空！"}, {Kind::Message, "", "没有控件"},
        {Kind::Message, "dlg", "请选中一条记录！"},   {Kind::Ask, "dlg", "您确定要删除 A ？"},
        {Kind::Ask, "", "第二问"},                    {Kind::Ask, "", "答案用完"},
    };
    EXPECT_EQ(recorder.entries, expected);
}

TEST(FeedbackRecorder, NestedRecordersPutThePreviousServiceBack)
{
    UserFeedback* widgets = &UserFeedback::Current();
    {
        FeedbackRecorder outer;
        {
            // inner shadows outer while it lives, so "inner" reaches only inner, and outer records
            // only the later message.
            FeedbackRecorder inner;
            UserFeedback::Current().message("inner");
        }
        UserFeedback::Current().message("outer");
        EXPECT_EQ(outer.Texts(), QStringList{"outer"});
    }
    // Once both recorders are gone, Current is again the service seen before either was made.
    EXPECT_EQ(&UserFeedback::Current(), widgets);
}

// Records the thread each box was raised on.
class ThreadRecorder : public FeedbackRecorder {
public:
    std::vector<QThread*> threads;

protected:
    // Both overrides note the calling thread and then defer to the recorder, so entries and
    // answers behave as in the base class.
    void showMessage(const QString& text, QWidget* parent) override
    {
        threads.push_back(QThread::currentThread());
        FeedbackRecorder::showMessage(text, parent);
    }
    bool askYesNo(const QString& text, QWidget* parent) override
    {
        threads.push_back(QThread::currentThread());
        return FeedbackRecorder::askYesNo(text, parent);
    }
};

TEST(UserFeedback, WorkerCallsAreShownOnTheGuiThreadWhileTheWorkerWaits)
{
    ThreadRecorder recorder;
    recorder.answers = {true};
    QWidget owner;
    std::atomic<bool> finished{false};
    bool answer = false;
    size_t shownBeforeReturn = 0;
    std::thread worker([&] {
        UserFeedback::Current().message("网络异常", &owner);  // a worker's parent is not used
        answer = UserFeedback::Current().ask("继续吗？");
        // Read right after ask returns: a count of 2 shows both calls were handled before the
        // worker went on.
        shownBeforeReturn = recorder.entries.size();
        finished = true;
    });
    // The GUI thread pumps events in 5 ms slices for up to 10 s, because the worker's calls only
    // run while events are processed here.
    QElapsedTimer clock;
    clock.start();
    while (!finished && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    worker.join();
    EXPECT_TRUE(answer);
    EXPECT_EQ(shownBeforeReturn, 2u);
    EXPECT_EQ(recorder.threads, (std::vector<QThread*>{qApp->thread(), qApp->thread()}));
    EXPECT_EQ(recorder.entries[0], (FeedbackRecorder::Entry{Kind::Message, "", "网络异常"}));
}

// The modal box open now, once the event loop runs it; null when none.
QMessageBox* OpenBox()
{
    // Only finds the box from inside that box's own event loop, which is why the tests call it
    // from a zero-delay timer.
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

TEST(UserFeedback, TheWidgetServiceShowsBoxesAndTooltips)
{
    UserFeedback& widgets = UserFeedback::Current();
    QWidget dialog;
    auto* edit = new QLineEdit(&dialog);
    dialog.resize(200, 80);
    dialog.show();

    widgets.balloon(edit, "名称不能为空！");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "名称不能为空！");
    QToolTip::hideText();

    QStringList seen;
    // message blocks in the box's event loop; this zero timer fires inside it, checks for one
    // button and no icon, and presses Ok so that message returns.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = OpenBox();
        ASSERT_NE(box, nullptr);
        seen << box->text() << QString::number(box->buttons().size());
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        box->button(QMessageBox::Ok)->click();
    });
    widgets.message("打印成功！", &dialog);
    EXPECT_EQ(seen, (QStringList{"打印成功！", "1"}));

    // Each pass presses the button whose label matches yes, so ask must return exactly that
    // choice; the labels are sorted so their order in the box does not matter.
    for (bool yes : {true, false}) {
        QTimer::singleShot(0, [&] {
            QMessageBox* box = OpenBox();
            ASSERT_NE(box, nullptr);
            QStringList labels;
            for (QAbstractButton* b : box->buttons()) labels << b->text();
            labels.sort();
            EXPECT_EQ(labels, (QStringList{"否(&N)", "是(&Y)"}));
            for (QAbstractButton* b : box->buttons())
                if (b->text() == (yes ? "是(&Y)" : "否(&N)")) b->click();
        });
        EXPECT_EQ(widgets.ask("您确定要删除 A ？"), yes);
    }
}

}  // namespace

}  // namespace user_feedback_test
