// Label bytes from outside (files, the clipboard, print requests) into every reader of them. A
// reader either refuses the bytes or reads them; what the designer read must save and read back
// again, and what the print context loaded must go through a job.

#include <json/value.h>

#include <QGuiApplication>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/JsonStyledWriter.h"
#include "model/design/DAction.h"
#include "model/design/LabelReader.h"
#include "model/design/LabelWriter.h"
#include "model/design/PictureStore.h"
#include "printing/engine/BaseEncoder.h"
#include "printing/engine/EncoderFactory.h"
#include "printing/engine/VRLContext.h"

namespace {

using Reader = void (*)(const uint8_t* data, size_t size);

// Stops the run as a finding.
void Require(bool condition)
{
    if (!condition) std::abort();
}

// A label as a design surface holds it.
struct Surface {
    morvak::DPaper paper;
    morvak::ElementMap elements;
};

// The bytes of a label read into a new surface and saved again; false when they do not read.
bool ReadAndSave(const std::vector<uint8_t>& bytes, morvak::PictureStore& pictures, Surface& surface,
                 std::vector<uint8_t>& saved)
{
    if (!morvak::ReadLabelBytes(bytes, surface.paper, surface.elements, pictures, true).Ok()) return false;
    Require(morvak::WriteLabelBytes(surface.paper, surface.elements, saved));
    return true;
}

// The designer: what it reads saves to bytes that read back, and saving those again changes
// nothing (after one round, for texts that were not UTF-8). An undo snapshot of the label restores
// to the same bytes.
void DesignerReader(const uint8_t* data, size_t size)
{
    morvak::PictureStore pictures;
    Surface first;
    std::vector<uint8_t> saved;
    if (!ReadAndSave(std::vector<uint8_t>(data, data + size), pictures, first, saved)) return;
    auto second = std::make_unique<Surface>();
    std::vector<uint8_t> savedAgain;
    Require(ReadAndSave(saved, pictures, *second, savedAgain));
    if (savedAgain != saved) {
        saved = std::move(savedAgain);
        second = std::make_unique<Surface>();
        Require(ReadAndSave(saved, pictures, *second, savedAgain) && savedAgain == saved);
    }

    morvak::DAction snapshot(0, morvak::DAction::kOpened);
    snapshot.CaptureSnapshot(second->paper, second->elements);
    snapshot.RestoreSnapshot(first.paper, first.elements);
    std::vector<uint8_t> restored;
    Require(morvak::WriteLabelBytes(first.paper, first.elements, restored) && restored == saved);
}

// Takes every element of a job and writes nothing; table borders still go through DrawLine.
class NullEncoder : public morvak::BaseEncoder {
public:
    using BaseEncoder::BaseEncoder;
    void DrawLine(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void BeginLabel() override { SetSheetShifts(); }
    void EndLabel() override {}
    void EncodeBox(const morvak::KBox&) override {}
    void EncodeEllipse(const morvak::KEllipse&) override {}
    void EncodeText(const morvak::KLabel&) override {}
    void EncodeImage(const morvak::KImage&) override {}
    void EncodeBarcode(const morvak::KBarcode&) override {}
    void EncodeBarcode2D(const morvak::KBarcode2D&) override {}
    void EncodeDiamond(const morvak::KDiamond&) override {}
    void EncodePath(const morvak::KPath&) override {}
    void EncodeWordArt(const morvak::KWordArt&) override {}
    void EncodeGrid(const morvak::KGrid&) override {}
    void EncodeTriangle(const morvak::KTriangle&) override {}
    void TakeOutput(std::vector<uint8_t>& out) override { out.clear(); }
};

// The print context at the label's own resolution: it refuses the bytes with a load code and
// nothing loaded, or loads them; a loaded label gives its bindings and its default record, and
// encodes one job over that record.
void PrintReader(const uint8_t* data, size_t size)
{
    static const morvak::EncoderFactory factory = [] {
        morvak::EncoderFactory nulls;
        for (const morvak::PrinterLanguage& language : morvak::PrinterLanguages())
            nulls.SetCreator(language.kind,
                             [](const morvak::EncoderSetup& setup) { return std::make_unique<NullEncoder>(setup); });
        return nulls;
    }();
    morvak::VRLContext context;
    context.SetEncoderFactory(factory);
    const int32_t code = context.LoadLabelBytes(data, size, 0, 1);
    if (code != 0) {
        Require((code == -1 || code == -2) && context.Elements().empty() && !context.Rfid().present);
        return;
    }
    std::string flows;
    context.GetFlowDataSources(flows);
    Json::Value record;
    context.BuildDefaultRecord(record);
    std::vector<uint8_t> out;
    context.EncodeJob(true, 1, morvak::JsonStyledWriter::Write(record), out);
}

// Every reader of label bytes.
constexpr Reader kReaders[] = {DesignerReader, PrintReader};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    std::setlocale(LC_NUMERIC, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const Reader reader : kReaders) reader(data, size);
    return 0;
}
