#pragma once
// The object an HTML dialog's page reaches as window.external: the calendar button's DatePicker
// and the clicks of the page's buttons. Calls are carried out after the channel's message has
// been handled, so a dialog they open has its own event loop.

#include <QObject>
#include <QPointer>
#include <QString>

namespace morvak {

class CHtmlDialog;

class HtmlDialogExternal : public QObject {
    Q_OBJECT
public:
    explicit HtmlDialogExternal(CHtmlDialog* dialog);

    Q_INVOKABLE void DatePicker(const QString& id, const QString& format);
    // "ButtonOK" accepts, "ButtonCancel" rejects; other ids do nothing.
    Q_INVOKABLE void ButtonClicked(const QString& id);

private:
    QPointer<CHtmlDialog> dialog_;
};

}  // namespace morvak
