#pragma once
// The add-in library loaded the way the spreadsheet program loads it: dlopen by absolute path,
// its class factory from DllGetClassObject, a new add-in object connected to the sheet window's
// host, and the ribbon it describes built as a toolbar of the window. The object is disconnected
// and released when the session ends; the library is never unloaded (objects of the library,
// such as its resources, may still be referenced).

#include <QList>
#include <QPointer>
#include <QString>
#include <QToolBar>

class QAction;

namespace morvak {

class IDTExtensibility2;
class IQDKProAddinCtrl;
class IRibbonExtensibility;
class SheetWindow;

class AddinSession {
public:
    AddinSession() = default;
    ~AddinSession();
    AddinSession(const AddinSession&) = delete;
    AddinSession& operator=(const AddinSession&) = delete;

    // Loads the library, connects a new add-in object to window's host and gives window the
    // ribbon's toolbar. False with the reason in error (nothing connected then).
    bool Start(const QString& libraryPath, SheetWindow& window, QString& error);
    // Disconnects and releases the object; the toolbar goes.
    void End();

    IQDKProAddinCtrl* Object() const { return control_; }
    QToolBar* Ribbon() const { return toolbar_; }
    // The toolbar's buttons in ribbon order (named by their ribbon ids).
    QList<QAction*> Buttons() const;

private:
    bool BuildRibbon(SheetWindow& window, QString& error);

    void* library_ = nullptr;
    IDTExtensibility2* connection_ = nullptr;
    IQDKProAddinCtrl* control_ = nullptr;
    QPointer<QToolBar> toolbar_;
};

}  // namespace morvak
