#pragma once
// Text from outside (a server's reply body, a printer's name or answer) made fit to be shown as
// plain text: line breaks and tabs become spaces, every other control character (C0, DEL, C1, the
// bidirectional overrides and isolates) becomes U+FFFD, so that no escape sequence or reordering
// reaches the screen, and a text longer than its limit is cut and ends in "…".

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>

namespace morvak {

// How many characters of outside text a message shows.
inline constexpr qsizetype kShownOutsideChars = 200;

// At most maxChars characters of text (a pair of surrogates counts as one), cleaned.
QString DisplayText(QStringView text, qsizetype maxChars);
// The bytes as DisplayText when they are UTF-8 text: no NUL and no invalid sequence among the
// first (maxChars + 2) × 4 bytes, which hold every character shown; the rest is not read. Empty
// for anything else.
QString DisplayTextOfBytes(const uint8_t* bytes, size_t length, qsizetype maxChars);

}  // namespace morvak
