/*
 * A frameless dialog that shows the add-in manager page in a web view and exposes an
 * AddinPageBridge to the page as window.external over a web channel. Page buttons become bridge
 * signals. Install and uninstall go through CallExport, which loads the listed library, runs its
 * registration export and rebuilds the list; ok, cancel and drag close or move the dialog. The
 * list HTML comes from ListAddinCandidates and is written into the page's tdAddinList cell once
 * the page has loaded.
 */
#include "app/frame/CAddinDlg.h"

#include "app/frame/AddinPageBridge.h"
#include "foundation/ClassRegistry.h"
#include "foundation/TypeLibraryInfo.h"
#include "platform/ComResult.h"
#include "platform/SharedLibrary.h"
#include "ui/ControlId.h"
#include "ui/UserFeedback.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <vector>

#include "app/shell/ShellResources.h"
#include "app/shell/WebPageFallback.h"

// Q_INIT_RESOURCE declares its function in the enclosing namespace, so it runs from here.
static void RegisterFrameResources()
{
    Q_INIT_RESOURCE(frame);
}

namespace morvak {

namespace {

constexpr int kWidth = 640;   // 427 dialog units
constexpr int kHeight = 509;  // 313 dialog units
// Only this many characters of a URL sent by the page are parsed.
constexpr int kMaxUrlPath = 500;

using RegistrationExport = HRESULT (*)();

// Libraries whose registration succeeded stay loaded until the program ends.
std::vector<std::unique_ptr<SharedLibrary>>& KeptLibraries()
{
    static std::vector<std::unique_ptr<SharedLibrary>> kept;
    return kept;
}

}  // namespace

CAddinDlg::CAddinDlg(QWidget* parent, const QString& programPath)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), programPath_(programPath), bridge_(new AddinPageBridge(this))
{
    SetControlId(this, kDialogId);
    // The static initialiser registers the frame resources once per process, however many dialogs
    // are made.
    static const bool registered = (RegisterFrameResources(), true);
    (void)registered;
    EnsureShellResources();
    resize(kWidth, kHeight);
    connect(bridge_, &AddinPageBridge::registRequested, this, &CAddinDlg::InstallAddin);
    connect(bridge_, &AddinPageBridge::unregistRequested, this, &CAddinDlg::UninstallAddin);
    connect(bridge_, &AddinPageBridge::okClicked, this, &QDialog::accept);
    connect(bridge_, &AddinPageBridge::cancelClicked, this, &QDialog::reject);
    connect(bridge_, &AddinPageBridge::dragStarted, this, [this] {
        // The page's drag cell moves the frameless window through the platform's system move.
        if (QWindow* window = windowHandle()) window->startSystemMove();
    });
}

// Clears the shared flag first, so a script callback that finishes later does not emit on a
// destroyed dialog.
CAddinDlg::~CAddinDlg()
{
    *alive_ = false;
    delete view_;
}

// Made while the window is being shown, the view would take the window out of its modality.
void CAddinDlg::setVisible(bool visible)
{
    if (visible) MakeView();
    QDialog::setVisible(visible);
}

void CAddinDlg::MakeView()
{
    // Called on every show; the view and its channel are made only once.
    if (view_ != nullptr) return;
    view_ = new QWebEngineView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->setAcceptDrops(false);
    auto* channel = new QWebChannel(view_->page());
    // The page reaches the bridge as window.external through this registration name.
    channel->registerObject(QStringLiteral("external"), bridge_);
    view_->page()->setWebChannel(channel);
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool loaded) {
        // The list is injected only after a successful load. A failed load leaves pageLoaded_
        // false, so ShowList does nothing.
        pageLoaded_ = loaded;
        if (loaded) BuildAddinList();
    });
    FallBackToPageText(*this, *view_, [this] {
        // When the page falls back to plain text, scripting stays off and the list HTML is
        // returned for the fallback to show instead.
        pageLoaded_ = false;
        return BuildAddinList();
    });
    view_->setUrl(QUrl(QStringLiteral("qrc:/html/%1").arg(kPageId)));
}

QString CAddinDlg::BuildAddinList()
{
    listHtml_ = AddinListHtml(ListAddinCandidates(programPath_));
    ShowList();
    return listHtml_;
}

void CAddinDlg::ShowList()
{
    if (view_ == nullptr || !pageLoaded_) return;
    // Wrapping the HTML in a one-element JSON array gives a correctly quoted script literal, which
    // [0] takes back out.
    const QString text = QString::fromUtf8(QJsonDocument(QJsonArray{listHtml_}).toJson(QJsonDocument::Compact));
    const QString script = QStringLiteral("document.getElementById('tdAddinList').innerHTML=%1[0];").arg(text);
    // The callback holds its own copy of the alive flag, so it can check the flag even if the
    // dialog is gone when the script finishes.
    view_->page()->runJavaScript(script, [this, alive = alive_](const QVariant&) {
        if (*alive) emit ListShown();
    });
}

bool CAddinDlg::GetCoclassClsid(const QString& file, QString& classId)
{
    return ReadCoclassIdOfFile(file, classId);
}

bool CAddinDlg::IsClassRegistered(const QString& classId)
{
    return !ProgIdOfClass(classId).isEmpty();
}

QString CAddinDlg::ListedLibrary(const QString& url) const
{
    const QUrl parsed(url.left(kMaxUrlPath), QUrl::StrictMode);
    // A value from the page that is not a valid file URL is treated as a plain path.
    const QString path = parsed.isValid() && parsed.isLocalFile() ? parsed.toLocalFile() : url;
    const QString wanted = QFileInfo(path).canonicalFilePath();
    // A path that does not exist has no canonical form and is refused.
    if (wanted.isEmpty()) return {};
    for (const AddinCandidate& candidate : ListAddinCandidates(programPath_)) {
        // Only a listed spreadsheet or control library matches, so the page cannot make the dialog
        // load any other file. The candidate's own path is returned, not the one from the URL.
        if (candidate.kind != AddinCandidate::Kind::QuickEntry && QFileInfo(candidate.path).canonicalFilePath() == wanted) {
            return candidate.path;
        }
    }
    return {};
}

void CAddinDlg::InstallAddin(const QString& url)
{
    CallExport(url, true);
}

void CAddinDlg::UninstallAddin(const QString& url)
{
    CallExport(url, false);
}

void CAddinDlg::CallExport(const QString& url, bool install)
{
    const QString path = ListedLibrary(url);
    auto library = std::make_unique<SharedLibrary>();
    if (path.isEmpty() || !library->Load(QFileInfo(path).absoluteFilePath())) {
        UserFeedback::Tell(QStringLiteral("不能载入OCX文件!"), this);
        return;
    }
    const auto call = reinterpret_cast<RegistrationExport>(
        library->Symbol(install ? "DllRegisterServer" : "DllUnregisterServer"));
    if (call == nullptr) {
        UserFeedback::Tell(install ? QStringLiteral("找不到DllRegisterServer函数!!!")
                                   : QStringLiteral("找不到DllUnRegisterServer函数!!!"),
                           this);
        return;
    }
    const HRESULT result = call();
    // Installing accepts any success code, while uninstalling accepts only S_OK, so S_FALSE counts
    // as a failed uninstall.
    if (install ? Failed(result) : result != S_OK) {
        UserFeedback::Tell(install ? QStringLiteral("注册失败!") : QStringLiteral("调用DllUnRegisterServer失败!!!"), this);
        return;
    }
    // On any failure above, the library object is destroyed on return; it is kept only after a
    // successful call.
    KeptLibraries().push_back(std::move(library));
    UserFeedback::Tell(install ? QStringLiteral("注册成功!") : QStringLiteral("卸载成功！"), this);
    // Rebuilding reads the registration again, so the row's button switches between install and
    // uninstall.
    BuildAddinList();
}

int RunAddinManager(QWidget* parent)
{
    CAddinDlg dialog(parent);
    return dialog.exec();
}

}  // namespace morvak
