/*
 * Keeps the registration as keys of named values in ini files through CIniFile. Each key path is
 * one section, and a key's default value is stored under kDefaultValueKey. ClassKeys and
 * TypeLibraryKeys build the lists that registering writes and unregistering deletes by path, so
 * both directions cover the same keys. A desktop entry is written beside them and removed again on
 * unregistering. Each public method reports any failure as E_ACCESSDENIED.
 */
#include "addin/com/AddinRegistrar.h"

#include "addin/com/IQDKProAddinCtrl.h"
#include "addin/com/QDKProAddinLib.h"
#include "foundation/CIniFile.h"
#include "foundation/ClassRegistry.h"
#include "foundation/DesktopEntry.h"
#include "platform/SaveFileCommit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <vector>

namespace morvak {

namespace {

const QString kAt = QLatin1String(kDefaultValueKey);
const QString kAddinKey = QLatin1String(kAddinProgId);
const QString kHostProgram = QStringLiteral("qdkpro-addin");

struct Value {
    QString name;
    QString text;
};

struct Key {
    QString path;
    std::vector<Value> values;
    bool forceRemove = false;  // written anew: the key and all below it go first
};

QString ClassKey()
{
    return QStringLiteral("CLSID\\%1").arg(QLatin1String(kAddinClassId));
}

// The ProgID keys point at the class, and the class key points back at both ProgIDs, at the
// library path with the Apartment threading model and at the type library. The class key and
// Programmable are marked forceRemove, so they and everything below them are cleared first.
std::vector<Key> ClassKeys(const QString& libraryPath)
{
    const QString clsid = QLatin1String(kAddinClassId);
    const QString progId = QLatin1String(kAddinProgId);
    const QString versioned = QLatin1String(kAddinProgIdVersion);
    const QString classKey = ClassKey();
    return {
        {versioned, {{kAt, QStringLiteral("Connect Class")}}},
        {versioned + QStringLiteral("\\CLSID"), {{kAt, clsid}}},
        {progId, {{kAt, QStringLiteral("Connect Class")}}},
        {progId + QStringLiteral("\\CLSID"), {{kAt, clsid}}},
        {progId + QStringLiteral("\\CurVer"), {{kAt, versioned}}},
        {classKey, {{kAt, QStringLiteral("Connect class")}}, true},
        {classKey + QStringLiteral("\\ProgID"), {{kAt, versioned}}},
        {classKey + QStringLiteral("\\VersionIndependentProgID"), {{kAt, progId}}},
        {classKey + QStringLiteral("\\Programmable"), {{kAt, QString()}}, true},
        {classKey + QStringLiteral("\\InprocServer32"),
         {{kAt, libraryPath}, {QStringLiteral("ThreadingModel"), QStringLiteral("Apartment")}}},
        {classKey + QStringLiteral("\\TypeLib"), {{kAt, QLatin1String(kAddinLibraryId)}}},
    };
}

QString TypeLibraryKey()
{
    return QStringLiteral("TypeLib\\%1").arg(QLatin1String(kAddinLibraryId));
}

QString InterfaceKey()
{
    return QStringLiteral("Interface\\%1").arg(QLatin1String(IQDKProAddinCtrl::kIid));
}

// Keys sit under TypeLib with the library id and major.minor (for example, major 1 and minor 0
// give 1.0), with the library path under 0\lib64. The interface key records the same library id
// and version.
std::vector<Key> TypeLibraryKeys(const QString& libraryPath)
{
    const TypeLibraryInfo& info = AddinTypeLibrary();
    const QString version = QStringLiteral("%1.%2").arg(info.major).arg(info.minor);
    const QString versionKey = TypeLibraryKey() + QLatin1Char('\\') + version;
    return {
        {versionKey, {{kAt, info.name}}},
        {versionKey + QStringLiteral("\\0\\lib64"), {{kAt, libraryPath}}},
        {versionKey + QStringLiteral("\\FLAGS"), {{kAt, QStringLiteral("0")}}},
        {InterfaceKey(), {{kAt, QStringLiteral("IQDKProAddinCtrl")}}},
        {InterfaceKey() + QStringLiteral("\\TypeLib"),
         {{kAt, QLatin1String(kAddinLibraryId)}, {QStringLiteral("Version"), version}}},
    };
}

bool MakeFolderOf(const QString& path)
{
    // Creates every missing folder up to the file's own folder; it is also true when they already
    // exist.
    return QDir().mkpath(QFileInfo(path).absolutePath());
}

// Deletes a key and every key below it.
bool DeleteTree(const CIniFile& ini, const QString& key)
{
    QStringList sections;
    ini.GetSectionNames(sections);
    const QString below = key + QLatin1Char('\\');
    bool ok = true;
    for (const QString& section : sections) {
        // Matching ignores case, and the trailing backslash keeps a sibling whose name merely
        // starts with the key from being deleted.
        if (section.compare(key, Qt::CaseInsensitive) == 0 || section.startsWith(below, Qt::CaseInsensitive)) {
            // DeleteSection runs before the && ok test, so deletion continues after a failure
            // while ok remembers that failure.
            ok = ini.DeleteSection(section) && ok;
        }
    }
    return ok;
}

bool WriteKeys(const CIniFile& ini, const std::vector<Key>& keys)
{
    if (!MakeFolderOf(ini.Path())) return false;
    for (const Key& key : keys) {
        // Stops at the first failure, which leaves the earlier keys already written.
        if (key.forceRemove && !DeleteTree(ini, key.path)) return false;
        for (const Value& value : key.values) {
            if (!ini.WriteString(key.path, value.name, value.text)) return false;
        }
    }
    return true;
}

// A file of ours that was left without sections goes; a folder in its place is a failure.
bool RemoveIfEmpty(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) return true;
    if (!info.isFile()) return false;
    QStringList sections;
    CIniFile(path).GetSectionNames(sections);
    if (!sections.isEmpty()) return true;
    // A companion file with the .lock suffix is removed too, and its result does not count.
    QFile::remove(path + QStringLiteral(".lock"));
    return QFile::remove(path);
}

bool RemoveKeys(const QString& path, const QStringList& trees)
{
    const QFileInfo info(path);
    if (!info.exists()) return true;
    if (!info.isFile()) return false;
    const CIniFile ini(path);
    bool ok = true;
    // Every tree is tried, even after one fails.
    for (const QString& tree : trees) ok = DeleteTree(ini, tree) && ok;
    // The file itself is then removed if no section is left in it; both results count.
    return RemoveIfEmpty(path) && ok;
}

QStringList Paths(const std::vector<Key>& keys)
{
    QStringList out;
    for (const Key& key : keys) out << key.path;
    return out;
}

bool WriteDesktopEntry(const QString& libraryPath)
{
    const QString path = AddinDesktopEntryPath();
    if (!MakeFolderOf(path)) return false;
    const QString folder = QFileInfo(libraryPath).absolutePath();
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=QDKProAddin\n");
    text += QStringLiteral("Comment=QDK专业版表格插件\n");
    // Exec names qdkpro-addin in the library's folder, followed by the %f placeholder for the
    // opened file, and Path runs it from that folder.
    text += QStringLiteral("Exec=%1 %f\n").arg(DesktopEntryValue(DesktopExecArg(folder + QLatin1Char('/') + kHostProgram)));
    text += QStringLiteral("Path=%1\n").arg(DesktopEntryValue(folder));
    text += QStringLiteral("Terminal=false\nNoDisplay=true\nCategories=Office;\n");
    text += QStringLiteral("MimeType=application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;text/csv;\n");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.toUtf8());
    // QSaveFile keeps any existing entry in place until the save is committed.
    return CommitSaveFile(file);
}

}  // namespace

QString AddinDesktopEntryPath()
{
    return UserDataHome() + QStringLiteral("/applications/qdkpro-addin.desktop");
}

AddinRegistrar::AddinRegistrar(const QString& libraryPath, bool perUser) : libraryPath_(libraryPath), perUser_(perUser) {}

HRESULT AddinRegistrar::RegisterClass() const
{
    // The class keys go to the per-user or machine Classes.ini. The add-in key always goes to
    // AddinsIniPath, whatever perUser_ says.
    if (!WriteKeys(CIniFile(ClassesIniPath(perUser_)), ClassKeys(libraryPath_))) return E_ACCESSDENIED;
    const std::vector<Key> addin = {{kAddinKey,
                                     {{QStringLiteral("FriendlyName"), QStringLiteral("QDKProAddin")},
                                      {QStringLiteral("Description"), QStringLiteral("QDKProAddin")},
                                      {QStringLiteral("LoadBehavior"), QStringLiteral("3")},
                                      {QStringLiteral("CommandLineSafe"), QStringLiteral("1")}}}};
    if (!WriteKeys(CIniFile(AddinsIniPath()), addin)) return E_ACCESSDENIED;
    // The steps run in order and stop at the first failure, leaving what is already written for
    // the caller to undo.
    if (!WriteDesktopEntry(libraryPath_)) return E_ACCESSDENIED;
    return S_OK;
}

HRESULT AddinRegistrar::UnregisterClass() const
{
    // Uses the same key paths that registering writes. Each step runs even after an earlier one
    // fails, and ok keeps any failure.
    bool ok = RemoveKeys(ClassesIniPath(perUser_), Paths(ClassKeys(libraryPath_)));
    ok = RemoveKeys(AddinsIniPath(), {kAddinKey}) && ok;
    const QString entry = AddinDesktopEntryPath();
    // A missing desktop entry is not a failure.
    if (QFileInfo::exists(entry)) ok = QFile::remove(entry) && ok;
    return ok ? S_OK : E_ACCESSDENIED;
}

HRESULT AddinRegistrar::RegisterTypeLibrary() const
{
    return WriteKeys(CIniFile(ClassesIniPath(perUser_)), TypeLibraryKeys(libraryPath_)) ? S_OK : E_ACCESSDENIED;
}

HRESULT AddinRegistrar::UnregisterTypeLibrary() const
{
    // Removes the whole TypeLib tree for this library id, covering every version below it,
    // together with the interface key.
    return RemoveKeys(ClassesIniPath(perUser_), {TypeLibraryKey(), InterfaceKey()}) ? S_OK : E_ACCESSDENIED;
}

}  // namespace morvak
