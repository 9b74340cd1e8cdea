#pragma once
// The "CPCL-IZM-ID332" dialect: single-line texts, reversed ones too, in resident fonts with inverse (IT), bold and
// underline (UT) set before every text; the quarter-turn keywords 90 and 270 crossed.

#include "printing/engine/CPCLEncoder.h"

namespace morvak {

class CPCLEncoderID322 : public CPCLEncoder {
public:
    using CPCLEncoder::CPCLEncoder;

    bool EncodeNativeText(const KLabel& text) override;
};

}  // namespace morvak
