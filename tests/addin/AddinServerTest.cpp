// The add-in library's exports, class factory, lifetime and type library, and its registration.
#include "tests/addin/AddinLibraryFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "foundation/ClassRegistry.h"
#include "foundation/TypeLibraryInfo.h"
#include "tests/support/TestSupport.h"

namespace addin_server_test {

using namespace morvak;
using addintest::AddinLibraryTest;

namespace {

// Every entry of the registration files as "file|section|key=value", read by Python's
// configparser (the files must parse); missing files give nothing.
QStringList RegistryEntries(const QStringList& files)
{
    // The script skips files it cannot open, keeps the case of keys through optionxform = str, and
    // tolerates repeated keys through strict=False. Each line is prefixed with the file's last two
    // path parts, such as QDK/Addins.ini, so the user and machine Classes.ini give the same
    // prefix.
    static const char* script =
        "import configparser, sys\n"
        "for path in sys.argv[1:]:\n"
        "    try:\n"
        "        open(path).close()\n"
        "    except OSError:\n"
        "        continue\n"
        "    p = configparser.RawConfigParser(strict=False)\n"
        "    p.optionxform = str\n"
        "    p.read(path, encoding='utf-8')\n"
        "    for s in p.sections():\n"
        "        for k, v in p.items(s):\n"
        "            print('%s|%s|%s=%s' % (path.split('/')[-2] + '/' + path.split('/')[-1], s, k, v))\n";
    // A non-zero exit, for example from a file that does not parse, fails the test.
    const qdktest::CommandResult run = qdktest::RunCommand(qdktest::SystemPython(), QStringList{"-c", script} + files);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // SkipEmptyParts drops the empty part after the final newline, so no files give an empty list.
    return QString::fromStdString(run.out).split('\n', Qt::SkipEmptyParts);
}

QStringList Files()
{
    // The user Classes.ini, the machine Classes.ini and the add-in key file, in that order.
    return {ClassesIniPath(true), ClassesIniPath(false), AddinsIniPath()};
}

}  // namespace

// Drives the exported entry points: getClassObject, the factory's CreateInstance and LockServer,
// and canUnloadNow, which answers S_OK only while no object, factory or lock is held.
TEST_F(AddinLibraryTest, ExportsFactoryAndUnloading)
{
    // A wrong class: refused, out cleared; a null out is refused untouched.
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(getClassObject("{00000000-1111-2222-3333-444444444444}", ComClassFactory::kIid, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(getClassObject(kAddinClassId, ComClassFactory::kIid, nullptr), E_POINTER);
    // Nothing has been handed out yet, so the library may unload.
    EXPECT_EQ(canUnloadNow(), S_OK);

    void* factoryOut = nullptr;
    // This literal id is accepted as the add-in class.
    ASSERT_EQ(getClassObject("{7fe87edc-98b9-401b-aac5-753475cf2cf6}", ComClassFactory::kIid, &factoryOut), S_OK);
    auto* factory = static_cast<ComClassFactory*>(factoryOut);
    EXPECT_EQ(canUnloadNow(), S_FALSE);  // a held factory keeps the library
    void* object = nullptr;
    // Asking for an interface the object lacks fails with E_NOINTERFACE and clears object.
    EXPECT_EQ(factory->CreateInstance(nullptr, "{00000000-1111-2222-3333-444444444444}", &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(factory->CreateInstance(nullptr, IQDKProAddinCtrl::kIid, &object), S_OK);
    // The lock is taken before the factory is released, so both the lock and the object keep the
    // library loaded.
    factory->LockServer(true);
    factory->Release();
    auto* addin = static_cast<IQDKProAddinCtrl*>(object);
    EXPECT_EQ(canUnloadNow(), S_FALSE);

    // One object, every interface; the dispatch names come from the type library.
    auto* ribbon = QueryAs<IRibbonExtensibility>(addin);
    auto* dispatch = static_cast<IQDKProAddinCtrl*>(nullptr);
    ASSERT_EQ(addin->QueryInterface(IQDKProAddinCtrl::kDispatchIid, reinterpret_cast<void**>(&dispatch)), S_OK);
    ASSERT_NE(ribbon, nullptr);
    // The unknown reached from the ribbon interface equals the object's own, so all the interfaces
    // share one identity.
    EXPECT_EQ(QueryAs<ComUnknown>(ribbon), static_cast<ComUnknown*>(addin));
    int32_t dispId = 0;
    // Name lookup ignores case: printpage resolves to dispatch id 2.
    EXPECT_EQ(dispatch->GetIDsOfNames("printpage", &dispId), S_OK);
    EXPECT_EQ(dispId, 2);
    EXPECT_EQ(dispatch->GetIDsOfNames("PrintAll", &dispId), DISP_E_UNKNOWNNAME);
    // Id 6 is GetImage in the type library, yet Invoke does not run it and answers
    // DISP_E_MEMBERNOTFOUND.
    EXPECT_EQ(dispatch->Invoke(6, nullptr), DISP_E_MEMBERNOTFOUND);
    ribbon->Release();
    ribbon->Release();  // QueryAs<ComUnknown> added one
    dispatch->Release();

    void* factoryAgain = nullptr;
    ASSERT_EQ(getClassObject(kAddinClassId, ComClassFactory::kIid, &factoryAgain), S_OK);
    // A second factory is fetched so that LockServer(false) can balance the earlier lock. After
    // that, only the live object keeps the library loaded.
    static_cast<ComClassFactory*>(factoryAgain)->LockServer(false);
    static_cast<ComClassFactory*>(factoryAgain)->Release();
    EXPECT_EQ(canUnloadNow(), S_FALSE);  // the object still lives
    addin->Release();
    // The last object is released and no lock or factory is left, so unloading is allowed.
    EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(AddinLibraryTest, TypeLibraryDescribesTheClassAndItsSixMethods)
{
    TypeLibraryInfo info;
    ASSERT_TRUE(ParseTypeLibrary(typeLibrary, info));
    EXPECT_EQ(info.name, "QDKProAddinLib");
    // A major version of 3 and a minor of 8 give 38: version 3.8, the same as the TypeLib key the
    // registration writes.
    EXPECT_EQ(info.major * 10 + info.minor, 38);
    // 0x409 is the US English locale id.
    EXPECT_EQ(info.lcid, 0x409);
    ASSERT_EQ(info.types.size(), 2u);
    EXPECT_EQ(info.types[0].kind, "coclass");
    EXPECT_EQ(info.types[0].uuid, kAddinClassId);
    EXPECT_EQ(info.types[0].defaultInterface, "IQDKProAddinCtrl");
    EXPECT_EQ(info.types[1].uuid, IQDKProAddinCtrl::kIid);
    EXPECT_EQ(info.types[1].base, "IDispatch");
    QStringList methods;
    for (const TypeLibraryMethod& m : info.types[1].methods) methods << QStringLiteral("%1 %2").arg(m.dispId).arg(m.name);
    EXPECT_EQ(methods.join(", "), "1 PrintLine, 2 PrintPage, 3 PrintSelect, 4 PrintConfig, 5 DesignLabel, 6 GetImage");
    ASSERT_EQ(info.types[1].methods[5].params.size(), 2u);
    // GetImage's second parameter is flagged out and retval, so automation callers see it as the
    // return value.
    EXPECT_EQ(info.types[1].methods[5].params[1].flags, QStringList({"out", "retval"}));

    // The manager reads the same description from the file without loading it.
    QString classId;
    // The class id read from the library file on disk must equal the coclass uuid parsed above.
    ASSERT_TRUE(ReadCoclassIdOfFile(libraryPath, classId));
    EXPECT_EQ(classId, kAddinClassId);
}

// install(1, text) registers and install(0, text) removes. In between, where records which
// Classes.ini exists and checks that the add-in key was written; after removal no entries may
// remain.
TEST_F(AddinLibraryTest, InstallPlacesClassKeysByTheUserRuleAndTheAddinKeyPerUser)
{
    // The two Classes.ini files differ by folder: .config/QDK (user) and etc/xdg/QDK (machine).
    auto where = [&](const char16_t* commandLine) {
        EXPECT_EQ(install(1, commandLine), S_OK);
        QString place;
        if (QFileInfo::exists(ClassesIniPath(true))) place += "user";
        if (QFileInfo::exists(ClassesIniPath(false))) place += "machine";
        EXPECT_TRUE(RegistryEntries(Files()).contains("QDK/Addins.ini|QDKProAddin.Connect|LoadBehavior=3"));
        EXPECT_EQ(install(0, commandLine), S_OK);
        EXPECT_EQ(RegistryEntries(Files()), QStringList());
        return place;
    };
    // With no command line, the class keys go to the machine file.
    EXPECT_EQ(where(nullptr), "machine");
    EXPECT_EQ(where(u"users"), "machine");  // a longer text does not count
    EXPECT_EQ(where(u"USER"), "user");
    EXPECT_EQ(where(nullptr), "user");  // the flag stays for the process
}

// A foreign add-in section is written first, so the test can check that registration adds to the
// file and removal leaves that section alone.
TEST_F(AddinLibraryTest, RegistrationWritesTheClassTypeLibraryAddinKeyAndDesktopEntry)
{
    QDir().mkpath(QFileInfo(AddinsIniPath()).absolutePath());
    QFile foreign(AddinsIniPath());
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("[Other.Connect]\nLoadBehavior=2\n");
    foreign.close();

    ASSERT_EQ(registerServer(), S_OK);
    const QStringList entries = RegistryEntries(Files());
    const QString clsid = kAddinClassId;
    // Both Classes.ini files give this prefix, so the expected lines hold whichever file was
    // written.
    const QString m = "QDK/Classes.ini|";
    const QStringList expected = {
        m + "QDKProAddin.Connect.1|@=Connect Class",
        m + "QDKProAddin.Connect.1\\CLSID|@=" + clsid,
        m + "QDKProAddin.Connect|@=Connect Class",
        m + "QDKProAddin.Connect\\CLSID|@=" + clsid,
        m + "QDKProAddin.Connect\\CurVer|@=QDKProAddin.Connect.1",
        m + "CLSID\\" + clsid + "|@=Connect class",
        m + "CLSID\\" + clsid + "\\ProgID|@=QDKProAddin.Connect.1",
        m + "CLSID\\" + clsid + "\\VersionIndependentProgID|@=QDKProAddin.Connect",
        m + "CLSID\\" + clsid + "\\InprocServer32|@=" + libraryPath,
        m + "CLSID\\" + clsid + "\\InprocServer32|ThreadingModel=Apartment",
        m + "CLSID\\" + clsid + "\\TypeLib|@={2B9ED3D8-DDE6-4FEC-9E03-46AD797DD6C5}",
        m + "TypeLib\\{2B9ED3D8-DDE6-4FEC-9E03-46AD797DD6C5}\\3.8|@=QDKProAddinLib",
        "QDK/Addins.ini|Other.Connect|LoadBehavior=2",
        "QDK/Addins.ini|QDKProAddin.Connect|FriendlyName=QDKProAddin",
        "QDK/Addins.ini|QDKProAddin.Connect|Description=QDKProAddin",
        "QDK/Addins.ini|QDKProAddin.Connect|LoadBehavior=3",
        "QDK/Addins.ini|QDKProAddin.Connect|CommandLineSafe=1",
    };
    // Each expected line only has to be present, so extra entries do not fail the test.
    for (const QString& line : expected) EXPECT_TRUE(entries.contains(line)) << line.toStdString();
    EXPECT_EQ(ProgIdOfClass(kAddinClassId), "QDKProAddin.Connect.1");

    const QString entry = user.Path("home/.local/share/applications/qdkpro-addin.desktop");
    ASSERT_TRUE(QFileInfo::exists(entry));
    // The desktop entry is checked only where desktop-file-validate is installed, and the tool
    // must print nothing.
    if (qdktest::HaveOracle("desktop-file-validate")) {
        const qdktest::CommandResult check = qdktest::RunCommand("desktop-file-validate", {entry});
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        EXPECT_EQ(check.out, "");
    }

    // Removal keeps the other add-in and leaves no file of ours.
    ASSERT_EQ(unregisterServer(), S_OK);
    // After removal, only the foreign section remains in any of the three files.
    EXPECT_EQ(RegistryEntries(Files()), QStringList({"QDK/Addins.ini|Other.Connect|LoadBehavior=2"}));
    EXPECT_FALSE(QFileInfo::exists(ClassesIniPath(false)));
    // Neither the machine file nor its lock file may remain.
    EXPECT_FALSE(QFileInfo::exists(ClassesIniPath(false) + ".lock"));
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_TRUE(ProgIdOfClass(kAddinClassId).isEmpty());
}

// A folder at the add-in key file's path makes writing that key fail. install must then remove the
// class keys and desktop entry it already wrote and return the registration's E_ACCESSDENIED.
TEST_F(AddinLibraryTest, FailedInstallUndoesWhatItWrote)
{
    ASSERT_TRUE(QDir().mkpath(AddinsIniPath()));  // a folder where the add-in key goes
    const HRESULT result = install(1, nullptr);
    EXPECT_TRUE(Failed(result));
    EXPECT_EQ(result, E_ACCESSDENIED);  // the registration's failure, not the removal's
    EXPECT_FALSE(QFileInfo::exists(ClassesIniPath(false)));
    EXPECT_FALSE(QFileInfo::exists(ClassesIniPath(true)));
    EXPECT_FALSE(QFileInfo::exists(user.Path("home/.local/share/applications/qdkpro-addin.desktop")));
}

// Creates the add-in aggregated inside an outer object on the stack, and checks that its
// interfaces count references on the outer object.
TEST_F(AddinLibraryTest, AggregatedObjectCountsOnItsOuterObject)
{
    // An outer object that owns the add-in's inner unknown and hands out its interfaces.
    struct Outer final : ComUnknown {
        // Answers the unknown id itself and forwards every other id to the inner object, whose
        // interfaces then count on this outer object.
        HRESULT QueryInterface(const char* iid, void** out) override
        {
            if (SameInterfaceId(iid, ComUnknown::kIid)) {
                *out = this;
                AddRef();
                return S_OK;
            }
            return inner->QueryInterface(iid, out);
        }
        uint32_t AddRef() override { return ++refs; }
        uint32_t Release() override { return --refs; }
        ComUnknown* inner = nullptr;
        // Starts at 1 for the test's own hold. It rises to 2 and then 3 as interfaces are taken,
        // and returns to 1 after both are released.
        uint32_t refs = 1;
    } outer;

    void* factoryOut = nullptr;
    ASSERT_EQ(getClassObject(kAddinClassId, ComClassFactory::kIid, &factoryOut), S_OK);
    auto* factory = static_cast<ComClassFactory*>(factoryOut);
    void* innerOut = nullptr;
    // Under aggregation only the unknown may be requested; IQDKProAddinCtrl is refused with
    // CLASS_E_NOAGGREGATION.
    EXPECT_EQ(factory->CreateInstance(&outer, IQDKProAddinCtrl::kIid, &innerOut), CLASS_E_NOAGGREGATION);
    ASSERT_EQ(factory->CreateInstance(&outer, ComUnknown::kIid, &innerOut), S_OK);
    factory->Release();
    outer.inner = static_cast<ComUnknown*>(innerOut);

    // Interfaces through the outer object count on it and give its identity back.
    auto* ribbon = QueryAs<IRibbonExtensibility>(&outer);
    ASSERT_NE(ribbon, nullptr);
    // The ribbon interface reached through the forwarder counts on outer, not on the inner object.
    EXPECT_EQ(outer.refs, 2u);
    EXPECT_EQ(QueryAs<ComUnknown>(ribbon), &outer);
    EXPECT_EQ(outer.refs, 3u);
    QString xml;
    EXPECT_EQ(ribbon->GetCustomUI("", &xml), S_OK);
    ribbon->Release();
    ribbon->Release();
    EXPECT_EQ(outer.refs, 1u);
    // The inner object is still alive, so the library must stay loaded.
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    outer.inner->Release();  // the outer object lets go: the add-in object goes
    EXPECT_EQ(canUnloadNow(), S_OK);
}

}  // namespace addin_server_test
