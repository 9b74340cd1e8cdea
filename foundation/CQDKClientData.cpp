#include "foundation/CQDKClientData.h"

#include "platform/DataRoot.h"

namespace morvak {

CQDKClientData& CQDKClientData::Instance()
{
    static CQDKClientData data;
    return data;
}

void CQDKClientData::Init()
{
    programFolder_ = DataRoot();
    userFilesFolder_ = programFolder_ + QStringLiteral("/Files");
    sysFontsFolder_ = userFilesFolder_ + QStringLiteral("/SysFonts");
    userImagesFolder_ = userFilesFolder_ + QStringLiteral("/UserImages");
}

}  // namespace morvak
