// "QDK设计器", the dialog that hosts the local designer: creation and its failures, the data fields
// it hands over, keys offered to the designer first, closing, the designer's lifetime, and the
// first label of a fresh library.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <vector>

#include "addin/com/AddinCommandHandler.h"
#include "addin/local/CQDKDesignerLocal.h"
#include "addin/local/DataFieldsJson.h"
#include "addin/local/LocalLabelFiles.h"
#include "addin/local/UILocalDesigner.h"
#include "designer/editors/CPaperWizard.h"
#include "designer/editors/UICanvas.h"
#include "tests/addin/LocalTestSupport.h"
#include "tests/app/ScratchUser.h"
#include "tests/printing/jobs/PrintListLabels.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"
#include "ui/CClassTreeLocalDlg.h"
#include "ui/CFileNameEdit.h"
#include "ui/CLabelEditorDlg.h"
#include "ui/FeedbackRecorder.h"
#include "ui/UIControl.h"
#include "ui/UIManager.h"

namespace local_designer_dialog_test {

using namespace morvak;

namespace {

// Makes QStrings from UTF-8 literals so the Chinese titles and messages compare exactly.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A design-mode object that records what its host gives it.
class HostedObject : public addintest::StatusLocal {
public:
    // `deleted` points at a flag owned by the test, which must outlive the object; the destructor
    // sets it. Passing createUi false makes CreateLocalUI fail, so the dialog's
    // initialisation-failure path runs.
    HostedObject(int32_t id, bool* deleted, bool createUi)
        : StatusLocal(kDesignMode, id), deleted_(deleted), createUi_(createUi)
    {
    }
    ~HostedObject() override { *deleted_ = true; }

    // The base is not called when createUi_ is false, so `root` stays null; the failure test
    // checks this.
    bool CreateLocalUI(QWidget* host) override { return createUi_ && StatusLocal::CreateLocalUI(host); }
    int32_t SetDataFields(const char16_t* json) override
    {
        // The JSON is only stored here and parsed later by the test; the call reports 0 every
        // time.
        dataFields = QString::fromUtf16(json);
        return 0;
    }
    bool WindowProc(const LocalEvent& event, intptr_t* result) override
    {
        // Key and timer events are counted and then still handed to StatusLocal, so its own
        // handling runs as well.
        if (event.type == LocalMessage::KeyDown) keys.push_back(event.key);
        if (event.type == LocalMessage::Timer) ++timers;
        return StatusLocal::WindowProc(event, result);
    }

    QString dataFields;
    std::vector<uint32_t> keys;
    int timers = 0;

private:
    bool* deleted_;
    bool createUi_;
};

// The press and release are delivered synchronously to the widget, so the dialog has reacted
// before Press returns.
void Press(QWidget& widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QCoreApplication::sendEvent(&widget, &release);
}

TEST(DesignerDialog, HostsTheObjectAndOffersItKeysFirst)
{
    bool deleted = false;
    int32_t madeFor = -1;
    {
        // The factory receives the id given to the dialog. It has not run before show(), as the
        // null Designer() below shows.
        CQDKDesignerLocal dialog(0, nullptr, [&](int32_t id) {
            madeFor = id;
            return std::make_unique<HostedObject>(id, &deleted, true);
        });
        EXPECT_EQ(dialog.windowTitle(), U("QDK设计器"));
        EXPECT_EQ(dialog.Designer(), nullptr);
        dialog.show();
        auto* hosted = static_cast<HostedObject*>(dialog.Designer());
        ASSERT_NE(hosted, nullptr);
        EXPECT_EQ(madeFor, 0);
        EXPECT_TRUE(hosted->root->enabled);
        EXPECT_EQ(hosted->manager->rootControl, hosted->root);

        // The fixed data fields, as the designer reads them.
        DataFieldList fields;
        // The fields arrive as JSON text, and parsing it returns 0 on success.
        ASSERT_EQ(ParseDataFields(hosted->dataFields, fields), 0);
        ASSERT_EQ(fields.size(), 3u);
        QStringList named;
        for (const auto& field : fields) named << field->name + "/" + field->caption;
        EXPECT_EQ(named, QStringList({U("FCode/编号"), U("FName/名称"), U("FBarcode/条码")}));

        // Enter is the designer's (it never presses a default button); arrows, Home and End too.
        Press(dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        for (int key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Home, Qt::Key_End})
            Press(dialog, key);
        // The Qt keys arrive as virtual-key codes, in press order: Enter 0x0D, Left 0x25, Up 0x26,
        // Right 0x27, Down 0x28, Home 0x24, End 0x23.
        EXPECT_EQ(hosted->keys, (std::vector<uint32_t>{0x0D, 0x25, 0x26, 0x27, 0x28, 0x24, 0x23}));

        // Timer 1 every 200 ms.
        EXPECT_TRUE(qdktest::PumpUntil([&] { return hosted->timers > 0; }, 2000));

        // Escape ends the dialog as Cancel; the object lives as long as the dialog.
        Press(dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(deleted);
    }
    // Leaving the scope destroyed the dialog, and the hosted object with it.
    EXPECT_TRUE(deleted);
}

TEST(DesignerDialog, FailuresAreReportedAndLeaveTheDialogOpen)
{
    FeedbackRecorder feedback;
    {
        // The factory returns null here: the dialog shows with no designer, and Enter still leaves
        // it open.
        CQDKDesignerLocal dialog(0, nullptr, [](int32_t) { return std::unique_ptr<UILocalExample>(); });
        dialog.show();
        EXPECT_EQ(dialog.Designer(), nullptr);
        EXPECT_TRUE(dialog.isVisible());
        Press(dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
    }
    bool deleted = false;
    {
        CQDKDesignerLocal dialog(
            0, nullptr, [&](int32_t id) { return std::make_unique<HostedObject>(id, &deleted, false); });
        dialog.show();
        auto* hosted = static_cast<HostedObject*>(dialog.Designer());
        ASSERT_NE(hosted, nullptr);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(hosted->dataFields.isEmpty());
        EXPECT_EQ(hosted->root, nullptr);
    }
    EXPECT_TRUE(deleted);
    // Each failure reports one message, the creation failure first and the initialisation failure
    // second.
    EXPECT_EQ(feedback.Texts(), QStringList({U("QDK内核实例创建失败！"), U("QDK内核初始化失败！")}));
}

}  // namespace

namespace {

// The real designer: the fields reach its surface, the arrows move the selection, and the columns
// keep their widths when the window grows.
TEST(DesignerDialog, HostsTheLocalDesigner)
{
    // Without a factory the dialog hosts the real UILocalDesigner, as the cast below checks.
    CQDKDesignerLocal dialog(0);
    dialog.resize(900, 600);
    dialog.show();
    auto* designer = dynamic_cast<UILocalDesigner*>(dialog.Designer());
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(designer->id, 0);
    EXPECT_EQ(designer->mode, UILocalExample::kDesignMode);
    QStringList fields;
    for (const auto& field : designer->canvas->dataFields) fields << field->name + "/" + field->caption;
    EXPECT_EQ(fields, QStringList({U("FCode/编号"), U("FName/名称"), U("FBarcode/条码")}));

    printlisttest::LabelBuilder label;
    // One text bound to "a" sits at x 500, so the Right arrow's move shows as a larger x.
    label.Text(printlisttest::Bound("a")).x = 500;
    const std::vector<uint8_t> bytes = label.Bytes();
    ASSERT_TRUE(designer->canvas->LoadLabel(QString(), bytes.data(), bytes.size()));
    const int32_t id = designer->canvas->elements.begin()->first;
    designer->canvas->SelectElementById(id);
    // Focus goes to the canvas so that the arrow key moves the selected element.
    designer->manager->focusedControl = designer->canvas;
    Press(dialog, Qt::Key_Right);
    EXPECT_GT(designer->canvas->elements.at(id)->x, 500);
    EXPECT_TRUE(dialog.isVisible());

    const int canvasWidth = designer->canvas->width;
    // The window grows by 400 × 200. The whole extra width goes to the canvas, while the side
    // panels keep 220 and 35.
    dialog.resize(1300, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(designer->leftPanel->width, 220);
    EXPECT_EQ(designer->rightPanel->width, 35);
    EXPECT_EQ(designer->canvas->width, canvasWidth + 400);

    // Esc asks about the modified label: Yes with the save-label dialog cancelled keeps the
    // dialog open, No ends it.
    FeedbackRecorder feedback;
    // Two answers are queued: Yes for the first Escape and No for the second.
    feedback.answers = {true, false};
    qdktest::OnNextModal<CLabelEditorDlg>([](CLabelEditorDlg* editor) { editor->reject(); });
    Press(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    Press(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    const QString ask = U("设计器中的标签已改变，是否保存更改？");
    // The question is asked once per Escape, because the label is still modified after the
    // cancelled save.
    EXPECT_EQ(feedback.Texts(), QStringList({ask, ask}));
}

}  // namespace

namespace {

TEST(DesignerDialog, TheDesignCommandRunsItModallyWithIdZero)
{
    int32_t shownId = -1;
    QString title;
    // This is queued before Run because the command blocks inside the modal dialog. The zero-delay
    // timer fires from the dialog's event loop, records the title and id, and rejects the dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CQDKDesignerLocal*>(QApplication::activeModalWidget());
        if (!dialog) return;
        title = dialog->windowTitle();
        if (dialog->Designer()) shownId = dialog->Designer()->id;
        dialog->reject();
    });
    AddinCommandContext context;
    // Run returns S_OK even though the dialog was cancelled.
    EXPECT_EQ(DefaultAddinCommands().Run(AddinCommand::DesignLabel, context), S_OK);
    EXPECT_EQ(title, U("QDK设计器"));
    EXPECT_EQ(shownId, 0);
}

}  // namespace

namespace {

// A depth-first search that returns the first control with a matching id, starting with `control`
// itself; null if none matches.
UIControl* ControlWithId(UIControl* control, int32_t id)
{
    if (control == nullptr || control->id == id) return control;
    for (UIControl* child : control->Children())
        if (UIControl* found = ControlWithId(child, id)) return found;
    return nullptr;
}

// A click on the designer's button with that command id, through the dialog's window.
void ClickCommand(CQDKDesignerLocal& dialog, UILocalDesigner& designer, int32_t command)
{
    UIControl* button = ControlWithId(designer.root, command);
    ASSERT_NE(button, nullptr) << command;
    // The button's centre, in the designer's coordinates, is mapped into the dialog so the click
    // travels the real window's event path.
    const Rect r = button->WindowRect();
    const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, designer.manager->Host()->mapTo(&dialog, centre));
}

void ClickButton(QDialog& dialog, const QString& text)
{
    // Only a visible button with exactly that caption is clicked; if there is none, the test
    // fails.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() != text || !button->isVisible()) continue;
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

}  // namespace

// In a data root the designer program never prepared, the add-in's designer makes the library's
// folders: its first label is saved into "我的标签".
TEST(DesignerDialog, TheFirstLabelOfAFreshLibraryIsSavedIntoMyLabels)
{
    // A scratch data root that the designer program never prepared. Creating the dialog makes the
    // library folders checked below.
    qdktest::ScratchUser user;
    FeedbackRecorder feedback;
    CQDKDesignerLocal dialog(0);
    dialog.resize(900, 600);
    dialog.show();
    // Waits until the window is exposed so that the clicks land on a shown surface.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* designer = dynamic_cast<UILocalDesigner*>(dialog.Designer());
    ASSERT_NE(designer, nullptr);
    for (const char* folder : {"UserLabels", "SysLabels", "SysFonts", "UserImages", "Logs"})
        EXPECT_TRUE(QFileInfo(user.Root() + "/Files/" + folder).isDir()) << folder;

    // The modal handlers are installed before each command, since the command opens the modal
    // dialog and blocks until it closes.
    qdktest::OnNextModal<CPaperWizard>([](CPaperWizard* wizard) { ClickButton(*wizard, U("确定")); });
    ClickCommand(dialog, *designer, UILocalDesigner::kNewCommand);

    // The save dialog nests a second handler. Choose opens the category tree, where the first
    // top-level category is selected and confirmed; then "first" is typed and the save is
    // confirmed. A reject is issued if a dialog is still visible, so a failed step cannot leave
    // the test waiting.
    qdktest::OnNextModal<CLabelEditorDlg>([](CLabelEditorDlg* editor) {
        qdktest::OnNextModal<CClassTreeLocalDlg>([](CClassTreeLocalDlg* tree) {
            auto* list = tree->findChild<QTreeWidget*>();
            QTreeWidgetItem* root = list ? list->topLevelItem(0) : nullptr;
            if (root) QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(root).center());
            ClickButton(*tree, U("确定"));
            if (tree->isVisible()) tree->reject();
        });
        QTest::mouseClick(editor->ChooseButton(), Qt::LeftButton);
        QTest::keyClicks(editor->NameEdit(), "first");
        ClickButton(*editor, U("确定"));
        if (editor->isVisible()) editor->reject();
    });
    ClickCommand(dialog, *designer, UILocalDesigner::kSaveCommand);

    // The save showed no message at all, neither a failure nor a question.
    EXPECT_TRUE(feedback.Texts().isEmpty()) << feedback.Texts().join(' ').toStdString();
    EXPECT_TRUE(QFileInfo(user.Root() + "/Files/UserLabels/first.vrl").isFile());
    dialog.reject();
}

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // Returns empty bytes when the file cannot be opened, so a missing file reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CloseByBox(QDialog& dialog)
{
    // Closing the window handle stands for the close box, and processEvents lets the close request
    // be handled before returning.
    dialog.windowHandle()->close();
    QCoreApplication::processEvents();
}

void CloseByEscape(QDialog& dialog)
{
    Press(dialog, Qt::Key_Escape);
}

}  // namespace

// Esc and the close box close a modified library label as "关闭" does: asked first, saved on Yes;
// a failed save keeps the designer open.
TEST(DesignerDialog, EveryWayOfClosingAsksToSaveTheModifiedLabel)
{
    const QString ask = U("设计器中的标签已改变，是否保存更改？");
    struct Case {
        const char* name;
        void (*close)(QDialog&);
        // `yes` is the answer queued for the save question.
        bool yes;
        bool pathTaken;  // the file's place is a folder by the time of the save
        // `staysOpen` and `saved` are the expected outcomes, and `texts` the expected messages in
        // order.
        bool staysOpen;
        bool saved;
        QStringList texts;
    };
    const Case cases[] = {
        {"esc, no", CloseByEscape, false, false, false, false, {ask}},
        {"esc, yes", CloseByEscape, true, false, false, true, {ask}},
        {"close box, no", CloseByBox, false, false, false, false, {ask}},
        {"close box, yes", CloseByBox, true, false, false, true, {ask}},
        {"close box, failed save", CloseByBox, true, true, true, false, {ask, U("保存失败：写入文件出错！")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qdktest::ScratchUser user;
        // A category folder holding one label, whose original bytes are kept for comparison.
        const QString folder = user.Root() + U("/Files/UserLabels/货品");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/a.vrl";
        printlisttest::LabelBuilder label;
        label.Text(printlisttest::Bound("a")).x = 500;
        const std::vector<uint8_t> bytes = label.Bytes();
        const QByteArray original(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(original);
        }

        FeedbackRecorder feedback;
        CQDKDesignerLocal dialog(0);
        dialog.resize(900, 600);
        dialog.show();
        auto* designer = dynamic_cast<UILocalDesigner*>(dialog.Designer());
        ASSERT_NE(designer, nullptr);
        // The label is loaded from its place in the library, so a Yes saves back to the same file.
        ASSERT_TRUE(designer->LabelFiles()->LoadLabelIntoCanvas(path, path, "a"));
        designer->canvas->SelectElementById(designer->canvas->elements.begin()->first);
        designer->manager->focusedControl = designer->canvas;
        // Moving the element makes the label modified, which is what brings up the close question.
        Press(dialog, Qt::Key_Right);
        ASSERT_TRUE(designer->canvas->IsModified());
        if (c.pathTaken) {
            // Replacing the file with a folder of the same name makes the write fail. That
            // produces the failed-save message and keeps the designer open.
            ASSERT_TRUE(QFile::remove(path) && QDir().mkpath(path));
        }
        // Messages from loading and editing are cleared so that only the close's messages are
        // compared.
        feedback.entries.clear();

        feedback.answers = {c.yes};
        c.close(dialog);
        EXPECT_EQ(dialog.isVisible(), c.staysOpen);
        EXPECT_EQ(feedback.Texts(), c.texts);
        // The content is checked only while the path is still a file. It is never emptied, and it
        // differs from the original exactly when it was saved.
        if (!c.pathTaken) {
            const QByteArray now = FileBytes(path);
            EXPECT_FALSE(now.isEmpty());
            EXPECT_EQ(now != original, c.saved);
        }
    }
}

}  // namespace local_designer_dialog_test
