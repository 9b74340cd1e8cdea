#pragma once
// The partner RFID library "NarvoAddin.so" and its entry point "NarvoPrint", loaded once at
// start-up. The print context reads the loaded flag and calls the entry point; nothing else uses
// them. Loading reports nothing: a missing library or entry point leaves the state empty.

#include "platform/SharedLibrary.h"

#include <QString>
#include <cstdint>

namespace morvak {

class NarvoAddinState {
public:
    static constexpr char kFileName[] = "NarvoAddin.so";
    static constexpr char kEntryName[] = "NarvoPrint";

    static NarvoAddinState& Instance();

    // Loads <folder>/NarvoAddin.so and looks up NarvoPrint; the flag is 1 only when both were
    // found, and the library is freed again when the entry point is missing.
    void Load(const QString& folder);
    // Frees the library and clears the flag and the entry point.
    void Unload();

    int32_t Loaded() const { return loaded_; }
    // The address of NarvoPrint; null while not loaded.
    void* Entry() const { return entry_; }

private:
    SharedLibrary library_;
    void* entry_ = nullptr;
    int32_t loaded_ = 0;
};

}  // namespace morvak
