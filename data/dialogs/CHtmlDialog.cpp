/*
 * Shows an HTML form in a web view and moves values between it and the dialog. The page loads on
 * the first show; once it has loaded, FormHtml is placed into divContent and formShown is emitted.
 * Scripts injected at document creation connect the page, through QWebChannel, to an
 * HtmlDialogExternal object as window.external, so page buttons and Escape reach the dialog.
 * accept reads the InputNames values asynchronously, passes them to ApplyValues and only then
 * closes. DatePicker writes a chosen date back into a page element.
 */
#include "data/dialogs/CHtmlDialog.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "data/FormInputHtml.h"
#include "data/dialogs/CDatePickerDlg.h"
#include "data/dialogs/HtmlDialogExternal.h"
#include "foundation/DateFormat.h"

// Q_INIT_RESOURCE declares its function in the enclosing namespace, so it runs from here. The call
// also keeps the resource object in the link of a static library.
static void RegisterFormPages()
{
    Q_INIT_RESOURCE(html);
}

namespace morvak {

namespace {

constexpr const char* kPageUrl = "qrc:/html/15218.html";

// Makes the channel's object the page's window.external and sends the page buttons' clicks to it.
constexpr const char* kChannelScript = R"(
new QWebChannel(qt.webChannelTransport, function (channel) {
    var external = channel.objects.external;
    window.external = external;
    document.addEventListener('click', function (event) {
        var id = event.target && event.target.id;
        if (id === 'ButtonOK' || id === 'ButtonCancel') external.ButtonClicked(id);
    });
});
)";

// Escape cancels as "ButtonCancel" does; Enter breaks the line in a text area and does nothing
// anywhere else.
constexpr const char* kKeysScript = R"(
document.addEventListener('keydown', function (event) {
    if (event.key === 'Escape' && window.external && window.external.ButtonClicked) {
        event.preventDefault();
        window.external.ButtonClicked('ButtonCancel');
        return;
    }
    if (event.key !== 'Enter') return;
    var active = document.activeElement;
    if (active && active.tagName && active.tagName.toUpperCase() === 'TEXTAREA') return;
    event.preventDefault();
    event.stopPropagation();
}, true);
)";

// The values of the elements with these ids or names, as a JSON object of those found.
constexpr const char* kReadScript = R"(
(function (ids) {
    var found = {};
    for (var i = 0; i < ids.length; ++i) {
        var element = document.getElementById(ids[i]) || document.getElementsByName(ids[i])[0];
        if (!element) continue;
        var value = element.value;
        found[ids[i]] = typeof value === 'string' ? value : '';
    }
    return JSON.stringify(found);
})([%1])
)";

// Sets the value of the element found by id, or else by name; a missing element is ignored.
constexpr const char* kWriteScript = R"(
(function (id, text) {
    var element = document.getElementById(id) || document.getElementsByName(id)[0];
    if (element) element.value = text;
})(%1, %2)
)";

QString JavaScriptString(const QString& text)
{
    // Wraps the escaped text in single quotes so it can be spliced into a script as a literal; for
    // example, ab becomes 'ab'.
    return QLatin1Char('\'') + JavaScriptStringContent(text) + QLatin1Char('\'');
}

QWebEngineScript DocumentScript(const QString& name, const QString& source)
{
    QWebEngineScript script;
    script.setName(name);
    // Injecting at document creation puts window.external and the key handler in place before the
    // page's own code runs. MainWorld lets the page see them, and frames inside the page get none
    // of it.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(source);
    return script;
}

QString WebChannelLibrary()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    // A file that cannot be opened gives an empty library text.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool PickWithCalendar(QWidget* parent, QDate& date)
{
    CDatePickerDlg picker(parent);
    // A cancelled picker or an invalid date gives false.
    if (picker.exec() != QDialog::Accepted) return false;
    date = picker.PickedDate();
    return date.isValid();
}

}  // namespace

// datePicker starts as the calendar dialog and can be replaced.
CHtmlDialog::CHtmlDialog(QWidget* parent) : QDialog(parent), datePicker(PickWithCalendar), view_(new QWebEngineView(this))
{
    RegisterFormPages();
    setWindowTitle(QStringLiteral("编辑打印数据"));
    // With drops off, a dropped file or link cannot replace the form page.
    view_->setAcceptDrops(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    auto* channel = new QWebChannel(this);
    // It is registered as "external", the name kChannelScript reads from channel.objects.
    channel->registerObject(QStringLiteral("external"), new HtmlDialogExternal(this));
    view_->page()->setWebChannel(channel);
    // The scripts are installed before any load, so they apply to the first page.
    InstallScripts();
    connect(view_, &QWebEngineView::loadFinished, this, &CHtmlDialog::OnLoadFinished);
}

void CHtmlDialog::InstallScripts()
{
    QWebEngineScriptCollection& scripts = view_->page()->scripts();
    scripts.insert(DocumentScript(QStringLiteral("external"), WebChannelLibrary() + QLatin1String(kChannelScript)));
    scripts.insert(DocumentScript(QStringLiteral("keys"), QString::fromLatin1(kKeysScript)));
}

void CHtmlDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show, but loadStarted_ makes the page load only once.
    if (loadStarted_) return;
    loadStarted_ = true;
    view_->load(QUrl(QString::fromLatin1(kPageUrl)));
}

void CHtmlDialog::OnLoadFinished(bool ok)
{
    if (!ok) return;
    const QString html = FormHtml();
    // With no form HTML, the page is left as it is and formShown follows at once.
    if (html.isEmpty()) {
        formShown_ = true;
        emit formShown();
        return;
    }
    const QString script =
        QStringLiteral("document.getElementById('divContent').innerHTML = %1;").arg(JavaScriptString(html));
    // The QPointer guards against a callback that arrives after the dialog is destroyed.
    view_->page()->runJavaScript(script, [dialog = QPointer<CHtmlDialog>(this)](const QVariant&) {
        if (!dialog) return;
        dialog->formShown_ = true;
        emit dialog->formShown();
    });
}

void CHtmlDialog::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter are swallowed so QDialog never presses a button on them; closing goes
    // through the page.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CHtmlDialog::accept()
{
    // reading_ drops repeated accepts while a read is running, for example on a double click.
    if (reading_) return;
    reading_ = true;
    QStringList names;
    for (const QString& name : InputNames()) names.append(JavaScriptString(name));
    // For example, names a and b make the script's argument ['a','b'].
    const QString script = QString::fromLatin1(kReadScript).arg(names.join(QLatin1Char(',')));
    view_->page()->runJavaScript(script, [dialog = QPointer<CHtmlDialog>(this)](const QVariant& result) {
        if (dialog) dialog->OnValuesRead(result);
    });
}

void CHtmlDialog::OnValuesRead(const QVariant& result)
{
    reading_ = false;
    if (result.typeId() != QMetaType::QString) return;  // the page is gone; the user may try again
    std::map<QString, QString> found;
    const QJsonObject values = QJsonDocument::fromJson(result.toString().toUtf8()).object();
    // Only elements the page found appear here; values that were not strings arrive as ''.
    for (auto it = values.begin(); it != values.end(); ++it) found[it.key()] = it.value().toString();
    ApplyValues(found);
    QDialog::accept();
}

void CHtmlDialog::DatePicker(const QString& id, const QString& format)
{
    QDate date;
    if (!datePicker || !datePicker(this, date)) return;
    QString text;
    // The date is taken at midnight as seconds since the epoch. If formatting fails, the page
    // element is left unchanged.
    if (!FormatDateTime(QDateTime(date, QTime(0, 0)).toSecsSinceEpoch(), format, text)) return;
    view_->page()->runJavaScript(QString::fromLatin1(kWriteScript).arg(JavaScriptString(id), JavaScriptString(text)));
}

}  // namespace morvak
