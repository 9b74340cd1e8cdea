#pragma once
// ZPL graphics: a 1-bit picture downloaded with ~DG, its hex data run-length compressed.

#include <QImage>
#include <string>
#include <string_view>

namespace morvak {

// Appends hex with every run of n > 1 equal characters written as repeat characters for n and the
// character once: the largest of z (400), y (380) … g (20), Y (19) … G (1) not above what is left,
// again until nothing is left. So FFFFFFFF00 gives NFH0 and 1000 zeros zzp0. Runs cross rows.
void ZplHexCompress(std::string_view hex, std::string& out);

// Appends "~DGR:<name>,<total bytes>,<bytes per row>," (at least 5 and 3 digits) and the compressed
// hex of every row of the 1-bit picture, padding bytes included (rows are bytesPerLine() long, a
// multiple of 4). No line end follows. False, nothing appended, for a picture that is not
// Format_Mono.
bool ZplDownloadGraphic(const QImage& mono, std::string_view name, std::string& out);

}  // namespace morvak
