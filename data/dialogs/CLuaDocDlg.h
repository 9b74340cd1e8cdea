#pragma once
// "Lua 5.3 参考手册": the Lua manual's pages, built into the program, in a browser window of its
// own. Pages link to each other and to their style sheets and logo as "res:/15126#2.1" and
// "res:/#15122"; such links resolve to the built-in pages. Web links open in the desktop's browser.
//
// Each opener keeps at most one window and shows it again on later requests:
//
//   std::unique_ptr<CLuaDocDlg> manual_;       // destroyed with the opener
//   CLuaDocDlg::Show(manual_);

#include <QTextBrowser>
#include <QUrl>
#include <memory>

namespace morvak {

class CLuaDocDlg : public QTextBrowser {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15233;
    static constexpr int kStartPage = 15125;

    // A top-level window (no parent) at the start page.
    CLuaDocDlg();

    // Creates the window on the first request; shows, restores and raises it on every request.
    static void Show(std::unique_ptr<CLuaDocDlg>& window);

    // "res:/<id>#anchor" and "res:/#<id>" as the URL of the built-in resource; other URLs as they are.
    static QUrl ResourceUrl(const QUrl& url);

    QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace morvak
