/*
 * Loads an add-in shared library, creates its add-in object, connects it to a sheet window's host
 * and turns the ribbon description the object returns into a toolbar on that window. Start runs
 * these steps in order: load, class factory, instance, OnConnection, query of the control
 * interface, then BuildRibbon. A failure after connecting calls End, which deletes the toolbar,
 * releases the control interface, and disconnects and releases the object. Each toolbar action
 * keeps the dispatch id of its onAction name and invokes it through the control interface, saving
 * the sheet when that invocation changed it.
 */
#include "addin/host/AddinSession.h"

#include <dlfcn.h>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QToolBar>
#include <QXmlStreamReader>

#include "addin/com/ComClassFactory.h"
#include "addin/com/IDTExtensibility2.h"
#include "addin/com/IQDKProAddinCtrl.h"
#include "addin/com/IRibbonExtensibility.h"
#include "addin/com/QDKProAddinLib.h"
#include "addin/host/SheetWindow.h"

namespace morvak {

namespace {

using GetClassObject = HRESULT (*)(const char*, const char*, void**);

// ext_cm_Startup: the program connects its add-ins while it starts.
constexpr int32_t kConnectAtStartup = 1;

// Attributes of one button element as read; an absent attribute gives an empty string.
struct RibbonButton {
    QString id;
    QString label;
    QString image;
    QString action;
};

// The buttons of the custom-UI document, in document order; false when it is not well formed.
bool RibbonButtons(const QString& xml, QString& tabLabel, std::vector<RibbonButton>& buttons)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        // Only start tags matter; text, end tags and other tokens are skipped.
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        // A later tab element overwrites the label, so the last tab's label wins, while buttons
        // from every tab go into one list.
        if (reader.name() == QLatin1String("tab")) tabLabel = attributes.value(QLatin1String("label")).toString();
        if (reader.name() != QLatin1String("button")) continue;
        buttons.push_back({attributes.value(QLatin1String("id")).toString(),
                           attributes.value(QLatin1String("label")).toString(),
                           attributes.value(QLatin1String("image")).toString(),
                           attributes.value(QLatin1String("onAction")).toString()});
    }
    // A parse error makes atEnd true and is reported here; buttons read before the error stay in
    // the list.
    return !reader.hasError();
}

}  // namespace

AddinSession::~AddinSession()
{
    // End runs first, so the object is disconnected and released while the library's code is still
    // loaded.
    End();
    if (library_ != nullptr) dlclose(library_);  // stays mapped (RTLD_NODELETE)
}

bool AddinSession::Start(const QString& libraryPath, SheetWindow& window, QString& error)
{
    // A second Start first ends any earlier connection.
    End();
    // By absolute path only, never through the search path.
    if (!QFileInfo(libraryPath).isAbsolute()) {
        error = QStringLiteral("无法载入插件“%1”：不是绝对路径。").arg(libraryPath);
        return false;
    }
    // RTLD_NOW resolves every symbol here, so a missing one fails at load rather than at a later
    // call.
    void* handle = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        error = QStringLiteral("无法载入插件“%1”：%2").arg(libraryPath, QString::fromLocal8Bit(dlerror()));
        return false;
    }
    // The earlier handle is closed only after the new library has loaded.
    if (library_ != nullptr) dlclose(library_);
    library_ = handle;
    const auto getClassObject = reinterpret_cast<GetClassObject>(dlsym(library_, "DllGetClassObject"));
    void* factory = nullptr;
    // Three failures share one message: no exported function, a failing HRESULT, or a null
    // factory.
    if (getClassObject == nullptr || Failed(getClassObject(kAddinClassId, ComClassFactory::kIid, &factory)) ||
        factory == nullptr) {
        error = QStringLiteral("插件“%1”没有可用的类工厂。").arg(libraryPath);
        return false;
    }
    auto* classFactory = static_cast<ComClassFactory*>(factory);
    void* object = nullptr;
    const HRESULT created = classFactory->CreateInstance(nullptr, IDTExtensibility2::kIid, &object);
    // The factory is released right after use, whatever CreateInstance returned.
    classFactory->Release();
    if (Failed(created) || object == nullptr) {
        error =
            QStringLiteral("无法创建插件对象（0x%1）。").arg(static_cast<uint32_t>(created), 8, 16, QLatin1Char('0'));
        return false;
    }
    connection_ = static_cast<IDTExtensibility2*>(object);
    const HRESULT connected = connection_->OnConnection(window.Host(), kConnectAtStartup, nullptr, nullptr);
    // The control interface is queried before the connect result is checked, so End below releases
    // whichever interfaces were obtained.
    control_ = QueryAs<IQDKProAddinCtrl>(connection_);
    if (Failed(connected) || control_ == nullptr) {
        error = QStringLiteral("插件没有连接（0x%1）。").arg(static_cast<uint32_t>(connected), 8, 16, QLatin1Char('0'));
        End();
        return false;
    }
    // A ribbon failure also ends the session, so a false return leaves nothing connected.
    if (!BuildRibbon(window, error)) {
        End();
        return false;
    }
    return true;
}

bool AddinSession::BuildRibbon(SheetWindow& window, QString& error)
{
    // Without the ribbon interface, got is E_NOINTERFACE and the check below fails the session.
    IRibbonExtensibility* ribbon = QueryAs<IRibbonExtensibility>(connection_);
    QString xml;
    const HRESULT got =
        ribbon != nullptr ? ribbon->GetCustomUI(QStringLiteral("Microsoft.Excel.Workbook"), &xml) : E_NOINTERFACE;
    if (ribbon != nullptr) ribbon->Release();
    QString tabLabel;
    std::vector<RibbonButton> buttons;
    // A failing call and an ill-formed document give the same message; buttons from a partly
    // parsed document are dropped with it.
    if (Failed(got) || !RibbonButtons(xml, tabLabel, buttons)) {
        error = QStringLiteral("插件的功能区描述无法读取。");
        return false;
    }
    // The toolbar is a child of the window, so it also goes if the window is destroyed first.
    // toolbar_ is a QPointer and then reads null, which End's delete accepts.
    toolbar_ = new QToolBar(tabLabel, &window);
    toolbar_->setObjectName(QStringLiteral("ribbon"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(32, 32));
    window.addToolBar(Qt::TopToolBarArea, toolbar_);
    // The QPointer lets each handler find out whether the window still exists when its button is
    // pressed.
    QPointer<SheetWindow> target(&window);
    for (const RibbonButton& button : buttons) {
        QAction* action = toolbar_->addAction(button.label);
        action->setObjectName(button.id);
        QByteArray png;
        QPixmap picture;
        // A button keeps only its label when the image call fails or the bytes are not a PNG.
        if (Succeeded(control_->GetImage(&button.image, &png)) && picture.loadFromData(png, "PNG"))
            action->setIcon(picture);
        int32_t dispId = 0;
        // The onAction name is resolved once, here. A name the object doesn't know leaves the
        // button shown but disabled.
        if (Failed(control_->GetIDsOfNames(button.action, &dispId))) {
            action->setEnabled(false);
            continue;
        }
        // With the toolbar as context, the connection goes when the toolbar is deleted; control_
        // is also checked at press time.
        QObject::connect(action, &QAction::triggered, toolbar_, [this, target, dispId] {
            if (control_ == nullptr) return;
            // Comparing the edit count before and after tells whether the command wrote any cell.
            // Example: 4 before and 6 after means writes happened, so the sheet is saved.
            const uint64_t edits = target != nullptr ? target->EditCount() : 0;
            control_->Invoke(dispId, nullptr);
            // What the command wrote into the sheet is kept in its file.
            if (target != nullptr && target->EditCount() != edits) target->SaveChanges();
        });
    }
    return true;
}

QList<QAction*> AddinSession::Buttons() const
{
    // Empty when no ribbon was built or the toolbar was already deleted along with its window.
    return toolbar_ != nullptr ? toolbar_->actions() : QList<QAction*>();
}

void AddinSession::End()
{
    // The toolbar goes first, so no action can invoke the object while it is being released.
    delete toolbar_;
    toolbar_ = nullptr;
    if (control_ != nullptr) control_->Release();
    control_ = nullptr;
    if (connection_ != nullptr) {
        // OnDisconnection is called while the reference is still held, before Release.
        connection_->OnDisconnection(0, nullptr);
        connection_->Release();
    }
    connection_ = nullptr;
}

}  // namespace morvak
