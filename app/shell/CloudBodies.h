#pragma once
// The request bodies of the cloud label store: the form of list, fetch and delete, and the
// multipart form of an upload. Values go in as they are (UTF-8, no percent-encoding).

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace morvak::cloud {

inline constexpr char kFormHeader[] = "Content-Type: application/x-www-form-urlencoded";

// "MachineId=<id>&ProductType=QDKPro", then "&LabelId=<label id>" when labelId is not null.
std::string CloudForm(const QString& machineId, const QString* labelId = nullptr);

// The multipart boundary for a tick count in milliseconds (printed as a signed decimal).
std::string CloudBoundary(int32_t tick);
// The system tick count in milliseconds, wrapping as a 32-bit value.
int32_t TickCount();
// "Content-Type: multipart/form-data; boundary=<boundary>"
std::string MultipartHeader(const std::string& boundary);
// The six parts: MachineId, LabelId, LabelName, ProductType, File ("C:\1.vrl", the bytes) and the end.
std::vector<uint8_t> CloudMultipart(const std::string& boundary, const QString& machineId, const QString& labelId,
                                    const QString& labelName, const std::vector<uint8_t>& label);

}  // namespace morvak::cloud
