#pragma once
// The object the about page reaches as window.external: its buttons and its drag cells.

#include <QObject>

namespace morvak {

class AboutPageBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void okClicked();
    void cancelClicked();
    void dragStarted();

public slots:
    void ok() { emit okClicked(); }
    void cancel() { emit cancelClicked(); }
    void drag() { emit dragStarted(); }
};

}  // namespace morvak
