#pragma once
// The "CPCL-ZICOX-CC3" dialect: single-line texts in resident fonts with SETMAG and underline; the quarter-turn
// keywords 90 and 270 crossed; GAP-SENSE before FORM and PRINT.

#include "printing/engine/CPCLEncoder.h"

namespace morvak {

class CPCLEncoderZICOX : public CPCLEncoder {
public:
    using CPCLEncoder::CPCLEncoder;
    // GAP-SENSE, FORM and PRINT.
    void EndLabel() override;
    bool EncodeNativeText(const KLabel& text) override;
};

}  // namespace morvak
