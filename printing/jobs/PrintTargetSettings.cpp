/*
 * Reads and writes the print-target ini through a CIniFile member. Every public call goes through
 * the private Text, Int, WriteText and WriteNumber helpers, which convert the Latin-1 key names to
 * QString. Each Read function starts from a default-constructed section struct and passes its
 * fields as the read defaults, so a missing key keeps the struct's value; ReadNarvo and ReadLocal
 * take one default from the caller instead. The writers that set several keys chain their writes
 * with &&, so they stop at the first failed write and leave the earlier keys written.
 */
#include "printing/jobs/PrintTargetSettings.h"

#include "foundation/AppFolders.h"
#include "printing/engine/RfidLockPassword.h"

namespace morvak {

namespace {

// Section names as QString, built once at static initialization from the class's char constants.
const QString kDefault = QString::fromLatin1(PrintTargetSettings::kDefaultSection);
const QString kFile = QString::fromLatin1(PrintTargetSettings::kFileSection);

}  // namespace

PrintTargetSettings::PrintTargetSettings() : ini_(GetAppIniPath()) {}

PrintTargetSettings::PrintTargetSettings(const QString& iniPath) : ini_(iniPath) {}

QString PrintTargetSettings::Text(const QString& section, const char* key) const
{
    QString value;
    ini_.ReadString(section, QString::fromLatin1(key), value);
    return value;
}

int32_t PrintTargetSettings::Int(const QString& section, const char* key, int32_t defaultValue) const
{
    return ini_.ReadInt(section, QString::fromLatin1(key), defaultValue);
}

bool PrintTargetSettings::WriteText(const QString& section, const char* key, const QString& value) const
{
    return ini_.WriteString(section, QString::fromLatin1(key), value);
}

bool PrintTargetSettings::WriteNumber(const QString& section, const char* key, int32_t value) const
{
    return ini_.WriteInt(section, QString::fromLatin1(key), value);
}

PrintDefaults PrintTargetSettings::ReadDefaults() const
{
    PrintDefaults d;
    d.printPort = Text(kDefault, "PrintPort");
    d.printPortType = Text(kDefault, "PrintPortType");
    // The field's 1 is the default for a missing key. A stored value outside 0..10 keeps that 1,
    // so 15 reads as 1 while 0 stays 0.
    const int32_t interval = Int(kDefault, "PrintInterval", d.printInterval);
    if (interval >= 0 && interval <= 10) d.printInterval = interval;
    d.autoClose = Int(kDefault, "AutoClose", d.autoClose);
    d.printDefaultValue = Int(kDefault, "PrintDefaultValue", d.printDefaultValue);
    d.uniqueKey = Int(kDefault, "UniqueKey", d.uniqueKey);
    d.printType = Int(kDefault, "PrintType", d.printType);
    d.printedClose = Int(kDefault, "PrintedClose", d.printedClose);
    return d;
}

std::string PrintTargetSettings::ReadRfidLockPassword() const
{
    // toStdString passes the stored text to RfidLockPassword as UTF-8.
    return RfidLockPassword(Text(kDefault, "RfidLockPassword").toStdString());
}

QString PrintTargetSettings::CurrentKind() const
{
    // PrintPortType takes precedence; the named section's Type is consulted only when
    // PrintPortType is empty.
    const QString kind = Text(kDefault, "PrintPortType");
    if (!kind.isEmpty()) return kind;
    const QString port = Text(kDefault, "PrintPort");
    // When PrintPort is also empty, the kind is empty and no section is read.
    return port.isEmpty() ? QString() : TargetType(port);
}

QString PrintTargetSettings::TargetType(const QString& section) const
{
    return Text(section, "Type");
}

LptTarget PrintTargetSettings::ReadLpt(const QString& section) const
{
    LptTarget t;
    t.timeInterval = Int(section, "TimeInterval", t.timeInterval);
    t.note = Text(section, "Note");
    return t;
}

ComTarget PrintTargetSettings::ReadCom(const QString& section) const
{
    ComTarget t;
    t.rate = Int(section, "Rate", t.rate);
    t.byteSize = Int(section, "ByteSize", t.byteSize);
    t.parity = Int(section, "Parity", t.parity);
    t.stopBits = Int(section, "StopBits", t.stopBits);
    t.note = Text(section, "Note");
    return t;
}

UsbTarget PrintTargetSettings::ReadUsb(const QString& section) const
{
    UsbTarget t;
    t.name = Text(section, "Name");
    t.path = Text(section, "Path");
    t.note = Text(section, "Note");
    return t;
}

NetworkTarget PrintTargetSettings::ReadNetwork(const QString& section) const
{
    NetworkTarget t;
    t.desc = Text(section, "Desc");
    t.name = Text(section, "Name");
    t.address = Text(section, "Address");
    t.port = Int(section, "Port", t.port);
    t.note = Text(section, "Note");
    return t;
}

NarvoTarget PrintTargetSettings::ReadNarvo(const QString& section, int32_t chipClassDefault) const
{
    NarvoTarget t;
    t.printer = Text(section, "Printer");
    t.paper = Text(section, "Paper");
    // The default here is the caller's value, not the struct's own chipClass.
    t.chipClass = Int(section, "ChipClass", chipClassDefault);
    t.upChannel = Int(section, "UpChannel", t.upChannel);
    t.note = Text(section, "Note");
    return t;
}

LocalTarget PrintTargetSettings::ReadLocal(const QString& section, int32_t dpiValueDefault) const
{
    LocalTarget t;
    t.langSet = Int(section, "LangSet", t.langSet);
    t.autoAdaptive = Int(section, "AutoAdaptive", t.autoAdaptive);
    t.singleColor = Int(section, "SingleColor", t.singleColor);
    t.initParams = Int(section, "InitParams", t.initParams);
    t.dpiConvert = Int(section, "DpiConvert", t.dpiConvert);
    // MakePrinter passes 0 here, so a local printer with no DpiValue key reads 0 rather than 203.
    t.dpiValue = Int(section, "DpiValue", dpiValueDefault);
    return t;
}

FileTarget PrintTargetSettings::ReadFile(const QString& section) const
{
    FileTarget t;
    t.path = Text(section, "Path");
    t.saveType = Int(section, "SaveType", t.saveType);
    t.singleColor = Int(section, "SingleColor", t.singleColor);
    t.backColor = Int(section, "BackColor", t.backColor);
    t.border = Int(section, "Border", t.border);
    return t;
}

ServiceTarget PrintTargetSettings::ReadService(const QString& section) const
{
    ServiceTarget t;
    t.id = Text(section, "ID");
    t.name = Text(section, "Name");
    t.printer = Text(section, "Printer");
    return t;
}

bool PrintTargetSettings::SetDefaultPort(const QString& section, const QString& kind) const
{
    // The && short-circuits, so when the Type write fails, DEFAULT is not touched.
    return WriteText(section, "Type", kind) && SetCurrentTarget(section, kind);
}

bool PrintTargetSettings::SetCurrentTarget(const QString& section, const QString& kind) const
{
    // If the PrintPortType write fails, PrintPort has already been written.
    return WriteText(kDefault, "PrintPort", section) && WriteText(kDefault, "PrintPortType", kind);
}

QStringList PrintTargetSettings::SectionNames() const
{
    QStringList names;
    ini_.GetSectionNames(names);
    return names;
}

QString PrintTargetSettings::NewTargetSection(const QString& kind, const QDateTime& now) const
{
    // The base is the kind followed by a 14-digit local timestamp.
    const QString base = kind + now.toString(QStringLiteral("yyyyMMddhhmmss"));
    const QStringList names = SectionNames();
    QString name = base;
    // Starting at 2 makes the first clash give base_2. With base and base_2 both present, in any
    // letter case, the result is base_3.
    for (int n = 2; names.contains(name, Qt::CaseInsensitive); ++n) name = base + QStringLiteral("_%1").arg(n);
    return name;
}

bool PrintTargetSettings::WriteValues(const QString& section, const std::vector<IniValue>& values) const
{
    for (const IniValue& value : values)
        if (!WriteText(section, value.key, value.text)) return false;
    return true;
}

bool PrintTargetSettings::DeleteTarget(const QString& section) const
{
    return ini_.DeleteSection(section);
}

bool PrintTargetSettings::WriteFile(const FileTarget& target) const
{
    // Type is written as FILE so the section reads back as a file target through TargetType.
    return WriteNumber(kFile, "SaveType", target.saveType) && WriteNumber(kFile, "SingleColor", target.singleColor) &&
           WriteNumber(kFile, "BackColor", target.backColor) && WriteNumber(kFile, "Border", target.border) &&
           WriteText(kFile, "Type", QString::fromLatin1(PrintTargetKind::File)) &&
           WriteText(kFile, "Path", target.path);
}

bool PrintTargetSettings::WriteJobOptions(const PrintDefaults& options) const
{
    // Only these four options are written; printPort, printPortType and the wizard fields are left
    // as stored.
    return WriteNumber(kDefault, "PrintInterval", options.printInterval) &&
           WriteNumber(kDefault, "AutoClose", options.autoClose) &&
           WriteNumber(kDefault, "PrintDefaultValue", options.printDefaultValue) &&
           WriteNumber(kDefault, "UniqueKey", options.uniqueKey);
}

bool PrintTargetSettings::WriteWizardOptions(const PrintDefaults& options) const
{
    // The counterpart of WriteJobOptions for the two wizard fields, so each window writes only its
    // own keys.
    return WriteNumber(kDefault, "PrintType", options.printType) &&
           WriteNumber(kDefault, "PrintedClose", options.printedClose);
}

}  // namespace morvak
