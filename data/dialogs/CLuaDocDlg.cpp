/*
 * Shows the built-in Lua manual in a top-level text browser. "res:" URLs are mapped to
 * "qrc:/luadoc/" resources when a page is requested, and the same mapping is written into each
 * loaded HTML page.
 */
#include "data/dialogs/CLuaDocDlg.h"

#include <QRegularExpression>

#include "ui/ControlId.h"

// Q_INIT_RESOURCE declares its function in the enclosing namespace, so it runs from here.
static void InitLuaDocResources()
{
    Q_INIT_RESOURCE(luadoc);
}

namespace morvak {

namespace {

const QString kResourcePrefix = QStringLiteral("qrc:/luadoc/");

}  // namespace

CLuaDocDlg::CLuaDocDlg()
{
    InitLuaDocResources();
    SetControlId(this, kDialogId);
    setWindowTitle(QStringLiteral("Lua 5.3 参考手册"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setOpenExternalLinks(true);
    resize(900, 640);
    // The start page goes through ResourceUrl like any link, so it loads as "qrc:/luadoc/15125".
    setSource(QUrl(QStringLiteral("res:/%1").arg(kStartPage)));
}

void CLuaDocDlg::Show(std::unique_ptr<CLuaDocDlg>& window)
{
    if (!window) window = std::make_unique<CLuaDocDlg>();
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

QUrl CLuaDocDlg::ResourceUrl(const QUrl& url)
{
    if (url.scheme() != QLatin1String("res")) return url;
    // The leading slash is dropped, so "res:/15126#2.1" gives "qrc:/luadoc/15126#2.1";
    // "res:/#15122" has an empty page, so its fragment names the page and gives
    // "qrc:/luadoc/15122".
    const QString page = url.path().mid(1);
    if (page.isEmpty()) return QUrl(kResourcePrefix + url.fragment());
    QUrl resolved(kResourcePrefix + page);
    resolved.setFragment(url.fragment());
    return resolved;
}

QVariant CLuaDocDlg::loadResource(int type, const QUrl& name)
{
    QVariant data = QTextBrowser::loadResource(type, ResourceUrl(name));
    if (type != QTextDocument::HtmlResource || !data.isValid()) return data;
    // The page's own links go straight to the built-in resources.
    static const QRegularExpression resLink(QStringLiteral("\"res:/#?"));
    // The loaded page may come back as bytes, read as UTF-8, or as text.
    QString html = data.typeId() == QMetaType::QByteArray ? QString::fromUtf8(data.toByteArray()) : data.toString();
    html.replace(resLink, QLatin1Char('"') + kResourcePrefix);
    return html;
}

}  // namespace morvak
