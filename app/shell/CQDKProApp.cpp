/*
 * Decides what one start of the program does and runs it. InitInstance parses the command line and
 * either finishes a one-shot command (install, uninstall, preview) by returning false, hands an
 * "--open" file to a running designer, or calls StartDesigner. StartDesigner then watches
 * termination signals, loads options and the code page, prepares the data root, listens on the
 * instance channel, makes the main window, shows the welcome dialog and finally opens the file.
 * RequestQuit sets quitRequested_, which StartDesigner and Run both check. ExitInstance runs from
 * Run and again from the destructor, and its second run finds nothing left to release.
 */
#include "app/shell/CQDKProApp.h"

#include "app/shell/CAboutDlg.h"
#include "app/shell/CWelcomeDlg.h"
#include "app/shell/CQDKClientView.h"
#include "app/shell/InstanceChannel.h"
#include "app/shell/ShellResources.h"
#include "app/shell/ShellShortcuts.h"
#include "app/shell/ShippedData.h"
#include "app/shell/TerminationSignal.h"
#include "foundation/AppFolders.h"
#include "foundation/AppOptions.h"
#include "foundation/CIniFile.h"
#include "foundation/CQDKClientData.h"
#include "foundation/SpecialFile.h"
#include "foundation/TextConversion.h"
#include "model/file/PictureBudget.h"
#include "printing/jobs/dialogs/CQDKPreviewPro.h"
#include "ui/UserFeedback.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <sys/stat.h>

namespace morvak {

namespace {

// The same kind is used to send the file and to recognise it on arrival.
const QString kOpenMessage = QStringLiteral("open");

enum class ReadResult { Ok, Empty, Failed, NotRegularFile };

// The whole file into bytes; a FIFO or device is not opened.
ReadResult ReadWholeFile(QFile& file, QByteArray& bytes)
{
    // Checked before open, so reading never blocks on a FIFO.
    if (IsSpecialFile(file.fileName())) return ReadResult::NotRegularFile;
    if (!file.open(QIODevice::ReadOnly)) return ReadResult::Failed;
    const qint64 size = file.size();
    // A zero-length file is reported apart from a failed read, so callers can give it its own
    // message.
    if (size == 0) return ReadResult::Empty;
    bytes = file.readAll();
    // A short read counts as failure, e.g. a file truncated between size() and readAll().
    if (file.error() != QFileDevice::NoError || bytes.size() != size) return ReadResult::Failed;
    return ReadResult::Ok;
}

bool IsExistingFile(const QString& path)
{
    const QFileInfo info(path);
    // Non-directories such as FIFOs pass here; ReadWholeFile refuses them later.
    return info.exists() && !info.isDir();
}

// Whether both paths name one file, links (symbolic and hard) followed.
bool IsSameFile(const QString& first, const QString& second)
{
    struct stat a {};
    struct stat b {};
    // False whenever either path cannot be stat'ed; otherwise one device and inode means one file.
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The ANSI code page from [DEFAULT] CodePage of the program's ini; GBK when unset.
void ApplyCodePageSetting()
{
    QString codePage;
    CIniFile(GetAppIniPath()).ReadString(QStringLiteral("DEFAULT"), QStringLiteral("CodePage"), codePage);
    // An empty or missing setting leaves the current code page as it is.
    if (!codePage.isEmpty()) SetAnsiCodePage(codePage.toStdString());
}

}  // namespace

CQDKProApp::CQDKProApp()
{
    EnsureShellResources();
    CQDKClientData::Instance().Init();
    logsFolder_ = CQDKClientData::Instance().UserFilesFolder() + QStringLiteral("/Logs");
    // The default runner shows the preview modally and returns only once it closes.
    previewRunner_ = [](int32_t mode, const PrintRequest& request) {
        CQDKPreviewPro window(mode, request);
        window.exec();
    };
}

CQDKProApp::~CQDKProApp()
{
    // Safe after Run's ExitInstance: the channel is already null and the window already reset.
    ExitInstance();
}

bool CQDKProApp::InitInstance(const QStringList& args)
{
    CQDKCommandLineInfo commandLine;
    commandLine.ParseCommandLine(args);
    exitCode_ = 0;
    // Loaded before the switch, so the preview command reads labels with the same limits.
    LoadPictureBudget(GetAppIniPath());  // the preview command reads labels as the designer does
    switch (commandLine.Kind()) {
    case CQDKCommandLineInfo::Command::Install:
        InstallShortcuts();
        return false;
    case CQDKCommandLineInfo::Command::Uninstall:
        UninstallShortcuts();
        return false;
    case CQDKCommandLineInfo::Command::Preview:
        WatchTermination();
        // Kind returns Preview only with at least three parameters, so indexes 1 and 2 exist; raw
        // values keep a path such as "/tmp/a.lbl" whole, which Params would give as "tmp/a.lbl".
        exitCode_ = Preview(commandLine.RawParams()[1], commandLine.RawParams()[2]);
        return false;
    case CQDKCommandLineInfo::Command::Open:
        // A running designer takes the file; without one this start becomes the designer.
        if (InstanceChannel::Send(kOpenMessage, QFileInfo(commandLine.OpenFile()).absoluteFilePath().toUtf8())) {
            return false;
        }
        break;
    case CQDKCommandLineInfo::Command::Designer:
        break;
    }
    return StartDesigner(commandLine);
}

// SIGTERM, SIGINT and SIGHUP end the program as its quit command does: every running loop ends,
// and a window printing stops its job at the next item before it goes.
void CQDKProApp::WatchTermination()
{
    // Guards against a second signal watcher.
    if (termination_ != nullptr) return;
    termination_ = new TerminationSignal(this);
    connect(termination_, &TerminationSignal::Requested, this, &CQDKProApp::RequestQuit);
}

bool CQDKProApp::StartDesigner(const CQDKCommandLineInfo& commandLine)
{
    WatchTermination();

    // A missing or damaged ini gives the defaults.
    LoadAppOptions(GetAppIniPath());
    ApplyCodePageSetting();
    PrepareDataRoot(CQDKClientData::Instance().ProgramFolder());

    channel_ = new InstanceChannel(this);
    // The print handler is set before Listen, so data arriving at once is already routed.
    channel_->SetPrintHandler(&CQDKClientView::RoutePrintData);
    connect(channel_, &InstanceChannel::MessageReceived, this, [this](const QString& kind, const QByteArray& payload) {
        if (kind == kOpenMessage) OpenDocumentFile(QString::fromUtf8(payload));
    });
    channel_->Listen();  // another designer already listening keeps the files for itself

    if (mainWindowFactory_) {
        mainWindow_ = mainWindowFactory_();
        // A factory that returns null ends the start with exit code 1 and no window.
        if (!mainWindow_) {
            exitCode_ = 1;
            return false;
        }
    } else {
        mainWindow_ = std::make_unique<QMainWindow>();
        mainWindow_->setWindowTitle(QStringLiteral("QDK专业版"));
    }
    mainWindow_->setAcceptDrops(true);
    mainWindow_->installEventFilter(this);

    // A quit before the welcome skips it; a quit during it ends its loop, and the next check stops
    // the start.
    if (!quitRequested_) {
        CWelcomeDlg welcome(nullptr, settings_.welcomeMs);
        welcome.exec();
    }
    if (quitRequested_) return false;
    mainWindow_->showMaximized();
    SetQuickEntryFolder(PluginFolder());

    // Reached with Open only when Send failed; the file opens after the window is shown.
    if (commandLine.Kind() == CQDKCommandLineInfo::Command::Open) OpenDocumentFile(commandLine.OpenFile());
    return true;
}

int CQDKProApp::Run()
{
    // exit() before the loop starts would not stop a later exec(), so a quit already requested
    // skips the loop.
    const int code = quitRequested_ ? 0 : QApplication::exec();
    ExitInstance();
    return code;
}

int CQDKProApp::ExitInstance()
{
    if (channel_ != nullptr) {
        delete channel_;
        channel_ = nullptr;
    }
    mainWindow_.reset();
    return CQDKClientApp::ExitInstance();
}

bool CQDKProApp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mainWindow_.get()) return QObject::eventFilter(watched, event);
    const auto localFiles = [](const QMimeData* data) {
        QStringList files;
        if (data == nullptr) return files;
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) files.append(url.toLocalFile());
        }
        return files;
    };
    if (event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        // Drags without local files are not accepted and go on to the window.
        if (localFiles(drag->mimeData()).isEmpty()) return false;
        drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = localFiles(drop->mimeData());
        if (files.isEmpty()) return false;
        drop->acceptProposedAction();
        // Each dropped local file, in drop order.
        for (const QString& file : files) OpenDocumentFile(file);
        return true;
    }
    return false;
}

void CQDKProApp::RequestQuit()
{
    quitRequested_ = true;
    // Ends every running loop: the welcome window's, a message box's and the program's.
    QApplication::exit(0);
}

void CQDKProApp::OnAppAbout()
{
    CAboutDlg about(mainWindow_.get());
    about.exec();
}

void CQDKProApp::OpenDocumentFile(const QString& path)
{
    // Recorded and signalled only; the signal's receivers do the opening.
    filesToOpen_.append(path);
    emit OpenFileRequested(path);
}

QString CQDKProApp::PluginFolder() const
{
    return settings_.pluginFolder.isEmpty() ? QCoreApplication::applicationDirPath() : settings_.pluginFolder;
}

int CQDKProApp::Preview(const QString& labelPath, const QString& dataPath)
{
    UserFeedback& feedback = UserFeedback::Current();
    if (!IsExistingFile(labelPath)) {
        feedback.message(QStringLiteral("标签文件不存在"));
        return 1;
    }
    if (!IsExistingFile(dataPath)) {
        feedback.message(QStringLiteral("打印数据不存在"));
        return 1;
    }
    // The print-data file is deleted after reading; the label file never is.
    if (IsSameFile(labelPath, dataPath)) {
        feedback.message(QStringLiteral("打印数据文件不能是标签文件！"));
        return 1;
    }
    PrintRequest request;
    // 0 marks the command-line preview, where FillPrintRequest uses 1.
    request.source = 0;

    QFile label(labelPath);
    QByteArray labelBytes;
    switch (ReadWholeFile(label, labelBytes)) {
    case ReadResult::Empty:
        feedback.message(QStringLiteral("标签文件已损坏！"));
        return 1;
    case ReadResult::Failed:
        feedback.message(QStringLiteral("标签读取出错！"));
        return 1;
    case ReadResult::NotRegularFile:
        feedback.message(NotRegularFileMessage(labelPath));
        return 1;
    case ReadResult::Ok:
        break;
    }
    request.labelBytes.assign(labelBytes.begin(), labelBytes.end());

    // From here the print-data file goes on every path: it was handed over for this run only.
    QFile data(dataPath);
    QByteArray dataBytes;
    const ReadResult dataRead = ReadWholeFile(data, dataBytes);
    data.close();
    // Removed even when reading failed, after the handle was closed.
    QFile::remove(dataPath);
    if (dataRead == ReadResult::NotRegularFile) {
        feedback.message(NotRegularFileMessage(dataPath));
        return 1;
    }
    if (dataRead != ReadResult::Ok) {
        feedback.message(dataRead == ReadResult::Empty ? QStringLiteral("打印数据文件已损坏！")
                                                       : QStringLiteral("打印数据读取出错！"));
        return 1;
    }
    request.printData.assign(dataBytes.constData(), static_cast<size_t>(dataBytes.size()));
    // Returns 0 even when no runner is set.
    if (previewRunner_) previewRunner_(0, request);
    return 0;
}

}  // namespace morvak
