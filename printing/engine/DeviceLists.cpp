/*
 * Lists USB devices from sysfs and printer queues from the print system. WalkDevices visits the
 * device folders under <sysRoot>/bus/usb/devices in name order, skips interface folders, keeps
 * hubs or non-root devices by class, and hands each kept folder with its listed path (a usblp node
 * or the folder) to a callback. The public enumerators differ only in the description they read
 * from that folder, whether they skip hubs and whether they empty the list first. EnumUsbDevices
 * chains two walks into one list, and EnumLocalPrinters copies the queues ListCupsQueues gives.
 */
#include "printing/engine/DeviceLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/CupsSpool.h"

namespace morvak {

namespace {

// Reads at most 2048 bytes of one sysfs attribute file, trimmed; a file that cannot be opened
// gives an empty string, so a missing attribute becomes an empty description rather than an error.
QString ReadAttribute(const QString& folder, const char* name)
{
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.read(2048)).trimmed();
}

bool IsHub(const QString& folder)
{
    // 09 is the USB hub class code as sysfs writes bDeviceClass; a folder without the attribute
    // counts as no hub.
    return ReadAttribute(folder, "bDeviceClass") == QLatin1String("09");
}

// The usblp node of the device's interfaces (<dev>/usb/lpN), empty when it has none. Kernels
// file the node under "usbmisc" or, older ones, under "usb".
QString PrinterNode(const QDir& devices, const QString& device, const PortSettings& settings)
{
    // Interface folders are named "<device>:<config>.<interface>", so the pattern finds only this
    // device's interfaces, in name order; the first interface holding an lp node decides the path.
    const QStringList interfaces = devices.entryList({device + QStringLiteral(":*")}, QDir::Dirs, QDir::Name);
    for (const QString& interface : interfaces) {
        for (const char* group : {"usbmisc", "usb"}) {
            const QDir nodes(devices.filePath(interface) + QLatin1Char('/') + QLatin1String(group));
            const QStringList lp = nodes.entryList({QStringLiteral("lp*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            // The node is reported under devRoot, not sysfs: an interface with usbmisc/lp0 gives
            // <devRoot>/usb/lp0.
            if (!lp.isEmpty()) return settings.devRoot + QStringLiteral("/usb/") + lp.first();
        }
    }
    return {};
}

// Calls add(sysfs folder, listed path) for the present devices of the class, in name order;
// false when the sysfs root cannot be read.
template <class Add>
bool WalkDevices(UsbInterfaceClass interfaceClass, const PortSettings& settings, Add add)
{
    // A missing sysfs root is the only failure; a root without bus/usb/devices is a machine
    // without USB and adds nothing.
    if (!QFileInfo(settings.sysRoot).isDir()) return false;
    const QDir devices(settings.sysRoot + QStringLiteral("/bus/usb/devices"));
    if (!devices.exists()) return true;
    const QStringList names = devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (name.contains(QLatin1Char(':'))) continue;  // an interface, not a device
        const QString folder = devices.filePath(name);
        const bool rootHub = name.startsWith(QLatin1String("usb"));
        // For Hub only folders whose class is 09 stay, root hubs like "usb1" included; for Device
        // only the root hubs leave, so a plugged-in hub still reaches the callback here.
        if (interfaceClass == UsbInterfaceClass::Hub ? !IsHub(folder) : rootHub) continue;
        // Only devices look for a printer node; hubs and devices without one are listed by their
        // sysfs folder.
        QString path = interfaceClass == UsbInterfaceClass::Device ? PrinterNode(devices, name, settings) : QString();
        if (path.isEmpty()) path = folder;
        add(folder, path);
    }
    return true;
}

}  // namespace

bool EnumDeviceInterfaces(UsbInterfaceClass interfaceClass, DeviceList& list, const PortSettings& settings)
{
    return WalkDevices(interfaceClass, settings, [&list](const QString& folder, const QString& path) {
        list.push_back({path, ReadAttribute(folder, "product")});
    });
}

bool EnumUsbPrinters(DeviceList& list, const PortSettings& settings)
{
    list.clear();
    return WalkDevices(UsbInterfaceClass::Device, settings, [&list](const QString& folder, const QString& path) {
        // Drops the hubs the Device walk lets through.
        if (IsHub(folder)) return;
        const QStringList words{ReadAttribute(folder, "manufacturer"), ReadAttribute(folder, "product")};
        // Joined with a space and trimmed, so a device without a manufacturer string is described
        // by its product alone: "" and "P1" give "P1".
        list.push_back({path, words.join(QLatin1Char(' ')).trimmed()});
    });
}

bool EnumUsbDevices(DeviceList& list, const PortSettings& settings)
{
    list.clear();
    // The hub walk runs only when the device walk succeeds, and appends after the devices into the
    // list emptied above.
    return EnumDeviceInterfaces(UsbInterfaceClass::Device, list, settings) &&
           EnumDeviceInterfaces(UsbInterfaceClass::Hub, list, settings);
}

bool EnumLocalPrinters(DeviceList& list)
{
    list.clear();
    std::vector<std::pair<QString, QString>> queues;
    ListCupsQueues(queues);
    for (auto& [name, uri] : queues) list.push_back({name, uri});
    // An empty set of queues gives false, the same as when no queue could be read.
    return !list.empty();
}

}  // namespace morvak
