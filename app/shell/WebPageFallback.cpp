/*
 * Swaps a dialog's web view for a text browser when its page fails: FallBackToPageText watches the
 * view and calls ShowPageText, which finds or builds the browser by object name, so repeated
 * failures only replace its html.
 */
#include "app/shell/WebPageFallback.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace morvak {

namespace {

constexpr char kTextName[] = "pageText";

}  // namespace

void FallBackToPageText(QDialog& dialog, QWebEngineView& view, std::function<QString()> text)
{
    // text is called only when a fallback happens; with the dialog as connection context, both
    // connections end when it is destroyed.
    const auto fallBack = [&dialog, &view, text] { ShowPageText(dialog, view, text()); };
    QObject::connect(&view, &QWebEngineView::loadFinished, &dialog, [fallBack](bool loaded) {
        if (!loaded) fallBack();
    });
    QObject::connect(view.page(), &QWebEnginePage::renderProcessTerminated, &dialog,
                     [fallBack](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                         if (status != QWebEnginePage::NormalTerminationStatus) fallBack();
                     });
}

QTextBrowser* ShowPageText(QDialog& dialog, QWebEngineView& view, const QString& html)
{
    auto* shown = dialog.findChild<QTextBrowser*>(QLatin1String(kTextName));
    if (shown == nullptr) {
        shown = new QTextBrowser(&dialog);
        shown->setObjectName(QLatin1String(kTextName));
        // Links are not followed, so clicking one leaves the text in place.
        shown->setOpenLinks(false);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        view.hide();
        // Only a dialog with a layout gets the browser and button appended below its existing
        // widgets.
        if (QLayout* layout = dialog.layout()) {
            layout->addWidget(shown);
            layout->addWidget(buttons);
        }
    }
    shown->setHtml(html);
    return shown;
}

}  // namespace morvak
