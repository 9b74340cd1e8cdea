#pragma once
// The lists the port editors and paper dialogs show. A DeviceList holds (device path, description)
// for USB devices and (printer name, port name) for printers.

#include <QString>
#include <vector>

#include "platform/PortSettings.h"

namespace morvak {

struct DeviceEntry {
    QString path;
    QString description;
    bool operator==(const DeviceEntry&) const = default;
};
using DeviceList = std::vector<DeviceEntry>;

enum class UsbInterfaceClass {
    Device,  // every USB device except the root hubs
    Hub,     // every hub, the root hubs included
};

// Appends the present devices of the class from <sysRoot>/bus/usb/devices, in name order. A
// device driven by usblp is listed as its printer node <devRoot>/usb/lpN, any other by its sysfs
// path; the description is the device's "product" string, empty when it has none. False only when
// the sysfs root cannot be read; a machine without USB gives true and adds nothing.
bool EnumDeviceInterfaces(UsbInterfaceClass interfaceClass, DeviceList& list, const PortSettings& settings = {});

// Empties the list, then appends the devices and the hubs; true when both walks succeed.
bool EnumUsbDevices(DeviceList& list, const PortSettings& settings = {});

// Empties the list, then appends the devices that can print: every device but the hubs, as
// EnumDeviceInterfaces lists them, described by their manufacturer and product. False when the
// sysfs root cannot be read.
bool EnumUsbPrinters(DeviceList& list, const PortSettings& settings = {});

// Empties the list and appends (queue name, device URI) of every printer queue; true when the
// list is not empty.
bool EnumLocalPrinters(DeviceList& list);

}  // namespace morvak
