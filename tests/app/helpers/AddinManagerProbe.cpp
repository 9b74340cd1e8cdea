// Opens the add-in manager offscreen for the program path given as the argument, prints the list
// cell's HTML as the page holds it (one line), where the first row's description lies ("whole" or
// "cut" in its cell, "clear" of or "under" its button, "inside" or "outside" the page), clicks the first install button, prints each
// message shown (one per line) and the list afterwards, then closes the dialog with "btnCancel"
// and prints its result. The web engine runs in a process of its own here, so that the tests'
// sanitizer settings do not apply to its Chromium; it starts as the programs start it.
#include "app/frame/CAddinDlg.h"
#include "tests/support/TestSupport.h"
#include "ui/FeedbackRecorder.h"
#include "ui/ProgramStart.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>

namespace {

QString Evaluate(QWebEnginePage* page, const QString& script)
{
    QString text = QStringLiteral("<no answer>");
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& v) {
        text = v.toString();
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000)) return QStringLiteral("<no answer>");
    return text;
}

void PrintLine(const QString& text)
{
    std::printf("%s\n", QString(text).replace('\n', ' ').toUtf8().constData());
}

}  // namespace

int main(int argc, char** argv)
{
    morvak::PrepareWebPages();  // as the programs start
    QApplication application(argc, argv);
    if (argc != 2) return 2;
    morvak::FeedbackRecorder messages;
    morvak::CAddinDlg dialog(nullptr, QString::fromLocal8Bit(argv[1]));
    QSignalSpy shown(&dialog, &morvak::CAddinDlg::ListShown);
    dialog.show();
    if (!shown.wait(30000)) return 3;
    QWebEnginePage* page = dialog.View()->page();
    const QString cell = QStringLiteral("document.getElementById('tdAddinList').innerHTML");
    PrintLine(Evaluate(page, cell));
    PrintLine(Evaluate(page, QStringLiteral(R"(
        (function () {
            const cell = document.querySelector('.tdDesc');
            const button = document.querySelector('button.btnAction').getBoundingClientRect();
            const range = document.createRange();
            range.selectNodeContents(cell);
            const text = range.getBoundingClientRect();
            const box = cell.getBoundingClientRect();
            return [text.right <= box.right + 0.5 ? 'whole' : 'cut', text.right <= button.left ? 'clear' : 'under',
                    text.right <= document.documentElement.clientWidth ? 'inside' : 'outside'].join(' ');
        })())")));
    // The page's channel comes up after the page has loaded: click until a message comes.
    const QString click = QStringLiteral("document.querySelector('button.btnAction').click()");
    const bool answered = QTest::qWaitFor(
        [&] {
            page->runJavaScript(click);
            return QTest::qWaitFor([&] { return !messages.entries.empty(); }, 300);
        },
        15000);
    if (!answered) return 4;
    QTest::qWait(200);
    for (const QString& text : messages.Texts()) PrintLine(text);
    PrintLine(Evaluate(page, cell));
    page->runJavaScript(QStringLiteral("document.getElementById('btnCancel').click()"));
    if (!QTest::qWaitFor([&] { return !dialog.isVisible(); }, 10000)) return 5;
    std::printf("%d\n", dialog.result());
    std::fflush(stdout);
    return 0;
}
