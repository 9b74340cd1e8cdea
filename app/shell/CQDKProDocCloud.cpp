// The label document's upload to the cloud label store.

#include <vector>

#include "app/shell/CQDKProDoc.h"
#include "app/shell/CloudBodies.h"
#include "app/shell/CloudFrame.h"
#include "app/shell/CloudRequest.h"
#include "app/shell/CloudStoreSettings.h"
#include "app/shell/CloudWorkers.h"
#include "model/design/LabelWriter.h"
#include "ui/CLoadingDlg.h"
#include "ui/UIBaseCanvas.h"

namespace morvak {

// Only a named label with no unsaved changes is uploaded; the bytes are serialized fresh from the
// canvas, with the same refusal text as a save.
void CQDKProDoc::OnUploadToCloud()
{
    if (Canvas().labelName.isEmpty() || IsModified()) {
        Prompts().Message(QStringLiteral("请选保存标签！"));
        return;
    }
    std::vector<uint8_t> bytes;
    QString refusal;
    if (!WriteLabelBytes(Canvas().paper, Canvas().elements, bytes, &refusal)) {
        Prompts().Message(QStringLiteral("保存失败：") + refusal);
        return;
    }
    UploadLabelToCloud(Canvas().paper.labelId, LabelName(), bytes);
}

// The same boundary string goes into both the header and the body; with no machine id or no frame
// it returns without sending or telling the user.
void CQDKProDoc::UploadLabelToCloud(const QString& labelId, const QString& labelName, const std::vector<uint8_t>& bytes)
{
    const QString machineId = cloud::CloudMachineId();
    cloud::CloudFrame* frame = Cloud();
    if (machineId.isEmpty() || !frame) return;
    QWidget* owner = frame->CloudWindow();
    cloud::HttpPostData data;
    data.owner = {UiBridge(owner), frame};
    const std::string boundary = cloud::CloudBoundary(cloud::TickCount());
    data.header = cloud::MultipartHeader(boundary);
    data.body = cloud::CloudMultipart(boundary, machineId, labelId, labelName, bytes);
    data.endpoint = cloud::CloudEndpoint();
    // data is a local passed by address, so it stays alive for as long as exec runs the busy
    // dialog.
    CLoadingDlg(&cloud::UploadLabelWorker, &data, QStringLiteral("正在同步云端..."), owner).exec();
}

}  // namespace morvak
