#pragma once
// The about box: the about page (":/html/3077") in a frameless window of 502 x 350 pixels at the
// screen's centre, with the version line and the notice line put into the page. The page's
// "btnOK" closes it accepted, "btnCancel" rejected; its "toolbar" cells drag the window. The
// page gets no context menu, selection or hover effects. A page that cannot be shown gives way to
// the two lines as text (WebPageFallback).

#include <QDialog>
#include <QString>
#include <memory>

class QWebEngineView;

namespace morvak {

class AboutPageBridge;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 3076;
    static constexpr int kPageId = 3077;

    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    // "QDK－条码标签打印软件 V3.8 Build n 专业版".
    const QString& VersionLine() const { return versionLine_; }
    const QString& NoticeLine() const { return noticeLine_; }
    QWebEngineView* View() const { return view_; }

signals:
    // The page has been loaded and the two lines put into it.
    void PageReady();

private:
    void FillPage(bool loaded);

    QString versionLine_;
    QString noticeLine_;
    QWebEngineView* view_;
    AboutPageBridge* bridge_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace morvak
