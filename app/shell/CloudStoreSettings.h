#pragma once
// Where the cloud label store is, and who this installation is to it.

#include <QString>
#include <cstdint>

#include "foundation/HttpClient.h"

namespace morvak::cloud {

constexpr uint16_t kCloudPort = 9843;
// The store's address when QDKPro.ini names none.
inline constexpr char kDefaultCloudServer[] = "https://cloud.qdkpro.com";

// The store from [DEFAULT] of QDKPro.ini: "CloudServer" (a host, or an https address with or
// without a port; port 9843 when none is given) and "CloudCaFile" (extra CA certificates).
// Certificates are always verified; an address of any other scheme cannot connect.
HttpEndpoint CloudEndpoint();

// The installation's id: 32 lower-case hex digits (128 random bits) kept in <data root>/MachineId
// with mode 0600 and made on first use. Empty when the file holds no such id or cannot be made;
// no request is sent then.
QString CloudMachineId();

// <data root>/Files/SrvLabels/, where fetched labels are written.
QString FetchFolder();

}  // namespace morvak::cloud
