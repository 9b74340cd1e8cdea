/*
 * Implements the add-in object the host connects to. OnConnection takes the host's SheetHost,
 * builds a five-button menu for one host version, and reads the ini, folder and label paths.
 * Ribbon callbacks arrive by name through GetIDsOfNames and Invoke, and menu clicks arrive through
 * MenuSink; both end in RunCommand, which hands the shared paths to the command handler. The
 * lifetime is counted in refs_ through the inner unknown, or in the outer object when aggregated,
 * and each live object holds a module lock.
 */
#include "addin/com/CQDKProAddinCtrl.h"

#include "addin/com/AddinRibbon.h"
#include "addin/com/CQDKProAddinApp.h"
#include "addin/com/CQDKProAddinModule.h"
#include "addin/com/QDKProAddinLib.h"
#include "addin/local/AddinIniPath.h"
#include "foundation/CIniFile.h"
#include "model/file/PictureBudget.h"
#include "platform/DataRoot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <limits>

namespace morvak {

namespace {

// The PNG picture numbered id, or empty.
QByteArray PngResource(int id)
{
    // Keeps the resource's bytes only if they decode as a PNG image, so a missing or broken
    // resource gives an empty array and GetImage fails.
    QFile file(QStringLiteral(":/addin/png/%1").arg(id));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "png");
    return reader.canRead() && !reader.read().isNull() ? bytes : QByteArray();
}

// A missing resource gives a null image.
QImage MenuFace(int id)
{
    return QImage(QStringLiteral(":/addin/face/%1").arg(id));
}

}  // namespace

CQDKProAddinCtrl::CQDKProAddinCtrl(ComUnknown* outer) : outer_(outer), handler_(&DefaultAddinCommands())
{
    // The inner unknown reaches the object's count and interfaces through self, so this must be
    // set before any query.
    inner_.self = this;
    // Makes sure the application object exists, which installs the add-in's UserFeedback.
    CQDKProAddinApp::Instance();
    // Keeps the library loaded while this object lives; the destructor unlocks.
    CQDKProAddinModule::Instance().Lock();
    // Sink i is bound to menu entry i, the same index BuildMenu uses for button i.
    for (size_t i = 0; i < sinks_.size(); ++i) {
        sinks_[i].owner = this;
        sinks_[i].command = AddinMenuEntries()[i].command;
    }
}

CQDKProAddinCtrl::~CQDKProAddinCtrl()
{
    // Disconnects and releases any buttons left, then drops the references OnConnection took.
    ReleaseMenu();
    if (application_ != nullptr) application_->Release();
    if (addinInstance_ != nullptr) addinInstance_->Release();
    CQDKProAddinModule::Instance().Unlock();
}

HRESULT CQDKProAddinCtrl::QueryInterface(const char* iid, void** out)
{
    // When aggregated, every query and reference goes to the outer object; otherwise it goes to
    // the inner unknown.
    return outer_ != nullptr ? outer_->QueryInterface(iid, out) : inner_.QueryInterface(iid, out);
}

uint32_t CQDKProAddinCtrl::AddRef()
{
    return outer_ != nullptr ? outer_->AddRef() : inner_.AddRef();
}

uint32_t CQDKProAddinCtrl::Release()
{
    return outer_ != nullptr ? outer_->Release() : inner_.Release();
}

HRESULT CQDKProAddinCtrl::InnerUnknown::QueryInterface(const char* iid, void** out)
{
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // Any interface but IUnknown goes to InterfaceOf, whose AddRef counts on the outer object when
    // aggregated.
    if (!SameInterfaceId(iid, ComUnknown::kIid)) return self->InterfaceOf(iid, out);
    // The object's identity: its first interface, or inside an outer object this inner unknown.
    if (self->outer_ != nullptr) *out = static_cast<ComUnknown*>(this);
    else *out = static_cast<IQDKProAddinCtrl*>(self);
    // Counts on this object's own refs_, since the identity handed out is either the inner unknown
    // or the object itself.
    AddRef();
    return S_OK;
}

uint32_t CQDKProAddinCtrl::InnerUnknown::AddRef()
{
    return ++self->refs_;
}

uint32_t CQDKProAddinCtrl::InnerUnknown::Release()
{
    const uint32_t refs = --self->refs_;
    // The count starts at 0, so the first AddRef gives 1 and the matching last Release deletes the
    // object.
    if (refs == 0) delete self;
    return refs;
}

HRESULT CQDKProAddinCtrl::InterfaceOf(const char* iid, void** out)
{
    // The dispatch identifier yields the same pointer as the object's own interface.
    if (SameInterfaceId(iid, IQDKProAddinCtrl::kIid) || SameInterfaceId(iid, IQDKProAddinCtrl::kDispatchIid)) {
        *out = static_cast<IQDKProAddinCtrl*>(this);
    } else if (SameInterfaceId(iid, ISupportErrorInfo::kIid)) {
        *out = static_cast<ISupportErrorInfo*>(this);
    } else if (SameInterfaceId(iid, IDTExtensibility2::kIid)) {
        *out = static_cast<IDTExtensibility2*>(this);
    } else if (SameInterfaceId(iid, IRibbonExtensibility::kIid)) {
        *out = static_cast<IRibbonExtensibility*>(this);
    } else {
        return E_NOINTERFACE;
    }
    AddRef();  // counted by the owner of the object
    return S_OK;
}

HRESULT CQDKProAddinCtrl::GetIDsOfNames(const QString& name, int32_t* dispId)
{
    if (dispId == nullptr) return E_POINTER;
    // The found method's dispId is the number that Invoke switches on.
    const TypeLibraryMethod* method = AddinTypeLibrary().FindMethod(name);
    if (method == nullptr) return DISP_E_UNKNOWNNAME;
    *dispId = method->dispId;
    return S_OK;
}

HRESULT CQDKProAddinCtrl::Invoke(int32_t dispId, ComUnknown* ribbonControl)
{
    // Identifiers 1 to 5 map to the five commands, none of which uses the ribbon control.
    switch (dispId) {
    case 1: return PrintLine(ribbonControl);
    case 2: return PrintPage(ribbonControl);
    case 3: return PrintSelect(ribbonControl);
    case 4: return PrintConfig(ribbonControl);
    case 5: return DesignLabel(ribbonControl);
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT CQDKProAddinCtrl::PrintLine(ComUnknown*)
{
    return RunCommand(AddinCommand::PrintLine);
}

HRESULT CQDKProAddinCtrl::PrintPage(ComUnknown*)
{
    return RunCommand(AddinCommand::PrintPage);
}

HRESULT CQDKProAddinCtrl::PrintSelect(ComUnknown*)
{
    return RunCommand(AddinCommand::PrintSelect);
}

HRESULT CQDKProAddinCtrl::PrintConfig(ComUnknown*)
{
    return RunCommand(AddinCommand::PrintConfig);
}

HRESULT CQDKProAddinCtrl::DesignLabel(ComUnknown*)
{
    return RunCommand(AddinCommand::DesignLabel);
}

void CQDKProAddinCtrl::SetCommandHandler(AddinCommandHandler* handler)
{
    // Null restores the default handler, so handler_ is never null.
    handler_ = handler != nullptr ? handler : &DefaultAddinCommands();
}

HRESULT CQDKProAddinCtrl::RunCommand(AddinCommand command)
{
    // Every command but the designer works on the host's sheet.
    if (application_ == nullptr && command != AddinCommand::DesignLabel) return S_OK;
    // With no host, only DesignLabel gets here, and its context then holds a null host.
    SheetHost* host = application_;
    if (host != nullptr) host->AddRef();  // a dialog's own loop may see the host disconnect
    // The context starts from the current label path; only a successful run writes the command's
    // label path back.
    AddinCommandContext context{host, addinFolder_, iniPath_, labelPath_};
    try {
        const HRESULT result = handler_->Run(command, context);
        if (Succeeded(result)) labelPath_ = context.labelPath;
    } catch (...) {
        // A failing command ends without effect.
    }
    if (host != nullptr) host->Release();
    // The host always gets S_OK, whatever the command returned.
    return S_OK;
}

int32_t CQDKProAddinCtrl::LeadingInt(const QString& text)
{
    // Skips spaces and the characters from tab through carriage return.
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || (text[i] >= QLatin1Char('\t') && text[i] <= QLatin1Char('\r')))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) negative = text[i++] == QLatin1Char('-');
    int64_t value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        // The value stops growing at 2147483648, so a long digit run cannot overflow, and
        // "-2147483648" still fits after negation.
        value = std::min<int64_t>(value * 10 + (text[i].unicode() - u'0'), int64_t{std::numeric_limits<int32_t>::max()} + 1);
    }
    if (negative) value = -value;
    // For example, " -12abc" gives -12, "99999999999" gives 2147483647, and "abc" gives 0.
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

HRESULT CQDKProAddinCtrl::GetImage(const QString* imageId, QByteArray* picture)
{
    if (picture == nullptr) return E_POINTER;
    picture->clear();
    // The number is cut to 16 bits, so "-1" asks for picture 65535 and "70000" for 4464; a null id
    // reads as 0.
    const int id = static_cast<uint16_t>(LeadingInt(imageId != nullptr ? *imageId : QString()));
    QByteArray bytes = PngResource(id);
    // A missing picture leaves the output empty.
    if (bytes.isEmpty()) return E_UNEXPECTED;
    *picture = std::move(bytes);
    return S_OK;
}

HRESULT CQDKProAddinCtrl::InterfaceSupportsErrorInfo(const char* iid)
{
    // Only the object's own interface claims rich error information.
    return SameInterfaceId(iid, IQDKProAddinCtrl::kIid) ? S_OK : S_FALSE;
}

HRESULT CQDKProAddinCtrl::OnConnection(ComUnknown* application, int32_t, ComUnknown* addinInstance, void*)
{
    // Reconnecting first drops the earlier menu and references, so none from a previous connection
    // stay.
    ReleaseMenu();
    if (application_ != nullptr) application_->Release();
    // QueryAs adds a reference, or gives null when the host lacks SheetHost; then no menu is built
    // and every command but DesignLabel does nothing.
    application_ = QueryAs<SheetHost>(application);
    if (addinInstance_ != nullptr) addinInstance_->Release();
    addinInstance_ = QueryAs<ComUnknown>(addinInstance);

    if (application_ != nullptr) {
        QString version;
        // The menu is built only when the host reports exactly kMenuHostVersion; a failed version
        // call means no menu.
        if (Succeeded(application_->applicationVersion(version)) && version == QLatin1String(kMenuHostVersion)) {
            const HRESULT result = BuildMenu();
            // A failing button returns its result before ReadPaths runs; buttons made so far stay
            // in buttons_ for ReleaseMenu.
            if (Failed(result)) return result;
        }
    }
    ReadPaths();
    return S_OK;
}

HRESULT CQDKProAddinCtrl::BuildMenu()
{
    const QString menu = QString::fromUtf8(kAddinMenuCaption);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const AddinMenuEntry& entry = AddinMenuEntries()[i];
        SheetMenuButton* button = nullptr;
        // Each button calls back into sinks_[i], which stays usable because ReleaseMenu
        // disconnects every button before the object goes.
        const HRESULT result = application_->addMenuButton(menu, QString::fromUtf8(entry.caption), MenuFace(entry.face),
                                                           &sinks_[i], &button);
        if (Failed(result)) {
            // A host may hand out a button even when it fails; that button is released here, since
            // buttons_[i] is not set.
            if (button != nullptr) button->Release();
            return result;
        }
        buttons_[i] = button;
    }
    return S_OK;
}

void CQDKProAddinCtrl::ReleaseMenu()
{
    for (SheetMenuButton*& button : buttons_) {
        if (button == nullptr) continue;
        // Disconnecting before the release keeps the host from calling a sink of an object being
        // torn down.
        button->Disconnect();
        button->Release();
        // Nulling makes a second ReleaseMenu, such as OnDisconnection followed by the destructor,
        // do nothing.
        button = nullptr;
    }
}

void CQDKProAddinCtrl::ReadPaths()
{
    iniPath_ = AddinIniPath(CQDKProAddinModule::LibraryPath());
    // An empty ini path leaves the folder empty too, and then no directory is made.
    addinFolder_ = iniPath_.isEmpty() ? QString() : DataRoot();
    // The ini is written there even before the designer has ever run.
    if (!addinFolder_.isEmpty()) QDir().mkpath(addinFolder_);
    LoadPictureBudget(iniPath_);
    // The label path comes only from an existing ini file; without one it stays empty.
    labelPath_.clear();
    if (QFileInfo(iniPath_).isFile()) CIniFile(iniPath_).ReadString(kAddinIniSection, kLabelPathKey, labelPath_);
}

HRESULT CQDKProAddinCtrl::OnDisconnection(int32_t, void*)
{
    ReleaseMenu();
    if (application_ != nullptr) application_->Release();
    // Nulling keeps the destructor from releasing these again.
    application_ = nullptr;
    if (addinInstance_ != nullptr) addinInstance_->Release();
    addinInstance_ = nullptr;
    return S_OK;
}

HRESULT CQDKProAddinCtrl::OnAddInsUpdate(void*)
{
    return S_OK;
}

HRESULT CQDKProAddinCtrl::OnStartupComplete(void*)
{
    return S_OK;
}

HRESULT CQDKProAddinCtrl::OnBeginShutdown(void*)
{
    return S_OK;
}

HRESULT CQDKProAddinCtrl::GetCustomUI(const QString&, QString* xml)
{
    if (xml == nullptr) return E_POINTER;
    *xml = AddinRibbonXml();
    return S_OK;
}

void CQDKProAddinCtrl::MenuSink::OnMenuClick()
{
    // Menu clicks take the same path as ribbon calls, with the command fixed when the sink was
    // bound.
    owner->RunCommand(command);
}

}  // namespace morvak
