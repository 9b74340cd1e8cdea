#pragma once
// The object the add-in manager's page reaches as window.external: install and uninstall by the
// library's file URL, its two buttons and its drag cells.

#include <QObject>
#include <QString>

namespace morvak {

class AddinPageBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void registRequested(const QString& url);
    void unregistRequested(const QString& url);
    void okClicked();
    void cancelClicked();
    void dragStarted();

public slots:
    void RegistDll(const QString& url) { emit registRequested(url); }
    void UnRegistDll(const QString& url) { emit unregistRequested(url); }
    void ok() { emit okClicked(); }
    void cancel() { emit cancelClicked(); }
    void drag() { emit dragStarted(); }
};

}  // namespace morvak
