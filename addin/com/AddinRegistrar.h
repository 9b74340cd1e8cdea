#pragma once
// Writes and removes the add-in's registration: the class keys (ProgIDs, the class with its
// library path and type library) in the user's or the machine's Classes.ini, the type library's
// keys beside them, the add-in key in the user's Addins.ini (whatever the class keys' place), and
// the desktop entry "qdkpro-addin.desktop" that offers the sheet host for .xlsx and .csv files.

#include "platform/ComResult.h"

#include <QString>

namespace morvak {

// $XDG_DATA_HOME/applications/qdkpro-addin.desktop
QString AddinDesktopEntryPath();

class AddinRegistrar {
public:
    // libraryPath: the add-in library's full path; perUser: where the class keys go.
    AddinRegistrar(const QString& libraryPath, bool perUser);

    // The class keys, the add-in key and the desktop entry. E_ACCESSDENIED when a file cannot be
    // written; what was written stays (the caller undoes it).
    HRESULT RegisterClass() const;
    // Removes them; a folder or file left without entries goes too. Runs every step and gives the
    // first failure.
    HRESULT UnregisterClass() const;
    HRESULT RegisterTypeLibrary() const;
    HRESULT UnregisterTypeLibrary() const;

private:
    QString libraryPath_;
    bool perUser_;
};

}  // namespace morvak
