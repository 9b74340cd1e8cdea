#pragma once
// The data root: the folder that holds the program's data folders and QDKPro.ini.
// $QDK_HOME when set, else $XDG_DATA_HOME/QDK, else ~/.local/share/QDK. Paths use "/".

#include <QString>

QString DataRoot();
