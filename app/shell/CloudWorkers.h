#pragma once
// The busy-dialog tasks of the cloud label store. Each takes its request record, POSTs to the
// store and hands a status-200 answer to its window (the message waits until the window handled
// it); any other status and a network or certificate failure are shown as messages (a label
// fetch shows the status and the start of the body when it is text, never the whole body).
// Always 0.

namespace morvak::cloud {

int ListCloudLabelsWorker(void* request);   // CloudRequest → UM_CLOUD_LIST_REPLY
int FetchCloudLabelWorker(void* request);   // CloudRequest → file written, UM_CLOUD_FILE_READY
int RemoveCloudLabelWorker(void* request);  // CloudRequest → UM_CLOUD_DELETE_REPLY
int UploadLabelWorker(void* data);          // HttpPostData → UM_CLOUD_UPLOAD_REPLY

}  // namespace morvak::cloud
