#pragma once
// The contents of the print-target settings' sections, each field holding the value a missing key
// reads as. Flags are 0 or 1 as stored; other numbers are kept as read.

#include <QString>
#include <cstdint>

namespace morvak {

// Section "DEFAULT": the current target and the print windows' options.
struct PrintDefaults {
    QString printPort;          // section of the current target; empty: none chosen
    QString printPortType;      // its kind as stored (PrintTargetSettings::CurrentKind falls back to Type)
    int32_t printInterval = 1;  // seconds between items, 0 to 10; other stored values read as 1
    int32_t autoClose = 0;
    int32_t printDefaultValue = 0;
    int32_t uniqueKey = 0;
    int32_t printType = 0;  // the print wizard's output: 0 printer, 1 file, 2 pictures
    int32_t printedClose = 0;
};

struct LptTarget {  // "LPT1" to "LPT3"
    int32_t timeInterval = 90;  // transmission retry time
    QString note;
};

struct ComTarget {  // "COM1" to "COM4"
    int32_t rate = 9600;
    int32_t byteSize = 8;
    int32_t parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int32_t stopBits = 0;  // 0 one, 1 one and a half, 2 two
    QString note;
};

struct UsbTarget {
    QString name;
    QString path;  // the device's interface path
    QString note;
};

struct NetworkTarget {
    QString desc;
    QString name;     // the printer's own name
    QString address;  // dotted IPv4
    int32_t port = 0;
    QString note;
};

struct NarvoTarget {
    QString printer;  // the system printer that carries the RFID printer
    QString paper;
    int32_t chipClass = 1;  // 0 "M1S50", 1 "M1S70", 2 "FM11RF08"
    int32_t upChannel = 1;  // 1 upper channel, 0 lower
    QString note;
};

struct LocalTarget {  // a system printer, the section named after it
    int32_t langSet = 0;  // 1: the label in the printer's command language as raw data
    int32_t autoAdaptive = 0;
    int32_t singleColor = 0;
    int32_t initParams = 1;
    int32_t dpiConvert = 0;
    int32_t dpiValue = 203;
};

struct FileTarget {  // "FILE"
    QString path;          // the folder that receives the output
    int32_t saveType = 0;  // 0 PDF, 1 PNG, 2 JPG, 3 BMP
    int32_t singleColor = 0;
    int32_t backColor = 0;
    int32_t border = 0;
};

struct ServiceTarget {
    QString id;
    QString name;
    QString printer;
};

}  // namespace morvak
