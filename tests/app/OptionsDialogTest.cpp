// The options dialog on the program's ini.
#include "ScratchUser.h"
#include "ui/CQDKSetup.h"
#include "foundation/AppFolders.h"
#include "foundation/AppOptions.h"
#include "tests/support/TestSupport.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace options_dialog_test {

using namespace morvak;

// Seeds the ini with a non-ASCII print port, an out-of-range interval and a second section. It
// then accepts the dialog and reads the file back with Python's configparser, so the written file
// is checked by a parser other than the one under test.
TEST(OptionsDialog, ShowsTheIniAndWritesBothKeysKeepingTheOthers)
{
    qdktest::ScratchUser user;
    ASSERT_TRUE(QDir().mkpath(user.Root()));
    const QString ini = GetAppIniPath();
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[DEFAULT]\nPrintPort=打印机 1\nAutoSave=0\nAutoSaveTime=20000\n[LPT1]\nType=LPT\n");
    }
    FeedbackRecorder feedback;
    CQDKSetup dialog(ini);
    auto* autoSave = FindControl<QCheckBox>(&dialog, CQDKSetup::kAutoSaveId);
    auto* interval = FindControl<QSpinBox>(&dialog, CQDKSetup::kIntervalId);
    ASSERT_TRUE(autoSave && interval);
    EXPECT_EQ(dialog.windowTitle(), "设置");
    EXPECT_EQ(autoSave->text(), "自动保存");
    EXPECT_FALSE(autoSave->isChecked());
    EXPECT_EQ(interval->value(), 10000);  // the stored value beyond the range shows the maximum
    interval->setValue(0);
    // The spin box clamps to its minimum of 1 just as it clamped 20000 to 10000, so the accepted
    // range is 1 to 10000.
    EXPECT_EQ(interval->value(), 1);

    autoSave->setChecked(true);
    interval->setValue(15);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Accepting updates the in-memory options as well as the file.
    EXPECT_EQ(TheAppOptions().autoSave, 1);
    EXPECT_EQ(TheAppOptions().autoSaveTime, 15);

    // optionxform=str keeps the keys' case and interpolation=None reads values verbatim, while the
    // utf-8 encoding checks that the Chinese port name survived the rewrite.
    const auto read = qdktest::RunCommand(
        qdktest::SystemPython(),
        {"-c",
         "import configparser,sys\n"
         "c=configparser.ConfigParser(interpolation=None)\nc.optionxform=str\n"
         "c.read(sys.argv[1],encoding='utf-8')\n"
         "d=c['DEFAULT']\nprint(d['AutoSave'],d['AutoSaveTime'],d['PrintPort'],c['LPT1']['Type'])",
         ini});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    // print joins its arguments with spaces, and the port value itself contains a space, giving
    // "打印机 1" in the middle of the line.
    EXPECT_EQ(read.out, "1 15 打印机 1 LPT\n");
    // A successful save shows no message.
    EXPECT_TRUE(feedback.Texts().isEmpty());
}

// With no ini present, the dialog shows the defaults: checked and 3. Cancelling creates no file,
// and a later accept writes a file holding only the two keys.
TEST(OptionsDialog, CancelWritesNothingAndANewIniGetsOnlyTheTwoKeys)
{
    qdktest::ScratchUser user;
    ASSERT_TRUE(QDir().mkpath(user.Root()));
    const QString ini = GetAppIniPath();
    {
        CQDKSetup dialog(ini);
        EXPECT_TRUE(FindControl<QCheckBox>(&dialog, CQDKSetup::kAutoSaveId)->isChecked());
        EXPECT_EQ(FindControl<QSpinBox>(&dialog, CQDKSetup::kIntervalId)->value(), 3);
        FindControl<QSpinBox>(&dialog, CQDKSetup::kIntervalId)->setValue(9);
        dialog.reject();
        // Even after the interval was changed to 9, reject leaves the disk untouched.
        EXPECT_FALSE(QFile::exists(ini));
    }
    CQDKSetup dialog(ini);
    dialog.accept();
    const std::vector<uint8_t> bytes = qdktest::ReadFileBytes(ini.toStdString());
    // The new dialog starts again from the defaults, so 3 is written, not the discarded 9. The
    // exact bytes show that no other keys or sections are added.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[DEFAULT]\nAutoSave=1\nAutoSaveTime=3\n");
}

}  // namespace options_dialog_test
