// The add-in library loaded into the sheet window as the program does it (a copy in a scratch
// folder, dlopen, DllGetClassObject, OnConnection with the file host): the ribbon as a toolbar
// and its buttons running the commands over the window's file.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QToolBar>

#include "addin/com/AddinCommandHandler.h"
#include "addin/com/IQDKProAddinCtrl.h"
#include "addin/com/SheetHost.h"
#include "addin/host/AddinSession.h"
#include "addin/host/SheetWindow.h"
#include "addin/local/AddinIniPath.h"
#include "foundation/CIniFile.h"
#include "tests/app/ScratchUser.h"

namespace addin_session_test {

using namespace morvak;

namespace {

// Records the commands; PrintConfig writes a header into the sheet as the template does.
class RecordingCommands : public AddinCommandHandler {
public:
    // Records the command and host and keeps the last add-in folder. On PrintConfig it writes two
    // cells of row 1 through the host, so it needs the connected host.
    HRESULT Run(AddinCommand command, AddinCommandContext& context) override
    {
        commands.push_back(command);
        hosts.push_back(context.host);
        folder = context.addinFolder;
        if (command == AddinCommand::PrintConfig) {
            context.host->setCellText(1, 1, QStringLiteral("条码"));
            context.host->setCellText(1, 2, QStringLiteral("$打印份数$"));
        }
        return S_OK;
    }
    std::vector<AddinCommand> commands;
    std::vector<SheetHost*> hosts;
    QString folder;
};

class AddinSessionTest : public ::testing::Test {
protected:
    // Copies the built library into the scratch folder, creates the data root and writes a two-row
    // UTF-8 CSV sheet.
    void SetUp() override
    {
        library = user.Path("QDKProAddin.so");
        // The copy puts the library in the scratch folder, where its ini file is written beside
        // it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QDK_ADDIN_LIBRARY), library));
        ASSERT_TRUE(QDir().mkpath(user.Root()));
        sheet = user.Path("价目.csv");
        QFile file(sheet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("品名,数量\n苹果,3\n");
    }

    qdktest::ScratchUser user;
    QString library;
    QString sheet;
};

}  // namespace

TEST_F(AddinSessionTest, RibbonBecomesAToolbarWhoseButtonsRunTheCommands)
{
    SheetWindow window;
    QString error;
    ASSERT_TRUE(window.Open(sheet, error)) << error.toStdString();
    // The ini file is written before Start, so the connection can read the label path.
    CIniFile(AddinIniPath(library)).WriteString("QDKProAddin", "LabelPath", user.Path("价签.vrl"));
    AddinSession session;
    ASSERT_TRUE(session.Start(library, window, error)) << error.toStdString();
    EXPECT_EQ(session.Object()->LabelPath(), user.Path("价签.vrl"));
    EXPECT_EQ(session.Ribbon()->windowTitle(), "QDK专业版");

    const QList<QAction*> buttons = session.Buttons();
    QStringList ids;
    QStringList labels;
    for (QAction* button : buttons) {
        ids << button->objectName();
        labels << button->text();
        // Each button's icon must offer 32 by 32, the size of the PNGs GetImage returns.
        EXPECT_EQ(button->icon().availableSizes().value(0), QSize(32, 32)) << button->text().toStdString();
    }
    EXPECT_EQ(ids, QStringList({"btnPrintLine", "btnPrintPage", "btnPrintSelect", "btnPrintConfig", "btnDesignLabel"}));
    EXPECT_EQ(labels, QStringList({"打印本行", "打印本页", "打印选中", "打印设置", "设计标签"}));

    RecordingCommands commands;
    session.Object()->SetCommandHandler(&commands);
    // Triggering the toolbar actions in order runs the five commands in ribbon order.
    for (QAction* button : buttons) button->trigger();
    EXPECT_EQ(commands.commands,
              std::vector<AddinCommand>({AddinCommand::PrintLine, AddinCommand::PrintPage, AddinCommand::PrintSelect,
                                         AddinCommand::PrintConfig, AddinCommand::DesignLabel}));
    for (SheetHost* host : commands.hosts) EXPECT_EQ(host, window.Host());
    EXPECT_EQ(commands.folder, user.Root());  // the data root
    // The header PrintConfig wrote was saved into the file at once.
    EXPECT_FALSE(window.IsModified());
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Row 1 now holds the two PrintConfig cells, and the data row is unchanged.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "条码,$打印份数$\n苹果,3\n");

    // The handler is cleared first, so the object holds no pointer to the local handler when the
    // session ends.
    session.Object()->SetCommandHandler(nullptr);
    session.End();
    // After End, the toolbar is gone and Ribbon returns null.
    EXPECT_EQ(session.Ribbon(), nullptr);
}

TEST_F(AddinSessionTest, LibraryThatCannotBeLoadedIsReported)
{
    SheetWindow window;
    QString error;
    ASSERT_TRUE(window.Open(sheet, error));
    AddinSession session;
    // Start fails with a readable error for a missing file and for a bare file name, which is
    // refused instead of being looked up.
    EXPECT_FALSE(session.Start(user.Path("missing.so"), window, error));
    EXPECT_TRUE(error.startsWith("无法载入插件")) << error.toStdString();
    EXPECT_FALSE(session.Start("QDKProAddin.so", window, error));  // never through the search path
    EXPECT_TRUE(error.contains("不是绝对路径")) << error.toStdString();
}

}  // namespace addin_session_test
