#pragma once
// The add-in library's application object. The library runs inside its host's QApplication and
// never makes one of its own; without one it shows nothing. Its messages are boxes captioned with
// the library's file name without extension ("QDKProAddin"), with the warning icon; it makes
// itself the library's UserFeedback service.

#include <QString>

class QApplication;

namespace morvak {

class CQDKProAddinApp {
public:
    static CQDKProAddinApp& Instance();

    // The host's application, or null.
    static QApplication* Application();
    // The library's file name without extension.
    const QString& AppName() const { return appName_; }

private:
    CQDKProAddinApp();

    QString appName_;
};

}  // namespace morvak
