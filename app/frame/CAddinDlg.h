#pragma once
// The add-in manager: a frameless dialog with the page ":/html/328" listing the optional add-ins
// beside the program, whether each is registered, and a button that registers or unregisters it
// by loading the library and calling its registration export. The list is asked of the files and
// the registration each time it is built. The page's "btnOK" and "btnCancel" close it; its
// "toolbar" cells drag it; it has no context menu. The web view is made when the dialog is first
// shown, before its window appears. A page that cannot be shown gives way to the list as text (WebPageFallback).

#include "app/frame/AddinCandidates.h"

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <memory>

class QWebEngineView;

namespace morvak {

class AddinPageBridge;

class CAddinDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 327;
    static constexpr int kPageId = 328;

    explicit CAddinDlg(QWidget* parent = nullptr, const QString& programPath = QCoreApplication::applicationFilePath());
    ~CAddinDlg() override;

    // Lists the candidates anew, puts the list into the page when it is loaded, and gives its HTML.
    QString BuildAddinList();
    const QString& ListHtml() const { return listHtml_; }
    // Register (RegistDll) or unregister (UnRegistDll) the listed library named by a file URL or
    // a path; each ends with a message, and a success rebuilds the list.
    void InstallAddin(const QString& url);
    void UninstallAddin(const QString& url);

    // The first coclass of the file's type library.
    static bool GetCoclassClsid(const QString& file, QString& classId);
    // Whether the user's or the machine's registration names a ProgID for the class.
    static bool IsClassRegistered(const QString& classId);

    QWebEngineView* View() const { return view_; }

    void setVisible(bool visible) override;

signals:
    // The list has been put into the page.
    void ListShown();

private:
    void MakeView();
    void ShowList();
    // The path of a listed library that url names; empty when it names none.
    QString ListedLibrary(const QString& url) const;
    void CallExport(const QString& url, bool install);

    QString programPath_;
    QString listHtml_;
    bool pageLoaded_ = false;
    QWebEngineView* view_ = nullptr;
    AddinPageBridge* bridge_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The main frame's add-in manager command: the dialog, modal.
int RunAddinManager(QWidget* parent);

}  // namespace morvak
