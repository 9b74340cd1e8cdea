/*
 * Implements the label document that sits between the design canvas and the main frame. The
 * constructor makes the manager and canvas and registers the document as every canvas listener.
 * From then on, canvas events flow into the listener methods, which refresh the stats and push
 * status text, colours and property or field panes to the host. When no host is set, those methods
 * return early. The data-set binding (data-set name, field mapping, field types) is kept alongside
 * the canvas and is read from and written to the label's solution file, keyed by the paper's label
 * id.
 */
#include "app/shell/CQDKClientDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <algorithm>

#include "app/shell/LabelLibraryPaths.h"
#include "data/DBFlowHelper.h"
#include "data/DataFolders.h"
#include "data/DataSetFile.h"
#include "data/SolutionFile.h"
#include "foundation/AppFolders.h"
#include "foundation/CQDKClientData.h"
#include "foundation/SpecialFile.h"
#include "model/design/DAction.h"
#include "model/design/DLabel.h"
#include "model/design/DLine.h"
#include "model/design/DPath.h"
#include "model/design/DShape.h"
#include "model/design/DTable.h"
#include "platform/LogFont.h"
#include "ui/LabelLibrary.h"
#include "ui/UIBaseCanvas.h"
#include "ui/UIManager.h"

namespace morvak {

namespace {

// The font size box shows the points the size command stores.
QString PointSizeText(const LOGFONTW& font)
{
    return QString::number(PointSize(font));
}

}  // namespace

CQDKClientDoc::CQDKClientDoc(DocumentServices services) : services_(std::move(services))
{
    manager_ = std::make_unique<UIManager>(nullptr);
    // Listeners are set before the first layout, so events raised from then on already reach the
    // document.
    canvas_ = services_.makeCanvas(manager_.get());
    canvas_->mouseMoveListener = this;
    canvas_->toolListener = this;
    canvas_->selectionListener = this;
    canvas_->propertiesListener = this;
    canvas_->dataSourceListener = this;
    manager_->rootControl = canvas_.get();
    // Painting stays off while the canvas lays itself out, so no half-laid-out frame is drawn. One
    // full invalidate then repaints once.
    manager_->paintEnabled = false;
    canvas_->Layout();
    manager_->paintEnabled = true;
    manager_->InvalidateAll();
}

CQDKClientDoc::~CQDKClientDoc()
{
    // The manager's root is detached before the canvas is destroyed, so the manager never holds a
    // pointer to a freed canvas.
    manager_->rootControl = nullptr;
    canvas_.reset();
}

CQDKClientDoc::Clock::time_point CQDKClientDoc::Now() const
{
    // A clock supplied through the services drives the save tick when set.
    return services_.clock ? services_.clock() : Clock::now();
}

DBFlowHelper* CQDKClientDoc::FlowStore() const
{
    return services_.flowStore != nullptr ? services_.flowStore : DBFlowHelper::Instance();
}

bool CQDKClientDoc::IsModified() const
{
    return canvas_->IsModified();
}

void CQDKClientDoc::SetTitle(const QString& title)
{
    title_ = title;
    if (services_.host != nullptr) services_.host->TitleChanged(title_);
}

void CQDKClientDoc::SetPathName(const QString& path)
{
    pathName_ = path;
    if (services_.host != nullptr) services_.host->AddRecentFile(path);
}

void CQDKClientDoc::ShowFreshLabel(int32_t undoKind)
{
    canvas_->ResetView();
    // The fresh undo snapshot is pushed before the label is marked saved, so the new state counts
    // as unmodified.
    canvas_->PushUndo(undoKind);
    canvas_->MarkSaved();
    OnSelectItemsChanged(canvas_.get(), static_cast<int>(canvas_->selection.size()));
}

bool CQDKClientDoc::OnNewDocument()
{
    DPaper chosen;
    if (!services_.prompts->RunPaperWizard(paperWizardMode, chosen)) return false;
    // Counted only after the wizard returns OK. The first label gets "新建标签", and when the counter
    // reaches 3 the title is "新建标签 (3)".
    ++NewLabelCounter;
    labelName_ = NewLabelCounter == 1 ? QStringLiteral("新建标签") : QStringLiteral("新建标签 (%1)").arg(NewLabelCounter);
    mapping_.clear();
    // An empty label name marks the label as never saved.
    canvas_->SetLabelName(QString());
    canvas_->Clear();
    // The element counter and RFID text are reset so the wizard's paper starts the label with
    // neither.
    chosen.elementCounter = 0;
    chosen.rfidText.clear();
    canvas_->paper = chosen;
    ShowFreshLabel(DAction::kNewLabel);
    canvas_->visible = true;
    OnSelectItemsChanged(nullptr, 0);
    SetTitle(labelName_);
    TouchSaveTick();
    return true;
}

bool CQDKClientDoc::OnCloseDocument()
{
    if (!IsModified()) return true;
    // Answering No closes the label and throws its changes away.
    if (!services_.prompts->AskYesNo(QStringLiteral("设计器中的标签已改变，是否保存更改？"))) return true;
    return SaveLabel() != 0;
}

void CQDKClientDoc::LogStatus(const QString& text)
{
    if (services_.host == nullptr) return;
    // For example, at 9:05:03 the prefix is "[09:05:03] ".
    const QTime now = QTime::currentTime();
    services_.host->SetStatusText(DocumentHost::kLogPane,
                                  QString::asprintf("[%02d:%02d:%02d] ", now.hour(), now.minute(), now.second()) + text);
}

int32_t CQDKClientDoc::SaveSolution()
{
    if (dataSetName_.isEmpty() || mapping_.isEmpty()) return DeleteSolution();
    QString path;
    // The result is ignored. The save goes on whether or not the file exists yet and fails only
    // when no path came back or its folder cannot be made.
    SolutionIniExists(canvas_->paper.labelId, path);
    if (path.isEmpty() || !EnsureFolder(QFileInfo(path).absolutePath())) {
        services_.prompts->Message(QStringLiteral("保存失败：创建查询方案目录失败！"));
        return 0;
    }
    SolutionBinding binding;
    binding.fields = mapping_;
    // The binding stores the data set's full file path, built from the data-set folder, the name
    // and the suffix.
    if (!DataFilePath(DataSetFolder(), dataSetName_, kDataSetSuffix, binding.dataSet) ||
        !SolutionFile(path).WriteBinding(binding)) {
        services_.prompts->Message(QStringLiteral("保存失败：写入查询方案出错！"));
        return 0;
    }
    return 1;
}

int32_t CQDKClientDoc::DeleteSolution()
{
    // The query solutions go with the binding: they cannot run without it.
    QString path;
    // Returns 0 both when there is no file and when removing it fails.
    return SolutionIniExists(canvas_->paper.labelId, path) && QFile::remove(path) ? 1 : 0;
}

void CQDKClientDoc::LoadSolution()
{
    // Cleared first, so a label without a usable solution ends up unbound.
    mapping_.clear();
    dataSetName_.clear();
    fieldTypes_.clear();
    QString path;
    if (!SolutionIniExists(canvas_->paper.labelId, path)) return;
    const SolutionBinding binding = SolutionFile(path).ReadBinding();
    const QFileInfo dataSet(binding.dataSet);
    // A binding whose data-set file is gone is dropped entirely: no mapping and no name.
    if (binding.dataSet.isEmpty() || !dataSet.exists() || dataSet.isDir()) return;
    mapping_ = binding.fields;
    dataSetName_ = dataSet.completeBaseName();
    DataSetFile file;
    const DataSetFile::Status status = DataSetFile::Load(binding.dataSet, file);
    if (status == DataSetFile::Status::NotRegularFile) {
        services_.prompts->Message(NotRegularFileMessage(binding.dataSet));
        return;
    }
    // After a read error the name and mapping stay set, but the field types stay empty.
    if (status == DataSetFile::Status::Unreadable || status == DataSetFile::Status::NotJson) {
        services_.prompts->Message(QStringLiteral("数据集信息加载出错！"));
        return;
    }
    fieldTypes_ = file.fields;
}

void CQDKClientDoc::ChooseDataSet()
{
    QString name;
    FieldTypeMap fields;
    // A cancelled dialog leaves the current binding as it was.
    if (!services_.prompts->ChooseDataSet(name, fields)) return;
    fieldTypes_ = std::move(fields);
    dataSetName_ = name;
    // The old mapping is dropped because it named the previous data set's fields.
    mapping_.clear();
    if (services_.host != nullptr) services_.host->ShowFields(dataSetName_, mapping_, fieldTypes_);
}

void CQDKClientDoc::ClearDataSet()
{
    dataSetName_.clear();
    mapping_.clear();
    fieldTypes_.clear();
}

void CQDKClientDoc::SelectElementById(int32_t id)
{
    const auto it = canvas_->elements.find(id);
    // An unknown id changes nothing.
    if (it == canvas_->elements.end()) return;
    canvas_->SelectElement(it->second.get());
    // Stats are refreshed before the property pane reads the new selection.
    canvas_->GetSelectionStats(stats_);
    OnPropertiesChanged(nullptr);
}

bool CQDKClientDoc::FollowRenamedFile(const QString& oldText, const QString& newText)
{
    QString path = canvas_->labelName;
    // No replacement made means the rename did not touch this label's path.
    if (ReplacePathComponents(path, oldText, newText) == 0) return false;
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) return false;
    labelName_ = info.completeBaseName();
    canvas_->SetLabelName(path);
    SetTitle(labelName_);
    return true;
}

void CQDKClientDoc::OnMouseMove(UIControl*, const Point& point)
{
    if (services_.host == nullptr) return;
    const Point origin = canvas_->LocalToWindow(0, 0);
    // The window point is made relative to the canvas and its work area before conversion. A
    // design x of 1234 is then shown as 12.34.
    const Point design = canvas_->WindowToDesign(
        Point{point.x - origin.x - canvas_->workRect.left, point.y - origin.y - canvas_->workRect.top});
    services_.host->SetStatusText(DocumentHost::kPositionPane,
                                  QString::asprintf("坐标：[%.2f, %.2f]", design.x / 100.0, design.y / 100.0));
}

void CQDKClientDoc::OnCheckIndexChanged(UIControl*, int index)
{
    if (services_.host == nullptr) return;
    canvas_->SetTool(index);
    services_.host->CommandStatesChanged();
}

void CQDKClientDoc::OnSelectItemsChanged(UIBaseCanvas*, int count)
{
    if (services_.host == nullptr) return;
    // Stats are refreshed before the frame is asked to query the command states again.
    canvas_->GetSelectionStats(stats_);
    services_.host->CommandStatesChanged();
    if (count == 0) {
        services_.host->ShowPaperProperties(canvas_->elements, canvas_->paper);
        return;
    }
    if (count == 1 && !canvas_->selection.empty()) ShowSingleSelection(*canvas_->selection.begin()->second);
    OnPropertiesChanged(nullptr);
}

void CQDKClientDoc::ShowSingleSelection(const DElement& element)
{
    // Callers only reach this after checking that a host is set.
    DocumentHost& host = *services_.host;
    if (const auto* line = dynamic_cast<const DLine*>(&element)) {
        host.SetLineColor(line->lineColor);
    } else if (const auto* text = dynamic_cast<const DLabel*>(&element)) {
        const QString face = FaceName(text->font);
        if (!face.isEmpty()) host.SelectFontFace(face);
        host.ShowFontSize(PointSizeText(text->font));
        host.SetTextColor(text->foreColor);
        host.SetTextBackColor(text->backColor);
    } else if (const auto* shape = dynamic_cast<const DShape*>(&element)) {
        host.SetLineColor(shape->lineColor);
        host.SetFillColor(shape->fillColor);
    } else if (const auto* table = dynamic_cast<const DTable*>(&element)) {
        host.SetLineColor(table->lineColor);
        host.SetFillColor(table->fillColor);
    } else if (const auto* icon = dynamic_cast<const DPath*>(&element)) {
        // For a path element, its fill colour feeds the line-colour control and its back colour
        // feeds the fill control.
        host.SetLineColor(icon->fillColor);
        host.SetFillColor(icon->backColor);
    }
}

void CQDKClientDoc::OnPropertiesChanged(UIBaseCanvas*)
{
    if (services_.host == nullptr) return;
    if (canvas_->selection.empty()) {
        services_.host->ShowPaperProperties(canvas_->elements, canvas_->paper);
        return;
    }
    // The selection is a map, and its last entry (the highest key) is the one whose properties are
    // shown.
    services_.host->ShowElementProperties(canvas_->elements, *canvas_->selection.rbegin()->second);
}

void CQDKClientDoc::OnDataSourceChanged(UIBaseCanvas*)
{
    // A snapshot other than the last one seen, yet not a new one: an undo or redo.
    const uint64_t serial = canvas_->UndoList().CurrentSerial();
    // Example: snapshots 1, 2 and 3 leave seen and newest at 3. An undo to 2 gives 2 ≠ 3 and 2 ≤
    // 3, so it counts as restored. A later serial of 4 exceeds newest and does not count. The same
    // serial again does not count either.
    const bool restored = serial != seenSnapshot_ && serial <= newestSnapshot_;
    // The serials are tracked before the host check, so they stay right even without a frame.
    seenSnapshot_ = serial;
    newestSnapshot_ = std::max(newestSnapshot_, serial);
    if (services_.host == nullptr) return;
    // The canvas's field bindings are gathered into the shared store before the field pane is
    // redrawn.
    canvas_->CollectFieldBindings(CQDKClientData::Instance().FieldBindings());
    services_.host->ShowFields(dataSetName_, mapping_, fieldTypes_);
    // An undo or redo brings back elements and a selection of their own.
    if (restored) OnSelectItemsChanged(canvas_.get(), static_cast<int>(canvas_->selection.size()));
}

}  // namespace morvak
