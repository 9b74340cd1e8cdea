// Opens the about box offscreen, prints the texts its page shows (one per line: txtVersion,
// txtCopyRight, btnOK), clicks the page element named by the argument and prints the dialog's
// result (1 accepted, 0 rejected). The web engine runs in a process of its own here, so that
// the tests' sanitizer settings do not apply to its Chromium.
#include "app/shell/CAboutDlg.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    if (argc != 2) return 2;
    morvak::CAboutDlg about;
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
