/*
 * Builds the about box around a web view. The constructor composes the version and notice lines
 * and centres the window. It exposes the bridge to the page as "external" through a web channel,
 * wires the bridge's signals to accept, reject and a system move, and loads the page last. When
 * loading finishes, FillPage writes the lines into the page by script. It emits PageReady from the
 * script's callback, guarded by the shared alive flag that the destructor clears.
 */
#include "app/shell/CAboutDlg.h"

#include "app/shell/AboutPageBridge.h"
#include "app/shell/AppVersion.h"
#include "app/shell/ShellResources.h"
#include "app/shell/ShellTexts.h"
#include "app/shell/WebPageFallback.h"
#include "ui/ControlId.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

namespace morvak {

namespace {

constexpr int kWidth = 502;
constexpr int kHeight = 350;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), view_(new QWebEngineView(this)),
      bridge_(new AboutPageBridge(this))
{
    SetControlId(this, kDialogId);
    EnsureShellResources();
    const AppVersion version = ProgramVersion();
    versionLine_ = QStringLiteral("QDK－条码标签打印软件 V%1.%2 Build %3 专业版")
                       .arg(version.major)
                       .arg(version.minor)
                       .arg(version.build);
    noticeLine_ = morvak::NoticeLine();

    resize(kWidth, kHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres on the primary screen's available area: a centre of (960, 540) puts the top-left
        // corner at (709, 365).
        move(screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setContextMenuPolicy(Qt::NoContextMenu);

    auto* channel = new QWebChannel(view_->page());
    channel->registerObject(QStringLiteral("external"), bridge_);
    view_->page()->setWebChannel(channel);
    connect(bridge_, &AboutPageBridge::okClicked, this, &QDialog::accept);
    connect(bridge_, &AboutPageBridge::cancelClicked, this, &QDialog::reject);
    connect(bridge_, &AboutPageBridge::dragStarted, this, [this] {
        // Without a native window handle, a drag does nothing.
        if (QWindow* window = windowHandle()) window->startSystemMove();
    });
    connect(view_, &QWebEngineView::loadFinished, this, &CAboutDlg::FillPage);
    FallBackToPageText(*this, *view_, [this] {
        return QStringLiteral("<p>%1</p><p>%2</p>").arg(versionLine_.toHtmlEscaped(), noticeLine_.toHtmlEscaped());
    });
    // Loaded last, once the channel, the loadFinished hook and the fallback are in place.
    view_->setUrl(QUrl(QStringLiteral("qrc:/html/%1").arg(kPageId)));
}

CAboutDlg::~CAboutDlg()
{
    // A script still running reports into a dialog that is gone.
    *alive_ = false;
    // Deleting the view here, before QObject deletes the children, ends the page while the
    // dialog's members still exist.
    delete view_;
}

void CAboutDlg::FillPage(bool loaded)
{
    if (!loaded) return;
    QJsonObject lines;
    // An empty line is left out, so that element keeps the page's own text.
    if (!versionLine_.isEmpty()) lines.insert(QStringLiteral("txtVersion"), versionLine_);
    if (!noticeLine_.isEmpty()) lines.insert(QStringLiteral("txtCopyRight"), noticeLine_);
    const QString json = QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact));
    const QString script = QStringLiteral(
                               "(function(lines){for(var id in lines){var e=document.getElementById(id);"
                               "if(e)e.textContent=lines[id];}})(%1);")
                               .arg(json);
    // The lambda holds its own copy of the shared flag, so it can still check the flag after the
    // dialog is destroyed.
    view_->page()->runJavaScript(script, [this, alive = alive_](const QVariant&) {
        if (*alive) emit PageReady();
    });
}

}  // namespace morvak
