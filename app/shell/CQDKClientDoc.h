#pragma once
// One label being designed: the document owns the control manager and the design surface, keeps
// the label's binding to a data set (written into the label's solution file), listens to the
// surface and keeps the main frame's status bar, format controls and panes in step with it.
// CQDKProDoc adds opening, saving and auto-saving.
//
// The label is modified exactly when the surface says so (IsModified). Dialogs and messages go
// through DocumentPrompts, the frame through DocumentHost (none: the listeners and LogStatus do
// nothing). Main thread only.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/shell/DocumentCommands.h"
#include "app/shell/DocumentHost.h"
#include "app/shell/DocumentPrompts.h"
#include "app/shell/PrintWindows.h"
#include "data/FieldTypeMap.h"
#include "ui/SelectionStats.h"
#include "ui/UIListeners.h"

class DBFlowHelper;

namespace morvak {

namespace cloud {
class CloudFrame;
}
class UIBaseCanvas;
class UIBaseManager;
class UIManager;

struct DocumentServices {
    using Clock = std::chrono::steady_clock;

    DocumentPrompts* prompts = nullptr;  // required
    DocumentHost* host = nullptr;        // the main frame, when there is one
    PrintWindows* printWindows = nullptr;  // none: the print commands do nothing
    cloud::CloudFrame* cloud = nullptr;    // the main frame's side of the cloud store; none: no upload
    // Makes the designer canvas on the document's manager. Required.
    std::function<std::unique_ptr<UIBaseCanvas>(UIBaseManager*)> makeCanvas;
    // Clock::now when empty.
    std::function<Clock::time_point()> clock;
    // The serial-number store; DBFlowHelper::Instance() when null.
    DBFlowHelper* flowStore = nullptr;
};

class CQDKClientDoc : public OnMouseMoveListener,
                      public OnCheckIndexChangedListener,
                      public OnSelectItemsChangedListener,
                      public OnPropetiesChangedListener,
                      public OnDataSourceChangedListener {
public:
    using Clock = DocumentServices::Clock;

    // Labels created with New since the program started.
    static inline int32_t NewLabelCounter = 0;

    explicit CQDKClientDoc(DocumentServices services);
    ~CQDKClientDoc() override;
    CQDKClientDoc(const CQDKClientDoc&) = delete;
    CQDKClientDoc& operator=(const CQDKClientDoc&) = delete;

    // A new label from the paper wizard, titled "新建标签" or "新建标签 (n)"; false when the wizard is
    // cancelled (nothing is counted).
    virtual bool OnNewDocument();
    // Asks whether a modified label is saved first; false when it stays open (its save failed).
    virtual bool OnCloseDocument();
    // 1 saved, 0 not.
    virtual int32_t AutoSave() { return 0; }
    virtual int32_t SaveLabel() { return 0; }

    // "[hh:mm:ss] text" (local time) in the status bar's log pane.
    void LogStatus(const QString& text);

    // The solution file <data root>/Solution/<label id>.ini: its section "默认方案" holds the data
    // set and the field mapping; the other sections are the label's query solutions and stay.
    // Without a data set or a mapping the file goes (DeleteSolution). 1 written, 0 not.
    int32_t SaveSolution();
    // Deletes the solution file, query solutions and all; 1 when a file was deleted.
    int32_t DeleteSolution();
    // Reads the binding after opening: only when its data-set file exists; the data set's fields
    // that have the right shape give the field types.
    void LoadSolution();
    // The data-set dialog: on OK the label is bound to the chosen data set with an empty mapping
    // (written at the next save) and the data-source pane shows it.
    void ChooseDataSet();
    // Unbinds the label: no data set, no mapping, no field types. The label is not marked modified;
    // its solution file follows at the next save.
    void ClearDataSet();

    // Printing. The label is printed as the surface holds it; nothing is saved first.
    // Fills the request with the label's bytes, source 1 and the surface's label path; false when
    // the label cannot be encoded.
    bool FillPrintRequest(PrintRequest& request);
    // The preview-and-print window with the request, modal.
    virtual void PrintLabel(int32_t mode, const PrintRequest& request);
    // Print: the preview window with the label's default records; a label never saved is refused.
    void OnPrint();
    // Print Sample: the print wizard; a print that ends with OK is logged.
    void OnPrintSample();
    // Quick entry: the label's fields go to the quick-entry plug-in, which sends the records back to
    // the view (window). A label without any data source is refused.
    void QuickEntry(int32_t window);
    // Print data another program sent to the view: UTF-8 bytes of a JSON array of records (invalid
    // sequences become U+FFFD). Opens the preview window in mode 0; empty data only shows a message.
    void PrintSentData(const QByteArray& bytes);
    // At least one element is bound to a data field, or the RFID content is.
    bool HasDataSource() const;

    // The view's first update: the title becomes the label name.
    void SetTitleToLabelName() { SetTitle(labelName_); }

    // Commands of the menus and toolbars (DocumentCommands.h). Runs the command and has the frame ask
    // the command states again; false for an id the document does not answer.
    bool OnCommand(int32_t id);
    // The command's state for the label as it is now.
    CommandUpdate UpdateCommandUi(int32_t id);

    // The commands that do more than one call into the surface (CQDKClientDocCommands.cpp).
    // Zoom steps are clamped to the surface's allowed indexes; actual size is index 10.
    void OnZoomIn();
    void OnZoomOut();
    void OnActualSize();
    void OnToggleRulers();
    void OnToggleGrid();
    void OnSelectAll();
    // The editor of the first selected element.
    void OnEditProperties();
    // Right edges, widths or heights of the selection made equal to the first selected element's.
    void OnAlignRight();
    void OnSameWidth();
    void OnSameHeight();
    // Arms the painter with the first selected text's format, or disarms it; the selection empties.
    void OnFormatPainter();
    // The font name and size boxes' texts to the selection.
    void OnFontName();
    void OnFontSize();
    // Nothing selected: the default for new text; one text or word art: its own font; several:
    // the negated default to every selected one.
    void OnBold();
    void OnItalic();
    void OnUnderline();
    void OnInverse();
    // The colour buttons' colours to the selected texts, else to the defaults for new text.
    void OnTextColor();
    void OnBackColor();
    void OnTextHAlign(int32_t align);
    void OnTextVAlign(int32_t align);
    void OnLineColor();
    void OnFillColor();
    void OnLineWidth();
    void OnLineStyle();
    void OnTool(int32_t code);
    void OpenToolDropDown(int32_t command);
    // Every view of the document repaints.
    void UpdateAllViews();

    // Makes the element with that id the only selection and shows its properties.
    void SelectElementById(int32_t id);
    // The library renamed a label or category: oldText in the label's path, at whole path
    // components, becomes newText; when the renamed file exists the label takes its path and
    // name. True then.
    virtual bool FollowRenamedFile(const QString& oldText, const QString& newText);

    // Listeners of the surface.
    void OnMouseMove(UIControl* sender, const Point& point) override;
    void OnCheckIndexChanged(UIControl* sender, int index) override;
    void OnSelectItemsChanged(UIBaseCanvas* sender, int count) override;
    void OnPropertiesChanged(UIBaseCanvas* sender);
    void OnPropetiesChanged(UIBaseCanvas* sender) override { OnPropertiesChanged(sender); }
    void OnDataSourceChanged(UIBaseCanvas* sender) override;

    UIManager& Manager() { return *manager_; }
    UIBaseCanvas& Canvas() { return *canvas_; }
    const UIBaseCanvas& Canvas() const { return *canvas_; }
    bool IsModified() const;

    const QString& LabelName() const { return labelName_; }
    const QString& Title() const { return title_; }
    // The framework's path of the document (the recent-file entry); empty for a new label.
    const QString& PathName() const { return pathName_; }
    const QString& DataSetName() const { return dataSetName_; }
    FieldMapping& Mapping() { return mapping_; }
    const FieldMapping& Mapping() const { return mapping_; }
    const FieldTypeMap& FieldTypes() const { return fieldTypes_; }
    const SelectionStats& Stats() const { return stats_; }
    Clock::time_point LastSaveTick() const { return lastSaveTick_; }

    int32_t paperWizardMode = 1;

protected:
    Clock::time_point Now() const;
    DocumentPrompts& Prompts() { return *services_.prompts; }
    DocumentHost* Host() { return services_.host; }
    PrintWindows* Printing() { return services_.printWindows; }
    cloud::CloudFrame* Cloud() { return services_.cloud; }
    DBFlowHelper* FlowStore() const;
    void SetTitle(const QString& title);
    void SetPathName(const QString& path);
    // After a label was created or read into the surface: fresh undo history of this kind, saved,
    // shown, the selection listener told.
    void ShowFreshLabel(int32_t undoKind);
    void TouchSaveTick() { lastSaveTick_ = Now(); }
    void SetLabelName(const QString& name) { labelName_ = name; }

private:
    void ShowSingleSelection(const DElement& element);

    DocumentServices services_;
    std::unique_ptr<UIManager> manager_;
    std::unique_ptr<UIBaseCanvas> canvas_;
    Clock::time_point lastSaveTick_{};
    QString labelName_;
    QString title_;
    QString pathName_;
    QString dataSetName_;
    FieldMapping mapping_;
    FieldTypeMap fieldTypes_;
    SelectionStats stats_;
    uint64_t newestSnapshot_ = 0;  // the highest undo serial seen
    uint64_t seenSnapshot_ = 0;    // the undo serial at the last data-source change
};

}  // namespace morvak
