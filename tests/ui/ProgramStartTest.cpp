// What the programs set up round their QApplication: Qt's own texts and dates in Chinese (the
// sandbox switch for root is shown by the about and add-in manager probes in tests/app).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/ProgramStart.h"

namespace program_start_test {

using namespace morvak;

TEST(ProgramStart, QtsOwnDialogsAndDatesSpeakChinese)
{
    const QLocale saved;
    QTranslator* translator = UseChineseInterface();
    ASSERT_NE(translator, nullptr) << "Qt's zh_CN translations are not installed (qt6-translations-l10n)";
    // Texts of Qt's file dialog and message boxes, as the user sees them.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "查找范围：");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "文件名称(&N)：");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "取消");
    // The type column of the file dialog.
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), "文件夹");
    // A date box such as the print log's.
    QDateEdit date(QDate(2026, 12, 15));
    EXPECT_EQ(date.text(), "2026/12/15");

    QCoreApplication::removeTranslator(translator);
    delete translator;
    QLocale::setDefault(saved);
}

}  // namespace program_start_test
