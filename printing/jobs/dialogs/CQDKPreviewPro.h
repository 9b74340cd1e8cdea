#pragma once
// The preview-and-print window "打印预览": every print of the designer program happens here. It
// shows the label filled with each record of the print data in the print list, lets the user pick
// or edit the data, set copies, serial copies, the pause between labels and three options, and
// prints the list's items through the current print target on a print thread of their own.
//
// The window hosts one control tree (UIManager): painting, keys, the mouse, the wheel and a 200 ms
// timer go to the manager first. Outcomes are shown in the status bar, never in message boxes.
// While a job runs the controls are disabled and the window cannot be closed: it shows each item's
// outcome as the job reports it. The job itself logs every item the moment its output exists.
//
//   CQDKPreviewPro window(mode, request, parent);
//   window.exec();
//
// Entry points for other windows: construct with a request (a reprint passes the label bytes and
// the records to print again) and exec(); SetDialogs replaces the data and settings dialogs.

#include <json/value.h>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PortSettings.h"
#include "printing/jobs/ExpandedPrintData.h"
#include "printing/jobs/PrintJobItem.h"
#include "printing/jobs/PrintJobListener.h"
#include "printing/jobs/PrintRequest.h"
#include "printing/jobs/PrintRunCounts.h"
#include "ui/UIListeners.h"
#include "ui/UIManager.h"
#include "ui/bridge/UiBridge.h"

namespace morvak {

class JobPrintLog;
class PreviewDialogs;
class PrintJobControl;
class PrintParams;
class PrintThreadParams;
class SerialNumberTakes;
class UIBasePrint;
class UICheckBox;
class UIControl;
class UIImageButton;
class UILabel;
class UINumericUpDown;

class CQDKPreviewPro : public QDialog,
                       public OnClickListener,
                       public OnCheckChangedListener,
                       public OnDataItemDbClickListener,
                       public OnValueChangedListener,
                       public PrintJobListener {
public:
    static constexpr int kDialogId = 503;
    // Button ids.
    enum : int32_t {
        kBatchButton = 997,
        kFilterButton = 998,
        kDataButton = 999,
        kPrintButton = 1000,
        kCloseButton = 1100,
        kSettingsButton = 1200,
    };

    // mode: 1 from the designer's print command, else 0. The request must outlive the window.
    CQDKPreviewPro(int32_t mode, const PrintRequest& request, QWidget* parent = nullptr);
    // A job still running (the program quits under the window) is stopped at its next item
    // boundary first, and its end awaited.
    ~CQDKPreviewPro() override;

    // Replaces the data and settings dialogs (before exec or OnInitDialog).
    void SetDialogs(std::unique_ptr<PreviewDialogs> dialogs);
    // Time-outs and device roots for the jobs' port output.
    void SetPortSettings(const PortSettings& settings) { portSettings_ = settings; }

    // Builds the controls, reads the options, loads the label and the request's data, then shows
    // the window maximised and runs it.
    int exec() override;
    // Everything exec does before the modal loop; also for hosts that show the window themselves.
    bool OnInitDialog();

    // Keeps the print data and expands it into the print list. 0, or -1 to -4 (PrintDataResult);
    // the print button is enabled only on success, and the status bar tells the outcome.
    int32_t LoadPrintData(std::string text);
    // Expands the kept print data again (the serial copies changed).
    int32_t ExpandLoadedPrintData();
    // Replaces the print list's items with the expanded records (serial numbers previewed, not
    // taken).
    void SetPrintRecords(ExpandedPrintData records);

    void OnClick(UIControl* sender) override;
    void OnCheckChanged(UIControl* sender, bool checked) override;
    void OnValueChanged(UIControl* sender, int value) override;
    void OnDataItemDbClick(UIControl* sender, int recordIndex) override;

    // Starts a job over the print list's items and its thread; takes the channel over. The items
    // are made (NextJobItem) a few ahead of the job, which never waits for the window while some
    // are queued.
    void StartPrintJob(bool uniqueKey, int32_t intervalSeconds, std::unique_ptr<PrintParams> channel);
    // The running job's next item from the print list: items printed before are passed over; the
    // item takes its serial numbers, then its keywords are checked and claimed in log (they may be
    // among those numbers; one sent before without an answer prints only when the user says so);
    // an item that fails either is marked failed, counted and passed over. False once the list is
    // done.
    bool NextJobItem(JobPrintLog& log, PrintJobItem& item);
    // The items made ahead of the running job (JobItemQueue): a few, and as many as it takes while
    // the window paints once a fast job has waited for it.
    static constexpr size_t kJobItemsAhead = 8;
    static constexpr size_t kJobItemsAheadMost = 128;
    static constexpr int kFrameMs = 16;  // a frame at 60 Hz
    // Marks the item printed, failed or of unknown outcome, and counts it; its log rows were
    // written by the job.
    void OnItemPrinted(int32_t index, const PrintItemResult& result);

    void OnPrintStarted(int32_t itemCount) override;
    void OnPrintItemBegin(int32_t recordIndex) override;
    void OnPrintItemDone(int32_t recordIndex, const PrintItemResult& result) override;
    void OnPrintFinished(int32_t itemCount, int32_t failures, int32_t notLogged) override;
    void OnPrintMessage(const QString& text) override;

    // While a job runs.
    bool IsPrinting() const { return printing_; }
    QString StatusText() const;
    UIBasePrint* PrintList() const { return printList_; }
    UIControl* Root() const { return root_.get(); }
    UIImageButton* Button(int32_t id) const;
    UINumericUpDown* CopiesBox() const { return copiesBox_; }
    UINumericUpDown* SerialCopiesBox() const { return serialCopiesBox_; }
    UINumericUpDown* IntervalBox() const { return intervalBox_; }
    UICheckBox* DefaultValueCheck() const { return defaultValueCheck_; }
    UICheckBox* AutoCloseCheck() const { return autoCloseCheck_; }
    UICheckBox* UniqueKeyCheck() const { return uniqueKeyCheck_; }
    UILabel* PortLabel() const { return portLabel_; }
    UILabel* TotalLabel() const { return totalLabel_; }
    UIManager& Manager() { return manager_; }

    // Closes the window unless a job runs.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Building the window.
    void BuildControls();
    UIControl* BuildHeader(UIControl* panel);
    void BuildStatusBar(UIControl* panel);
    void BuildOptions(UIControl* panel);
    void ReadOptions();
    void LoadRequestLabel();
    // Whether the print data are logged rows printed again (a reprint's own data, until other data
    // are loaded): each item then prints once, as logged, and serial copies are off.
    void SetReprint(bool reprint);
    void Relayout();

    // Data.
    void RunSolutionDialog();
    // The label's solution file when it has a binding that can run its queries; else empty.
    QString RunnableSolution() const;
    void RunDataDialog();
    void RunBatchEdit();
    void RunSettingsDialog();

    // Printing.
    void Print();
    bool CheckLabel();
    std::unique_ptr<PrintParams> CreateChannel();
    std::unique_ptr<JobPrintLog> OpenJobLog() const;
    void MarkItemsNotTaken();
    void MarkItemStopped(int index);
    // The job's progress reaches the list at most once a frame: ShowProgressNextFrame asks for it,
    // ShowProgress scrolls to the item last begun and lays the list out.
    void ShowProgressNextFrame();
    void ShowProgress();
    void StopJob();
    void SetRootEnabled(bool enabled);
    void SetStatus(const QString& text);
    void SetStatus(const char* utf8) { SetStatus(QString::fromUtf8(utf8)); }

    int32_t modeFlag_;
    const PrintRequest& request_;
    QString iniPath_;
    UIManager manager_;
    std::unique_ptr<UIControl> root_;  // declared after the manager: goes first
    UIBasePrint* printList_ = nullptr;
    UILabel* totalLabel_ = nullptr;
    UILabel* portLabel_ = nullptr;
    UILabel* keyOptionLabel_ = nullptr;
    UILabel* statusLabel_ = nullptr;
    UIImageButton* dataButton_ = nullptr;
    UIImageButton* filterButton_ = nullptr;
    UIImageButton* batchButton_ = nullptr;
    UIImageButton* printButton_ = nullptr;
    UIImageButton* closeButton_ = nullptr;
    UIImageButton* settingsButton_ = nullptr;
    UINumericUpDown* intervalBox_ = nullptr;
    UINumericUpDown* copiesBox_ = nullptr;
    UINumericUpDown* serialCopiesBox_ = nullptr;
    UICheckBox* defaultValueCheck_ = nullptr;
    UICheckBox* autoCloseCheck_ = nullptr;
    UICheckBox* uniqueKeyCheck_ = nullptr;
    std::shared_ptr<const std::string> printDataText_;  // the records keep spans of it
    bool reprint_ = false;                              // SetReprint
    std::unique_ptr<PreviewDialogs> dialogs_;
    PortSettings portSettings_;
    QTimer timer_;
    QTimer progressTimer_;  // one frame, then ShowProgress
    int lastPaintMs_ = 0;   // how long the last paint of the window took
    UiBridge bridge_;
    QString keyFieldName_;
    int jobNext_ = 0;                              // the running job's next print-list item
    int jobShownItem_ = -1;                        // the item the list scrolls to at the next frame
    std::set<int> jobAhead_;                       // items handed to the running job, not yet reported
    bool jobUniqueKey_ = false;                    // the running job refuses keywords in the log
    std::unique_ptr<SerialNumberTakes> jobSerials_;  // the running job's serial numbers
    std::shared_ptr<PrintJobControl> jobControl_;    // the running job's stop and end
    PrintRunCounts jobCounts_;                       // the running job's items so far
    bool initialised_ = false;
    bool printing_ = false;
};

}  // namespace morvak
