/*
 * Implements the designer's label document: opening reads the file's bytes through ReadLabelBytes
 * into a freshly cleared canvas, then resets name, title, selection, save tick and path before
 * applying serial-number samples and loading the solution. Each save path serializes paper and
 * elements through WriteLabelFile (WriteLabelBytes, then SaveFileBytes). SaveLabel hands over to
 * SaveIntoLibrary whenever the canvas has no label name. Opening, SaveLabel, SaveIntoLibrary and
 * every auto-save attempt move the save tick that AutoSaveDue measures from. pathText_ is set by
 * opening and by a library save, and follows renames.
 */
#include "app/shell/CQDKProDoc.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>

#include "app/shell/LabelLibraryPaths.h"
#include "data/DBFlowHelper.h"
#include "data/DataFolders.h"
#include "data/FlowNumbers.h"
#include "foundation/AppOptions.h"
#include "foundation/Guid.h"
#include "model/design/DAction.h"
#include "model/design/LabelReader.h"
#include "model/design/LabelWriter.h"
#include "platform/NativeFileName.h"
#include "platform/SaveFileBytes.h"
#include "ui/LabelLibrary.h"
#include "ui/UIBaseCanvas.h"

namespace morvak {

namespace {

// kSaved goes to the status line; kSaveFailed is put in front of the reason WriteLabelFile or
// WriteLabelBytes gives.
const QString kSaved = QStringLiteral("保存成功！");
const QString kSaveFailed = QStringLiteral("保存失败：");

}  // namespace

bool CQDKProDoc::OnOpenDocument(const QString& path)
{
    QFile file;
    // A directory is refused with the same message as a file that cannot be opened.
    if (QFileInfo(path).isDir() || !OpenFileForReading(file, path)) {
        Prompts().Message(QStringLiteral("标签读取失败"));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll can stop early on a read error, so the error state is checked rather than trusting
    // the bytes.
    if (file.error() != QFileDevice::NoError) {
        Prompts().Message(QStringLiteral("标签读取失败"));
        return false;
    }
    UIBaseCanvas& canvas = Canvas();
    // The reader fills empty paper, elements and pictures; a failed read returns with the canvas
    // already cleared.
    canvas.Clear();
    const LabelReadResult read =
        ReadLabelBytes(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()),
                       canvas.paper, canvas.elements, canvas.pictures, true);
    if (!read.Ok()) {
        Prompts().Message(read.message);
        return false;
    }
    // Only a path at or below the user label folder becomes the label name; otherwise it stays
    // empty, so the next SaveLabel goes to SaveIntoLibrary.
    canvas.SetLabelName(IsPathAtOrBelow(path, UserLabelFolder(), false) ? path : QString());
    ShowFreshLabel(DAction::kOpened);
    // completeBaseName drops only the last suffix, so "Box.v1.vrl" gives "Box.v1".
    SetLabelName(ShownFileName(QFileInfo(path).completeBaseName()));
    SetTitle(LabelName());
    canvas.visible = true;
    // Reports an empty selection for the newly loaded elements.
    OnSelectItemsChanged(nullptr, 0);
    // The auto-save interval counts from the moment of opening.
    TouchSaveTick();
    pathText_ = path;
    SetPathName(path);
    // Runs after the canvas is filled, because the used flows are collected from its elements.
    ApplyFlowSamples();
    LoadSolution();
    return true;
}

void CQDKProDoc::ApplyFlowSamples()
{
    std::vector<std::pair<QString, QString>> flows;
    Canvas().CollectUsedFlows(flows);
    DBFlowHelper* store = FlowStore();
    // Without the store every binding stays as the file has it.
    if (flows.empty() || store == nullptr) return;
    std::vector<std::pair<QString, QString>> texts;
    // Every collected id gets an entry, with empty text when the store has no such flow, so
    // ApplyFlowTexts sees one pair per used flow.
    for (const auto& [id, name] : flows) {
        FlowNO flow;
        QString text;
        if (store->GetFlow(id, flow)) {
            QStringList numbers;
            // Asks for a single number; value(0) yields an empty string if none was generated.
            GenerateFlowNumbers(1, flow, numbers);
            text = numbers.value(0);
        } else {
            Prompts().Message(QStringLiteral("流水因子 %1 不存在，请重新设置！").arg(name));
        }
        texts.emplace_back(id, text);
    }
    Canvas().ApplyFlowTexts(texts);
}

QString CQDKProDoc::WriteLabelFile(const QString& path)
{
    std::vector<uint8_t> bytes;
    QString refusal;
    // A refusal from the serializer is returned as it is, without the "保存失败：" prefix, which
    // callers add.
    if (!WriteLabelBytes(Canvas().paper, Canvas().elements, bytes, &refusal)) return refusal;
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    return SaveFileBytes(path, data, FileAccess::Default) ? QString() : QStringLiteral("写入文件出错！");
}

// Returns 1 when saved, 0 on failure or cancel; a label with no name takes SaveIntoLibrary's
// result.
int32_t CQDKProDoc::SaveLabel()
{
    const QString path = Canvas().labelName;
    if (path.isEmpty()) return SaveIntoLibrary();
    const QString failure = WriteLabelFile(path);
    if (!failure.isEmpty()) {
        Prompts().Message(kSaveFailed + failure);
        return 0;
    }
    // Marked saved only after the write succeeded, so a failed save leaves the label modified.
    Canvas().MarkSaved();
    LogStatus(kSaved);
    TouchSaveTick();
    SaveSolution();
    return 1;
}

int32_t CQDKProDoc::SaveIntoLibrary()
{
    LabelSavePlace place;
    // A cancelled editor returns 0 with nothing changed.
    if (!Prompts().RunLabelEditor(UserLabelFolder(), place)) return 0;
    if (!QDir().mkpath(place.categoryFolder)) {
        Prompts().Message(QStringLiteral("保存失败：创建类别路径不存在！"));
        return 0;
    }
    // The copy in the library is a label of its own; a failed save keeps the old id.
    const QString oldId = Canvas().paper.labelId;
    // The new id is set before writing because it is serialized into the file.
    NewGuidString(Canvas().paper.labelId);
    const QString failure = WriteLabelFile(place.filePath);
    if (!failure.isEmpty()) {
        Canvas().paper.labelId = oldId;
        Prompts().Message(kSaveFailed + failure);
        return 0;
    }
    Canvas().SetLabelName(place.filePath);
    Canvas().MarkSaved();
    // Host may be null; when present its user-label list is refreshed to show the new file.
    if (Host() != nullptr) Host()->RefreshUserLabels();
    LogStatus(kSaved);
    SetPathName(place.filePath);
    SetLabelName(place.name);
    SetTitle(place.name);
    TouchSaveTick();
    pathText_ = place.filePath;
    SaveSolution();
    return 1;
}

bool CQDKProDoc::AutoSaveDue() const
{
    // For example, with 5 minutes and the last tick at 10:00 the save is due from 10:05 on; 0
    // minutes makes it due on every check.
    const auto interval = std::chrono::minutes(TheAppOptions().AutoSaveMinutes());
    return Now() - LastSaveTick() >= interval;
}

void CQDKProDoc::OnAutoSaveTimer()
{
    // autoSave 0 switches the timer off; an unchanged label only restarts the interval so it is
    // checked again a full interval later.
    if (TheAppOptions().autoSave == 0 || !AutoSaveDue()) return;
    if (!IsModified()) {
        TouchSaveTick();
        return;
    }
    AutoSave();
}

int32_t CQDKProDoc::AutoSave()
{
    // Checks again by itself since it is also an override callable from elsewhere; a label without
    // a name is never auto-saved, so no library dialog appears.
    if (!AutoSaveDue() || Canvas().labelName.isEmpty() || !IsModified()) return 0;
    // The tick moves before writing, so a failing write is retried only after another full
    // interval.
    TouchSaveTick();
    const QString failure = WriteLabelFile(Canvas().labelName);
    if (!failure.isEmpty()) {
        // The status line takes the failure's first line.
        LogStatus(QStringLiteral("自动保存失败：") + failure.section(QLatin1Char('\n'), 0, 0));
        return 0;
    }
    Canvas().MarkSaved();
    LogStatus(QStringLiteral("自动保存成功！"));
    SaveSolution();
    return 1;
}

void CQDKProDoc::OnSaveAs()
{
    std::vector<uint8_t> bytes;
    QString refusal;
    // Serializing first means a refusal is reported before any file dialog opens.
    if (!WriteLabelBytes(Canvas().paper, Canvas().elements, bytes, &refusal)) {
        Prompts().Message(kSaveFailed + refusal);
        return;
    }
    QString path;
    // The suggested name is the title with ".vrl" appended; the canvas name, saved state and save
    // tick are left untouched.
    if (!Prompts().ChooseSaveFile(Title() + QStringLiteral(".vrl"), path)) return;
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    if (!SaveFileBytes(path, data, FileAccess::Default)) Prompts().Message(QStringLiteral("保存出错"));
}

bool CQDKProDoc::FollowRenamedFile(const QString& oldText, const QString& newText)
{
    // The base class's result is returned whatever happens to pathText_.
    const bool followed = CQDKClientDoc::FollowRenamedFile(oldText, newText);
    QString path = pathText_;
    // pathText_ changes only when at least one component was replaced and the new path names an
    // existing file.
    if (ReplacePathComponents(path, oldText, newText) > 0 && QFileInfo(path).isFile()) {
        pathText_ = path;
        SetPathName(path);
    }
    return followed;
}

}  // namespace morvak
