#pragma once
// 1-bit pictures as the hex text of a CPCL EG command.

#include <QImage>
#include <cstdint>
#include <string>

namespace morvak {

// The rows of a Format_Mono picture without their padding, ceil(width / 8) bytes each, as upper-case
// hex (BytesToHex); bits past the picture's width are 0 whatever the picture holds there. False,
// with nothing written, for a null or empty picture or another format.
bool HexRowsFromMonochrome(const QImage& mono, int32_t& bytesPerRow, int32_t& rows, std::string& hex);

}  // namespace morvak
