/*
 * Carries out the local designer's label commands on one canvas: new, open, save and close, plus
 * library operations on user labels, categories and pictures. User interaction goes through the
 * LocalDesignerPrompts interface, and effects on surrounding views go through optional hooks, each
 * skipped when unset. CloseLabel guards anything that replaces the canvas content: it may ask to
 * save, and it returns false when that save fails, which stops the caller. Every save ends in
 * FinishWrite, which reports the result, marks the canvas saved and rebuilds the user tree.
 */
#include "addin/local/LocalLabelFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <json/value.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "addin/local/LocalDesignerPrompts.h"
#include "data/DataFolders.h"
#include "foundation/AppFolders.h"
#include "foundation/JsonStyledWriter.h"
#include "model/design/DPaper.h"
#include "model/design/LabelFileCopy.h"
#include "model/design/LabelWriter.h"
#include "platform/NativeFileName.h"
#include "platform/SaveFileBytes.h"
#include "ui/LabelLibrary.h"
#include "ui/PictureFolder.h"
#include "ui/UIBaseCanvas.h"

namespace morvak {
namespace {

bool ReadWholeFile(const QString& path, QByteArray& bytes)
{
    QFile file;
    // Fails on a folder or a file that will not open. It also fails when readAll left a device
    // error, so a read that ends in error is not reported as success.
    if (QFileInfo(path).isDir() || !OpenFileForReading(file, path)) return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool IsLabelFile(const QString& path)
{
    // The extension check ignores case, so "A.VRL" counts, but a folder with such a name does not.
    return path.endsWith(QStringLiteral(".vrl"), Qt::CaseInsensitive) && !QFileInfo(path).isDir();
}

const QString kLoadRefused = QStringLiteral("载入标签文件失败！");

}  // namespace

LocalLabelFiles::LocalLabelFiles(UIBaseCanvas& canvas, LocalDesignerPrompts& prompts, LocalLabelFolders folders,
                                 LocalLabelHooks hooks)
    : canvas_(canvas), prompts_(prompts), folders_(std::move(folders)), hooks_(std::move(hooks))
{
}

bool LocalLabelFiles::IsLabelOpen() const
{
    // Whether a label is open is read from the canvas's visibility alone.
    return canvas_.visible;
}

void LocalLabelFiles::ShowLabelName(const QString& name)
{
    if (hooks_.showLabelName) hooks_.showLabelName(name);
}

void LocalLabelFiles::ShowStatus(const QString& text)
{
    if (hooks_.showStatus) hooks_.showStatus(text);
}

void LocalLabelFiles::RebuildUserTree()
{
    if (hooks_.rebuildUserTree) hooks_.rebuildUserTree();
}

bool LocalLabelFiles::CloseLabel()
{
    if (!IsLabelOpen()) return true;
    // The question is asked only for a modified canvas, and the save runs only on Yes. No closes
    // without saving, and a failed save keeps the label open and returns false.
    if (canvas_.IsModified() && prompts_.AskYesNo(QStringLiteral("设计器中的标签已改变，是否保存更改？")) &&
        !SaveLabel())
        return false;
    ShowLabelName(QString());
    canvas_.CloseLabel();
    if (hooks_.labelClosed) hooks_.labelClosed();
    return true;
}

void LocalLabelFiles::NewLabel()
{
    DPaper paper;
    // The wizard runs before closing, so cancelling it leaves the current label as it was.
    if (!prompts_.RunPaperWizard(paper) || !CloseLabel()) return;
    canvas_.NewLabel(paper);
    ShowLabelName(QStringLiteral("新建标签"));
}

bool LocalLabelFiles::OpenFromBytes(const QString& keptPath, const QByteArray& bytes)
{
    return canvas_.LoadLabel(keptPath, reinterpret_cast<const uint8_t*>(bytes.constData()),
                             static_cast<size_t>(bytes.size()));
}

void LocalLabelFiles::OpenLabel()
{
    const QString path = prompts_.ChooseLabelFile();
    if (path.isEmpty() || !CloseLabel()) return;
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes)) {
        ShowStatus(QStringLiteral("读取失败"));
        return;
    }
    // Unlike LoadLabelIntoCanvas, this passes an empty kept path, and a read failure shows only in
    // the status line.
    if (OpenFromBytes(QString(), bytes))
        ShowLabelName(QStringLiteral("本地标签"));
    else
        prompts_.Message(kLoadRefused);
}

bool LocalLabelFiles::LoadLabelIntoCanvas(const QString& path, const QString& keptPath, const QString& name)
{
    // The previous label is closed before the read, so a later read or load failure leaves the
    // canvas empty.
    if (!CloseLabel()) return false;
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes)) {
        prompts_.Message(QStringLiteral("读取标签文件失败！"));
        return false;
    }
    if (!OpenFromBytes(keptPath, bytes)) {
        prompts_.Message(kLoadRefused);
        return false;
    }
    ShowLabelName(name);
    ShowStatus(QStringLiteral("载入标签文件成功！"));
    return true;
}

QString LocalLabelFiles::WriteLabelFile(const QString& path)
{
    std::vector<uint8_t> bytes;
    QString refusal;
    // Returns the writer's refusal text, a fixed message when the bytes cannot be saved, or an
    // empty string on success, which FinishWrite treats as success.
    if (!WriteLabelBytes(canvas_.paper, canvas_.elements, bytes, &refusal)) return refusal;
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    return SaveFileBytes(path, data, FileAccess::Default) ? QString() : QStringLiteral("写入文件出错！");
}

bool LocalLabelFiles::FinishWrite(const QString& failure)
{
    if (!failure.isEmpty()) {
        prompts_.Message(QStringLiteral("保存失败：") + failure);
        return false;
    }
    ShowStatus(QStringLiteral("保存标签成功！"));
    // Only a successful write clears the modified state, so a failed save leaves the canvas
    // modified.
    canvas_.MarkSaved();
    RebuildUserTree();
    return true;
}

bool LocalLabelFiles::SaveLabel()
{
    if (!IsLabelOpen()) return false;
    // A label that already has a file name is rewritten in place without the dialog.
    if (!canvas_.labelName.isEmpty()) return FinishWrite(WriteLabelFile(canvas_.labelName));
    LibraryLabelPlace place;
    if (!prompts_.RunLabelEditor(folders_.userLabels, QString(), QString(), place)) return false;
    // mkpath also returns true for a folder that already exists, so only a folder that cannot be
    // created stops the save.
    if (!QDir().mkpath(place.categoryFolder)) {
        prompts_.Message(QStringLiteral("保存失败：创建类别路径不存在！"));
        return false;
    }
    const QString failure = WriteLabelFile(place.filePath);
    if (failure.isEmpty()) {
        ShowLabelName(place.name);
        // The canvas takes the new file as its name only after the write succeeded, so the next
        // save goes there directly.
        canvas_.SetLabelName(place.filePath);
    }
    return FinishWrite(failure);
}

void LocalLabelFiles::ModifyLabel(const LibraryItem& item)
{
    if (!IsLabelFile(item.path)) return;
    LibraryLabelPlace place;
    if (!prompts_.RunLabelEditor(folders_.userLabels, item.path, QString(), place)) return;
    // An unchanged file path leaves nothing to move.
    if (place.filePath == item.path) return;
    QString failure;
    // The checks run in order and the first match wins: name taken, category missing, then
    // category not a folder.
    if (LibraryEntryExists(place.filePath))
        failure = QStringLiteral("修改失败：类别下已存在同名标签");
    else if (!QFileInfo::exists(place.categoryFolder))
        failure = QStringLiteral("修改失败：类别目录不存在");
    else if (!QFileInfo(place.categoryFolder).isDir())
        failure = QStringLiteral("修改失败：类别路径不正确");
    if (!failure.isEmpty()) {
        prompts_.Message(failure);
        return;
    }
    // The open label is saved (when asked) and closed first, so its edits move with the file.
    if (IsLabelOpen() && canvas_.labelName == item.path && !CloseLabel()) return;
    if (!MoveNoReplace(item.path, place.filePath)) {
        prompts_.Message(QStringLiteral("修改失败！"));
        return;
    }
    RebuildUserTree();
}

void LocalLabelFiles::CopyLabel(const LibraryItem& item)
{
    LibraryLabelPlace place;
    // The dialog's suggested name is the item's name followed by a fixed suffix after a hyphen.
    const QString name = QStringLiteral("%1-复制").arg(item.name);
    if (!prompts_.RunLabelEditor(folders_.userLabels, item.path, name, place)) return;
    if (!EnsureFolder(place.categoryFolder)) return;
    // The tree is rebuilt only when the copy succeeded.
    if (CopyLabelWithNewId(item.path, place.filePath))
        RebuildUserTree();
    else
        prompts_.Message(QStringLiteral("复制失败！"));
}

void LocalLabelFiles::DeleteLabel(const LibraryItem& item)
{
    if (!prompts_.AskYesNo(QStringLiteral("您确定要删除标签[%1]吗？").arg(item.name))) return;
    if (!QFile::remove(item.path)) prompts_.Message(QStringLiteral("删除标签失败！"));
}

void LocalLabelFiles::NewCategory()
{
    const QString& root = folders_.userLabels;
    if (!QFileInfo::exists(root)) {
        // mkdir creates no missing parents, so the files folder is created first when it is
        // absent, then the root.
        if (!QFileInfo::exists(folders_.files) && !QDir().mkdir(folders_.files)) {
            prompts_.Message(QStringLiteral("根目录不存在！"));
            return;
        }
        if (!QDir().mkdir(root)) {
            prompts_.Message(QStringLiteral("上级类别目录不存在！"));
            return;
        }
    }
    // The name offered is a free one under root; an empty proposal or a cancelled prompt ends the
    // command.
    QString name = UniqueEntryName(root, QStringLiteral("新建类别"), false);
    if (name.isEmpty() || !prompts_.AskName(name)) return;
    const QString path = JoinLibraryPath(root, name);
    // An existing entry is reported first; an invalid name and a failed mkdir share one message.
    if (LibraryEntryExists(path))
        prompts_.Message(QStringLiteral("类别目录已存在！"));
    else if (IsValidLibraryName(name) && QDir().mkdir(path))
        RebuildUserTree();
    else
        prompts_.Message(QStringLiteral("创建类别目录失败！"));
}

void LocalLabelFiles::ManageCategories()
{
    // The tree is rebuilt only when the manager reports at least one changed category.
    if (prompts_.RunCategoryManager(folders_.userLabels) > 0) RebuildUserTree();
}

void LocalLabelFiles::UploadIcons()
{
    const QStringList files = prompts_.ChoosePictureFiles();
    if (files.isEmpty()) return;
    const auto report = [this](const QString& text) { prompts_.Message(text); };
    // Any report from adding the pictures appears as a message box; the pictures are reloaded only
    // when adding succeeded and the hook is set.
    if (AddPicturesToFolder(folders_.userImages, files, report) && hooks_.reloadUserPictures)
        hooks_.reloadUserPictures();
}

QString LocalLabelFiles::SampleRecordText(const QStringList& fieldNames)
{
    Json::Value record(Json::objectValue);
    for (qsizetype i = 0; i < fieldNames.size(); ++i) {
        // Each field gets a fixed text followed by its 1-based position. A repeated field name
        // overwrites the earlier key, so the last value wins.
        const std::string value = QStringLiteral("示例数据 %1").arg(i + 1).toStdString();
        record[fieldNames[i].toStdString()] = value;
    }
    return QString::fromStdString(JsonStyledWriter::Write(record));
}

void LocalLabelFiles::ShowSampleRecord(const QStringList& fieldNames)
{
    prompts_.ShowText(SampleRecordText(fieldNames));
}

}  // namespace morvak
