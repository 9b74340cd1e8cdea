#pragma once
// The request records the cloud store's workers run with, and the private messages they send
// back to the window that asked. A message is handled on that window's thread while the worker
// waits; the reply record stays on the worker's stack until then.
//
// The upload record is cloud::HttpPostData; the data service's reply record of the same name is
// morvak::HttpPostData, which carries the replies here.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "data/dialogs/ServiceWindow.h"
#include "foundation/HttpClient.h"

namespace morvak::cloud {

// The reply record's bytes hold the answer body; for UM_CLOUD_FILE_READY its text holds the path.
constexpr uint32_t UM_CLOUD_LIST_REPLY = kUserMessage + 103;
constexpr uint32_t UM_CLOUD_DELETE_REPLY = kUserMessage + 107;
constexpr uint32_t UM_CLOUD_UPLOAD_REPLY = kUserMessage + 109;
constexpr uint32_t UM_CLOUD_FILE_READY = kUserMessage + 131;

// List, fetch and delete.
struct CloudRequest {
    ServiceWindow window;  // the list dialog
    std::string form;      // the form body
    QString filePath;      // fetch: the file to write
    HttpEndpoint endpoint;
};

// Upload.
struct HttpPostData {
    ServiceWindow owner;  // the main frame
    std::string header;   // "Content-Type: multipart/form-data; boundary=…"
    std::vector<uint8_t> body;
    HttpEndpoint endpoint;
};

}  // namespace morvak::cloud
