#pragma once
// The print-target settings: the program's ini (GetAppIniPath) with the section "DEFAULT" and one
// section per target, named as the target and holding its kind in "Type". Nothing is cached:
// every call reads or writes the file as it is then. Integers are written in decimal.

#include "foundation/CIniFile.h"
#include "printing/jobs/PrintTargetSections.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace morvak {

// One key and its text, for writers that keep their own key order.
struct IniValue {
    const char* key;
    QString text;
};

// Target kinds, as "Type" and "PrintPortType" hold them.
namespace PrintTargetKind {
inline constexpr char Lpt[] = "LPT";
inline constexpr char Com[] = "COM";
inline constexpr char Usb[] = "USB";
inline constexpr char Network[] = "NETWORK";
inline constexpr char Narvo[] = "NARVO";
inline constexpr char Local[] = "LOCAL";
inline constexpr char File[] = "FILE";
inline constexpr char Service[] = "SERVICE";
}  // namespace PrintTargetKind

class PrintTargetSettings {
public:
    static constexpr char kDefaultSection[] = "DEFAULT";
    static constexpr char kFileSection[] = "FILE";

    PrintTargetSettings();  // the program's ini
    explicit PrintTargetSettings(const QString& iniPath);

    const CIniFile& Ini() const { return ini_; }

    PrintDefaults ReadDefaults() const;
    // The RFID tag lock password, DEFAULT's RfidLockPassword: eight hexadecimal digits, else the
    // built-in default. Never logged or shown.
    std::string ReadRfidLockPassword() const;
    // The current target's kind: PrintPortType, or when that is empty the Type of the section
    // that PrintPort names.
    QString CurrentKind() const;
    QString TargetType(const QString& section) const;

    LptTarget ReadLpt(const QString& section) const;
    ComTarget ReadCom(const QString& section) const;
    UsbTarget ReadUsb(const QString& section) const;
    NetworkTarget ReadNetwork(const QString& section) const;
    // A missing ChipClass reads as chipClassDefault (the port editor offers 1, the wizard takes 0).
    NarvoTarget ReadNarvo(const QString& section, int32_t chipClassDefault) const;
    // A missing DpiValue reads as dpiValueDefault (the options dialog offers 203; a channel that
    // converts takes 0).
    LocalTarget ReadLocal(const QString& section, int32_t dpiValueDefault) const;
    FileTarget ReadFile(const QString& section = QString::fromLatin1(kFileSection)) const;
    ServiceTarget ReadService(const QString& section) const;

    // The section names in file order.
    QStringList SectionNames() const;
    // A name for a new target of kind: the kind and the local time "yyyyMMddhhmmss"; when a
    // section of that name (in any letter case) exists already, "_2", "_3", … is appended.
    QString NewTargetSection(const QString& kind, const QDateTime& now = QDateTime::currentDateTime()) const;
    // Writes the values into the section in the given order; false at the first refused write.
    bool WriteValues(const QString& section, const std::vector<IniValue>& values) const;
    // Removes the section with all its keys; DEFAULT is left as it is.
    bool DeleteTarget(const QString& section) const;

    // Makes the section the current target: Type = kind into the section, then PrintPort =
    // section and PrintPortType = kind into DEFAULT, in that order. False when a write failed.
    bool SetDefaultPort(const QString& section, const QString& kind) const;
    // PrintPort = section and PrintPortType = kind into DEFAULT, in that order.
    bool SetCurrentTarget(const QString& section, const QString& kind) const;
    // SaveType, SingleColor, BackColor, Border, Type = "FILE" and Path into FILE, in that order.
    bool WriteFile(const FileTarget& target) const;
    // The print window's options, written when a job starts.
    bool WriteJobOptions(const PrintDefaults& options) const;
    // The print wizard's output choice and its close-after-printing flag.
    bool WriteWizardOptions(const PrintDefaults& options) const;

private:
    QString Text(const QString& section, const char* key) const;
    int32_t Int(const QString& section, const char* key, int32_t defaultValue) const;
    bool WriteText(const QString& section, const char* key, const QString& value) const;
    bool WriteNumber(const QString& section, const char* key, int32_t value) const;

    CIniFile ini_;
};

}  // namespace morvak
