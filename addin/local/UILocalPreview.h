#pragma once
// The local preview: the add-in's print window inside a host dialog. A settings column on the
// left (data buttons, print and cancel, print target, interval, copies, serial copies, three
// options, a status line) and the print list, which shows the label once per print item.
//
// A label comes as file bytes (LoadLabelBytes) or a path; print data as UTF-8 or UTF-16 JSON, which
// is expanded by copies and serial copies and numbered before it becomes list items, or as the
// rows of an ODBC query, one item each. Outcomes go to the status line; the loading operations
// return 0 or a negative code.
//
// Options are read from the add-in's ini ([DEFAULT] of iniPath) when the window is built. The
// print run marks itself with BeginPrintRun/EndPrintRun; while it runs the host puts off closing,
// and EndPrintRun posts kPrintRunEndedEvent to the host so that a close it put off can happen.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <json/value.h>
#include <memory>
#include <string>
#include <string_view>

#include "addin/local/LocalPrintRun.h"
#include "addin/local/UILocalExample.h"
#include "printing/jobs/ExpandedPrintData.h"
#include "ui/UIListeners.h"

namespace morvak {

class PreviewDialogs;
class UIBasePrint;
class UICheckBox;
class UIImageButton;
class UILabel;
class UINumericUpDown;

class UILocalPreview : public UILocalExample,
                       public OnClickListener,
                       public OnCheckChangedListener,
                       public OnValueChangedListener,
                       public OnDataItemDbClickListener {
public:
    // Button ids.
    enum : int32_t {
        kListEditButton = 997,
        kDataSourceButton = 999,
        kPrintButton = 1000,
        kCancelButton = 1100,
        kChangeButton = 1200,
    };
    // Codes of the print-data operations besides 0.
    enum : int32_t {
        kNoPrintList = -1,    // "该函数只能在打印模式调用！"
        kNoLabel = -2,        // "加载标签数据失败：标签版本不存在！"
        kNoData = -3,         // "加载标签数据失败：打印数据不能为空！"
        kBadJson = -101,      // "打印数据格式不正确！"
        kNotArray = -102,     // "打印数据格式不正确！"
        kEmptyArray = -103,   // "打印数据不能为空！"
        kNoRecords = -104,    // "打印数据不能为空！"
        kException = -106,    // "打印数据加载异常！"
    };

    explicit UILocalPreview(int32_t id, int32_t mode = kPreviewMode);
    ~UILocalPreview() override;

    // The base's window, then the controls, then the stored options; false when any step fails.
    bool CreateLocalUI(QWidget* host) override;
    int32_t LoadLabelFile(const char16_t* path) override;
    // An ODBC connection string and an SQL text: one item per row, every cell as text.
    int32_t LoadPrintDataFromDatabase(const char16_t* connection, const char16_t* query) override;
    int32_t LoadPrintData(const char* utf8, int32_t length, bool grouping) override;
    int32_t LoadPrintDataText(const char16_t* text, bool grouping) override;
    const char16_t* GetStatusText() override;
    // 0 when the ini has a target section of that name in any letter case: the port line shows
    // the name as given and the section becomes the current target (PrintPort = its own name,
    // PrintPortType emptied). -1 otherwise, or when the ini cannot be written.
    int32_t SelectPrintPort(const char16_t* name) override;
    // -1 for 0 or less; else the copies box takes the value when it is in range, and 0.
    int32_t SetPrintCopies(int32_t copies) override;
    // A message box with OK only.
    void ShowMessage(const char16_t* text) override;
    // Null shows an empty line.
    void SetStatusText(const char16_t* text) override;

    // Puts a label into the print list and shows the controls it calls for. 0, the list's failure
    // code, or -1 without a print list.
    int32_t LoadLabelBytes(const QString& path, const uint8_t* data, size_t size, bool showDataSourceButton);
    // LoadPrintData for any length.
    int32_t LoadPrintDataBytes(std::string_view utf8, bool grouping);
    // Expands the JSON print data and rebuilds the items. 0 or kBadJson … kException; the print
    // button stays disabled on failure, and the items stay unless the rebuild had begun.
    int32_t ParsePrintData(std::string_view utf8, bool grouping);
    // Replaces the items by the records: provisional serial numbers, page numbers, sheets.
    void BuildPages(ExpandedPrintData records, bool grouping);
    // [DEFAULT] of the add-in's ini into the port line, the interval box and the three options.
    void ReadStoredOptions();
    // The data, form and print-target dialogs (a test puts its own in their place).
    void SetDialogs(std::unique_ptr<PreviewDialogs> dialogs);
    // Posts kPrintCloseEvent to the host.
    void RequestClose();

    bool IsPrintRunning() const { return printRunning_; }
    void BeginPrintRun();
    void EndPrintRun();

    void OnClick(UIControl* sender) override;
    void OnCheckChanged(UIControl* sender, bool checked) override;
    void OnValueChanged(UIControl* sender, int value) override;
    void OnDataItemDbClick(UIControl* sender, int recordIndex) override;

    // Controls; owned by their parents, null until CreateLocalUI.
    UIBasePrint* printList = nullptr;
    UILabel* totalLine = nullptr;
    UILabel* portLine = nullptr;
    UILabel* statusLine = nullptr;
    UILabel* keyOptionLabel = nullptr;
    UIImageButton* dataSourceButton = nullptr;
    UIImageButton* listEditButton = nullptr;
    UIImageButton* printButton = nullptr;
    UIImageButton* cancelButton = nullptr;
    UIImageButton* changeButton = nullptr;
    UINumericUpDown* intervalBox = nullptr;
    UINumericUpDown* copiesBox = nullptr;
    UINumericUpDown* serialCopiesBox = nullptr;
    UICheckBox* defaultValueBox = nullptr;
    UICheckBox* autoCloseBox = nullptr;
    UICheckBox* uniqueKeyBox = nullptr;
    // The UTF-8 JSON text of the last print data accepted; empty at start.
    std::string printDataText;
    // Makes each print run's context; empty: a context on the real writers.
    PrintContextFactory printContexts;

private:
    void BuildControls();
    void BuildHead(UIControl* column);
    void BuildFoot(UIControl* column);
    void BuildSettings(UIControl* column);
    int32_t Fail(int32_t code, const char* utf8);
    void SetStatus(const char* utf8);
    void SetRootEnabled(bool enabled);
    void RunDataEntry();
    QWidget* Host() const;

    std::unique_ptr<PreviewDialogs> dialogs_;
    bool printRunning_ = false;
};

}  // namespace morvak
