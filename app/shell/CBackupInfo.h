#pragma once
// One label of the cloud label store as its list shows it.

#include <QString>

namespace morvak::cloud {

struct CBackupInfo {
    QString FID;          // the label's id in the store
    QString FName;        // the label's name
    QString sizeText;     // its size, or "--"
    QString uploadTime;   // as the store sent it, or "--"
};

}  // namespace morvak::cloud
