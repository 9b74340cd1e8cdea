// Opens the add-in manager from the main frame's menu with mouse clicks (工具 → 插件管理)
// and, once its list is shown, clicks the frame's 文件 → 退出 the same way. Prints whether the 文件
// menu opened ("menu opened" or "menu blocked") and whether the frame is still shown ("frame shown"
// or "frame closed"), then closes the manager. The web engine runs in a process of its own here, so
// that the tests' sanitizer settings do not apply to its Chromium; it starts as the programs start
// it.
#include "app/frame/CAddinDlg.h"
#include "app/frame/CMainFramePro.h"
#include "foundation/CQDKClientData.h"
#include "ui/ProgramStart.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

// The action of menu (or of the menu bar) whose text starts with text.
QAction* Item(const QWidget& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text().startsWith(text)) return action;
    }
    return nullptr;
}

QRect ItemRect(QWidget& menu, QAction* action)
{
    if (auto* bar = qobject_cast<QMenuBar*>(&menu)) return bar->actionGeometry(action);
    return static_cast<QMenu&>(menu).actionGeometry(action);
}

// A click on the item, delivered to the item's window as the system delivers it.
bool ClickItem(QWidget& menu, QAction* action)
{
    QWidget* window = menu.window();
    if (action == nullptr || window->windowHandle() == nullptr) return false;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, menu.mapTo(window, ItemRect(menu, action).center()));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    morvak::PrepareWebPages();  // as the programs start
    QApplication application(argc, argv);
    morvak::CQDKClientData::Instance().Init();
    morvak::CMainFramePro frame(nullptr, morvak::FramePanes::Placeholders());
    if (!frame.Create()) return 2;
    frame.resize(1200, 800);
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame)) return 3;
    QMenuBar& bar = *frame.menuBar();
    QAction* file = Item(bar, QStringLiteral("文件"));
    QAction* tools = Item(bar, QStringLiteral("工具"));
    if (file == nullptr || tools == nullptr) return 4;

    bool seen = false;
    bool menuOpened = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* manager = frame.findChild<morvak::CAddinDlg*>();
        if (manager == nullptr || !manager->isVisible() || manager->ListHtml().isEmpty()) return;
        poll.stop();
        seen = true;
        QTest::qWait(300);
        ClickItem(bar, file);
        menuOpened = file->menu()->isVisible();
        if (menuOpened) ClickItem(*file->menu(), Item(*file->menu(), QStringLiteral("退出")));
        QTest::qWait(100);
        std::printf("%s\n%s\n", menuOpened ? "menu opened" : "menu blocked", frame.isVisible() ? "frame shown" : "frame closed");
        std::fflush(stdout);
        manager->reject();
    });
    poll.start(20);
    if (!ClickItem(bar, tools) || !QTest::qWaitFor([&] { return tools->menu()->isVisible(); }, 5000)) return 5;
    ClickItem(*tools->menu(), Item(*tools->menu(), QStringLiteral("插件管理")));
    if (!QTest::qWaitFor([&] { return seen; }, 60000)) return 6;
    return 0;
}
