// The local designer's real dialogs, driven in their modal loops.

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "addin/local/WidgetLocalDesignerPrompts.h"
#include "tests/support/ModalDriver.h"
#include "ui/CFileNameDlg.h"
#include "ui/CFileNameEdit.h"
#include "ui/CLabelEditorDlg.h"

namespace addintest {
namespace {

TEST(LocalDesignerPrompts, DialogsStartFromWhatTheCommandsGive)
{
    // The temporary folder is removed when the test ends. The "A" folder under "UserLabels" gives
    // the label editor an existing category to read from the copied label's path.
    QTemporaryDir dir;
    const QString root = dir.filePath("UserLabels");
    ASSERT_TRUE(QDir().mkpath(root + "/A"));
    QWidget host;
    // Each dialog below must get host as its parent, which the first handler checks.
    morvak::WidgetLocalDesignerPrompts prompts(&host);

    // A copy: the label's category, and the preset name in place of its own.
    qdktest::OnNextModal<morvak::CLabelEditorDlg>([&host](morvak::CLabelEditorDlg* dialog) {
        EXPECT_EQ(dialog->parentWidget(), &host);
        EXPECT_EQ(dialog->CategoryEdit()->text(), QStringLiteral("A"));
        EXPECT_EQ(dialog->NameEdit()->text(), QStringLiteral("价签-复制"));
        dialog->accept();
    });
    // On accept, RunLabelEditor fills all three fields from the dialog. Here the category folder
    // is root + "/A" and the file path joins that folder with the name and ".vrl", giving root +
    // "/A/价签-复制.vrl".
    morvak::LibraryLabelPlace place;
    ASSERT_TRUE(prompts.RunLabelEditor(root, root + "/A/价签.vrl", QStringLiteral("价签-复制"), place));
    EXPECT_EQ(place.categoryFolder, root + "/A");
    EXPECT_EQ(place.name, QStringLiteral("价签-复制"));
    EXPECT_EQ(place.filePath, root + "/A/价签-复制.vrl");

    // A new label starts empty; cancelling leaves the place alone.
    qdktest::OnNextModal<morvak::CLabelEditorDlg>([](morvak::CLabelEditorDlg* dialog) {
        EXPECT_TRUE(dialog->CategoryEdit()->text().isEmpty());
        EXPECT_TRUE(dialog->NameEdit()->text().isEmpty());
        dialog->reject();
    });
    // With no source path and no preset name both edits start empty. A rejected editor returns
    // false and leaves place as the accepted run above left it, so its name is still the copy's
    // name.
    EXPECT_FALSE(prompts.RunLabelEditor(root, QString(), QString(), place));
    EXPECT_EQ(place.name, QStringLiteral("价签-复制"));

    // The handler is set before AskName because the dialog's modal loop blocks the call until the
    // handler accepts or rejects it.
    qdktest::OnNextModal<morvak::CFileNameDlg>([](morvak::CFileNameDlg* dialog) {
        EXPECT_EQ(dialog->Edit()->text(), QStringLiteral("新建类别 (2)"));
        dialog->Edit()->setText(QStringLiteral("饮料"));
        dialog->accept();
    });
    QString name = QStringLiteral("新建类别 (2)");
    // AskName shows the name it is given and, on accept, writes the edited text back into that
    // same string.
    ASSERT_TRUE(prompts.AskName(name));
    EXPECT_EQ(name, QStringLiteral("饮料"));

    qdktest::OnNextModal<QFileDialog>([](QFileDialog* dialog) {
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("QDK设计文件(*.vrl)")});
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("vrl"));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        dialog->reject();
    });
    // Cancelling the single-file dialog returns an empty path.
    EXPECT_TRUE(prompts.ChooseLabelFile().isEmpty());

    // The picture chooser takes several existing files with "bmp" as its default suffix;
    // cancelling it returns an empty list.
    qdktest::OnNextModal<QFileDialog>([](QFileDialog* dialog) {
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("bmp"));
        dialog->reject();
    });
    EXPECT_TRUE(prompts.ChoosePictureFiles().isEmpty());
}

}  // namespace
}  // namespace addintest
