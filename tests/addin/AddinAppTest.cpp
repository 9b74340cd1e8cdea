// The add-in library's application object: the host's application and its message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "addin/com/CQDKProAddinApp.h"
#include "tests/support/ModalDriver.h"
#include "ui/UserFeedback.h"

namespace addin_app_test {

using namespace morvak;

// Linked into this program, the library's code names this program as its library.
TEST(AddinApp, MessagesAreWarningBoxesCaptionedWithTheLibraryName)
{
    const CQDKProAddinApp& app = CQDKProAddinApp::Instance();
    EXPECT_EQ(app.AppName(), QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    EXPECT_EQ(CQDKProAddinApp::Application(), qApp);

    bool seen = false;
    qdktest::OnNextModal<QMessageBox>([&](QMessageBox* box) {
        seen = true;
        EXPECT_EQ(box->windowTitle(), app.AppName());
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(box->text(), "没有可打印的数据");
        box->accept();
    });
    UserFeedback::Current().message(QStringLiteral("没有可打印的数据"));
    EXPECT_TRUE(seen);
}

}  // namespace addin_app_test
