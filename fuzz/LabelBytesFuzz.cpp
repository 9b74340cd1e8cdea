// Label bytes from outside (files, the clipboard, print requests) into every reader of them. A
// reader either refuses the bytes or reads them; what it read must save and read back again.

#include <QGuiApplication>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/design/DAction.h"
#include "model/design/LabelReader.h"
#include "model/design/LabelWriter.h"
#include "model/design/PictureStore.h"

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

// Every reader of label bytes.
constexpr Reader kReaders[] = {DesignerReader};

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
