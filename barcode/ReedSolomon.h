#pragma once
// Reed-Solomon error correction of the 2-D symbologies.

#include <cstdint>

namespace morvak {

// Largest error-correction block of a QR Code symbol.
constexpr int kQrMaxEcCodewords = 30;
// Largest PDF417 error-correction level; level n carries 2^(n+1) code words.
constexpr int kPdf417MaxEcLevel = 8;

// QR Code: the ecCount (1..30) error-correction code words of one block over GF(256) with the
// primitive polynomial 0x11D and generator prod(x - a^i), i = 0..ecCount-1 (ISO/IEC 18004 Annex A).
void QrErrorCorrection(const uint8_t* data, int dataCount, uint8_t* ec, int ecCount);

// PDF417: the 2^(level+1) error-correction code words over GF(929) of the code words data[0..count-1],
// generator prod(x - 3^i), i = 1..2^(level+1) (ISO/IEC 15438 Annex); level 0..8, written to ec.
void Pdf417ErrorCorrection(const int* data, int dataCount, int level, int* ec);

}  // namespace morvak
