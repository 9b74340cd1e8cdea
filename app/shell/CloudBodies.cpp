/*
 * Builds the request bytes of the cloud store: the url-style form used for list, fetch and delete,
 * and the multipart header and body of an upload. CloudBoundary produces one string from a tick
 * count; that same string must go into MultipartHeader and CloudMultipart, or the server cannot
 * split the parts.
 */
#include "app/shell/CloudBodies.h"

#include <time.h>

namespace morvak::cloud {

namespace {

void Append(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

std::string FieldHead(const std::string& boundary, const char* name, bool first)
{
    // Only the first part starts at "--"; later ones begin with CRLF, which belongs to the
    // delimiter. For boundary B and "LabelId" this is "\r\n--B\r\nContent-Disposition: form-data;
    // name=\"LabelId\"\r\n\r\n".
    return (first ? "--" : "\r\n--") + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
}

}  // namespace

std::string CloudForm(const QString& machineId, const QString* labelId)
{
    // toStdString gives UTF-8.
    std::string form = "MachineId=" + machineId.toStdString() + "&ProductType=QDKPro";
    if (labelId) form += "&LabelId=" + labelId->toStdString();
    return form;
}

std::string CloudBoundary(int32_t tick)
{
    return "----------cl7Pi8F3Lg6sD9GT2Pk5lw9hl9xg2" + std::to_string(tick);
}

int32_t TickCount()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, tv_sec 5 and tv_nsec 250000000 give 5250 ms.
    const uint64_t ms = uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u;
    // Keeps the low 32 bits and reads them as signed, so counts past 2^31 ms print as negative
    // numbers in the boundary.
    return int32_t(uint32_t(ms));
}

std::string MultipartHeader(const std::string& boundary)
{
    return "Content-Type: multipart/form-data; boundary=" + boundary;
}

std::vector<uint8_t> CloudMultipart(const std::string& boundary, const QString& machineId, const QString& labelId,
                                    const QString& labelName, const std::vector<uint8_t>& label)
{
    std::vector<uint8_t> body;
    // Room for the label plus about 1 KB of part headers.
    body.reserve(label.size() + 1024);
    Append(body, FieldHead(boundary, "MachineId", true) + machineId.toStdString());
    Append(body, FieldHead(boundary, "LabelId", false) + labelId.toStdString());
    Append(body, FieldHead(boundary, "LabelName", false) + labelName.toStdString());
    Append(body, FieldHead(boundary, "ProductType", false) + "QDKPro");
    Append(body, "\r\n--" + boundary +
                     "\r\nContent-Disposition: form-data; name=\"File\"; filename=\"C:\\1.vrl\"\r\n"
                     "Content-Type: application/octet-stream\r\n\r\n");
    body.insert(body.end(), label.begin(), label.end());
    // The closing delimiter is the boundary followed by "--".
    Append(body, "\r\n--" + boundary + "--\r\n");
    return body;
}

}  // namespace morvak::cloud
