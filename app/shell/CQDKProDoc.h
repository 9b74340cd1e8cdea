#pragma once
// The label document of the designer program: opening a label file, saving it (into the library
// when it has no place there yet), auto-saving, exporting a copy, and the path the library finds
// it by.
//
// Files are written to a temporary file beside the target that replaces it only once complete, so
// a failed write leaves the old file as it was and the label modified.

#include <QString>
#include <cstdint>
#include <vector>

#include "app/shell/CQDKClientDoc.h"

namespace morvak {

class CQDKProDoc : public CQDKClientDoc {
public:
    using CQDKClientDoc::CQDKClientDoc;

    // Reads a label file. A file below the user label folder keeps its path; any other is saved
    // into the library by the next save. Serial-number factors are looked up (a missing one
    // loses its binding), then the solution is loaded. False when the file cannot be read.
    virtual bool OnOpenDocument(const QString& path);
    int32_t SaveLabel() override;
    // Saves a modified label that has a path once the auto-save interval has passed since the last
    // save; never asks anything.
    int32_t AutoSave() override;
    // The view's timer step: while auto-save is on and the interval has passed, an unchanged label
    // only moves the last-save tick, a modified one is auto-saved.
    void OnAutoSaveTimer();
    // Writes a copy of the label to a file the user chooses; the document keeps its path, name and
    // modified state.
    void OnSaveAs();
    bool FollowRenamedFile(const QString& oldText, const QString& newText) override;

    // Uploads a saved, unchanged label to the cloud label store; any other is refused with "请选保存标签！".
    void OnUploadToCloud();
    // Sends the label under the busy dialog; the main frame handles the answer. Nothing is sent
    // without an installation id or a main frame.
    void UploadLabelToCloud(const QString& labelId, const QString& labelName, const std::vector<uint8_t>& bytes);

    // The path the label was opened from or first saved to; the library finds documents by it.
    const QString& PathText() const { return pathText_; }

private:
    // Writes the label file; empty when it was written, else why not ("标签文件过大！" with the
    // reason, "写入文件出错！"), to follow "保存失败：".
    QString WriteLabelFile(const QString& path);
    int32_t SaveIntoLibrary();
    bool AutoSaveDue() const;
    // Looks up the serial-number factors the elements use and hands their sample texts to the surface.
    void ApplyFlowSamples();

    QString pathText_;
};

}  // namespace morvak
