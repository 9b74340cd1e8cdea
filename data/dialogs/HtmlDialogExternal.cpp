/*
 * Relays the page's window.external calls to the dialog through zero-delay timers, so they run
 * after the web channel's call has returned. The guarded pointer lets a call queued after the
 * dialog was destroyed do nothing.
 */
#include "data/dialogs/HtmlDialogExternal.h"

#include <QTimer>

#include "data/dialogs/CHtmlDialog.h"

namespace morvak {

HtmlDialogExternal::HtmlDialogExternal(CHtmlDialog* dialog) : QObject(dialog), dialog_(dialog) {}

void HtmlDialogExternal::DatePicker(const QString& id, const QString& format)
{
    QTimer::singleShot(0, dialog_, [dialog = dialog_, id, format] {
        if (dialog) dialog->DatePicker(id, format);
    });
}

void HtmlDialogExternal::ButtonClicked(const QString& id)
{
    QTimer::singleShot(0, dialog_, [dialog = dialog_, id] {
        if (!dialog) return;
        if (id == QLatin1String("ButtonOK")) dialog->accept();
        if (id == QLatin1String("ButtonCancel")) dialog->reject();
    });
}

}  // namespace morvak
