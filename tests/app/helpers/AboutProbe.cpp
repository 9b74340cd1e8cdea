// Opens the about box offscreen, prints the texts its page shows (one per line: txtVersion,
// txtCopyRight, btnOK), clicks the page element named by the argument and prints the dialog's
// result (1 accepted, 0 rejected). With the argument "missing" the box is pointed at a page that
// does not exist instead: it prints the text shown in the page's place, presses its button and
// prints the result. The web engine runs in a process of its own here, so that the tests'
// sanitizer settings do not apply to its Chromium; it starts as the programs start it.
#include "app/shell/CAboutDlg.h"
#include "ui/ProgramStart.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>

namespace {

QString ElementText(QWebEnginePage* page, const QString& id)
{
    QString text = QStringLiteral("<no answer>");
    bool done = false;
    page->runJavaScript(QStringLiteral("document.getElementById('%1').textContent").arg(id), [&](const QVariant& v) {
        text = v.toString();
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000)) return QStringLiteral("<no answer>");
    return text;
}

// The text in the place of a page that cannot load, then its button.
int ShowMissingPage(morvak::CAboutDlg& about)
{
    about.show();
    about.View()->setUrl(QUrl(QStringLiteral("qrc:/html/missing")));
    QTextBrowser* text = nullptr;
    if (!QTest::qWaitFor([&] { return (text = about.findChild<QTextBrowser*>()) != nullptr; }, 30000)) return 3;
    std::printf("%s\n", text->toPlainText().toUtf8().constData());
    about.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    std::printf("%d\n", about.result());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    morvak::PrepareWebPages();  // as the programs start
    QApplication application(argc, argv);
    if (argc != 2) return 2;
    morvak::CAboutDlg about;
    if (QString::fromLocal8Bit(argv[1]) == QLatin1String("missing")) return ShowMissingPage(about);
    QSignalSpy ready(&about, &morvak::CAboutDlg::PageReady);
    about.show();
    if (!ready.wait(30000)) return 3;
    QWebEnginePage* page = about.View()->page();
    std::printf("%dx%d\n", about.width(), about.height());
    for (const char* id : {"txtVersion", "txtCopyRight", "btnOK"}) {
        std::printf("%s\n", ElementText(page, QString::fromLatin1(id)).toUtf8().constData());
    }
    // The page's channel comes up after the page has loaded: click until the dialog closes.
    const QString click = QStringLiteral("document.getElementById('%1').click()").arg(QString::fromLocal8Bit(argv[1]));
    const bool closed = QTest::qWaitFor(
        [&] {
            page->runJavaScript(click);
            return QTest::qWaitFor([&] { return !about.isVisible(); }, 200);
        },
        15000);
    if (!closed) return 4;
    std::printf("%d\n", about.result());
    std::fflush(stdout);
    return 0;
}
