#pragma once
// The print context: one per print job. It loads the bytes of one label into the print-time model
// at the printer's resolution, knows the label's key fields and serial-number bindings, fills the
// elements from each print record and encodes whole jobs in the label's printer language.
//
// Calling order of a job: construct; LoadLabelBytes; optionally GetFlowDataSources and
// BuildDefaultRecord; one output call per item (EncodeJob, or the operations built on it); read
// ResultCode() and Message() after each; destroy. Loading another label replaces the first. A
// context is used by one thread at a time and takes no lock.
//
// Every operation that returns a code also keeps it, with a message for the user, until the next
// such operation: 0 is success, a negative code a failure. Print records are UTF-8 JSON text: one
// record object, or an array of record objects for the labels of one sheet; an empty text stands
// for null. Only the members named by the label's data sources are read.

#include <json/value.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/print/KElement.h"
#include "model/print/KPaper.h"
#include "printing/engine/KeptGraphics.h"
#include "printing/engine/RfidObject.h"

namespace morvak {

class BaseEncoder;
class EncoderFactory;

class VRLContext {
public:
    // Load failures.
    static constexpr int32_t kDamaged = -1;   // "加载失败：VRL文件已损坏！"
    static constexpr int32_t kOutdated = -2;  // "加载失败：VRL版本已废弃！"
    // EncodeJob failures.
    static constexpr int32_t kBadCopies = -1;       // "打印份数不正确"
    static constexpr int32_t kNothingToPrint = -2;  // "没有打印元素"
    static constexpr int32_t kBadJson = -3;         // "JSON格式不正确"
    static constexpr int32_t kNotSheetData = -4;    // "打印数据必须的JSON对象或JSON对象数组"
    static constexpr int32_t kNotLabelData = -5;    // "打印数据必须的JSON对象"
    static constexpr int32_t kNoEncoder = -6;       // "不支持的打印机语言：<name>" (no encoder in this build)
    // EncodeJob and the drawing operations (LabelRendering.h): a code whose content its symbology
    // refuses; the message is CodeRefusalMessage's, with the encoder's reason.
    static constexpr int32_t kCodeRefused = -7;

    // Empty: no label, result code 0, dpi 0, init-params flag 1; the built-in encoders.
    VRLContext();
    virtual ~VRLContext();
    VRLContext(const VRLContext&) = delete;
    VRLContext& operator=(const VRLContext&) = delete;

    // Deletes the elements and empties the key fields and the serial-number bindings.
    void Clear();

    // Loads label bytes of version 6 or later at dpi (below 1: the label's own dpi). The frame and
    // every record are checked against the byte count first, and the pictures against the picture
    // budget (PictureBudget.h; past it the message says too large, with the reason); a damaged or
    // too large label gives kDamaged, one older than version 6 kOutdated, and either leaves the context cleared with no paper and no
    // RFID. On success the result code is 0 and the message empty. initParams is handed to every
    // encoder.
    int32_t LoadLabelBytes(const uint8_t* bytes, size_t length, int32_t dpi, int32_t initParams);

    // The serial-number bindings as styled JSON: an array of {"FFlowID": id, "FDataSource": [names]}
    // in order of the ids, with the data-source names bound to each. 1 with the text, or 0 with an
    // empty text when the label binds no serial number. Leaves the result code alone.
    int32_t GetFlowDataSources(std::string& out) const;

    // Sets, in a JSON object, each bound text's, barcode's and 2-D code's data-source member to its
    // stored content, and each bound grid's to an array of its row count (at most KGrid::kMaxRows)
    // of objects mapping each column's data source to its value. Later elements overwrite earlier
    // ones. A record that is not an object becomes one.
    void BuildDefaultRecord(Json::Value& record) const;

    // Fills every visible element from one record and hands it to the encoder, moved by (dx, dy)
    // dots and back. A bound text, barcode or 2-D code whose member is missing or whose format
    // fails takes its stored content with useDefaults and is left out without; one with an empty
    // value is left out. A bound picture takes the member's base64 bytes (its own picture with
    // useDefaults when there are none) and is left out without bytes; a grid takes the member's
    // rows. A barcode or 2-D code whose content its symbology refuses stops the label: false, with
    // kCodeRefused and its message as the result; the encoder then holds a part of the label.
    bool EncodeElements(bool useDefaults, const Json::Value& record, BaseEncoder& encoder, int32_t dx, int32_t dy);

    // Fills every visible element from one record with the drawing rules and draws it at its own
    // place on graphics: an unformatted bound text, barcode or 2-D code whose member is missing
    // reads as empty, and with useDefaults any empty value draws the default; a bound picture
    // decodes its member's text as base64 and draws nothing without it. Empty texts and codes and
    // pictures without bytes are left out; everything else always draws. A code whose content its
    // symbology refuses stops the drawing as EncodeElements stops the encoding: false, with
    // kCodeRefused; graphics then holds a part of the label.
    bool DrawRecord(bool useDefaults, const Json::Value& record, QPainter& graphics, bool monochrome);

    // One whole job in the label's printer language into out (replaced on success only): the
    // header, the RFID tag of the records, every label of the sheet with its record, the print
    // command with the copies. A code that one of the records cannot draw fails the whole job
    // (kCodeRefused). A sheet of more than one label takes an array of records (one label
    // each, up to one sheet; null gives none) or one object; a single label takes one object or
    // null. The "ESC" language hands the job, with the copies, to the raster path.
    int32_t EncodeJob(bool useDefaults, int32_t copies, std::string_view records, std::vector<uint8_t>& out);

    // The factory EncodeJob takes its encoders from; it must outlive the context.
    void SetEncoderFactory(const EncoderFactory& factory);
    // The tag lock password setting handed to the encoders (RfidLockPassword.h).
    void SetRfidLockPassword(std::string password) { rfidLockPassword_ = std::move(password); }

    int32_t ResultCode() const { return resultCode_; }
    const QString& Message() const { return message_; }
    // Keeps code and message as the last result and returns the code: for the operations built
    // on the context.
    int32_t SetResult(int32_t code, const QString& message);

    int32_t Dpi() const { return dpi_; }
    int32_t InitParams() const { return initParams_; }
    const KPaper& Paper() const { return *paper_; }
    const RfidObject& Rfid() const { return rfid_; }
    // In the order of the label's directory.
    const std::vector<std::unique_ptr<KElement>>& Elements() const { return elements_; }
    // Data sources of the bound elements marked as keys, in element order; the first names the
    // record member that holds a record's keyword.
    const std::vector<QString>& KeyFields() const { return keyFields_; }
    // Serial-number factor id → the first element bound to it.
    const std::map<QString, KElement*>& FlowElements() const { return flowElements_; }
    // Data source → the factor id of its first element bound to a serial number.
    const std::map<QString, QString>& DataSourceFlows() const { return dataSourceFlows_; }

private:
    int32_t resultCode_ = 0;
    int32_t dpi_ = 0;
    int32_t initParams_ = 1;
    std::string rfidLockPassword_;
    std::optional<KPaper> paper_;
    RfidObject rfid_;
    QString message_;
    std::vector<std::unique_ptr<KElement>> elements_;
    std::vector<QString> keyFields_;
    std::map<QString, KElement*> flowElements_;
    std::map<QString, QString> dataSourceFlows_;
    KeptGraphics keptGraphics_;  // the elements' graphics from one EncodeJob to the next
    const EncoderFactory* factory_;

    int32_t Refuse(int32_t code, const char* message);
    // False, with kCodeRefused as the result, for a filled element that cannot be drawn as designed.
    bool Admit(const KElement& element);
    void Register(KElement& element, const QString& dataSource, bool keyword, const QString& flowId);
};

}  // namespace morvak
