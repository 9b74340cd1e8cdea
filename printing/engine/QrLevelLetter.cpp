/*
 * Maps a QR error correction level from 0 to 3 onto its letter.
 */
#include "printing/engine/QrLevelLetter.h"

namespace morvak {

char QrLevelLetter(int32_t level)
{
    return level >= 0 && level <= 3 ? "LMQH"[level] : '\0';
}

}  // namespace morvak
