#pragma once
// A label as saving it and opening it again gives it: written to label bytes and read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/design/DPaper.h"
#include "model/design/ElementMap.h"
#include "model/design/LabelReader.h"
#include "model/design/LabelWriter.h"
#include "model/design/PictureStore.h"

namespace qdktest {

struct ReopenedLabel {
    morvak::DPaper paper;
    morvak::ElementMap elements;
    morvak::PictureStore pictures;  // the read pictures' owner
};

// Fails the test when the label cannot be written or read back.
inline void Reopen(const morvak::DPaper& paper, const morvak::ElementMap& elements, ReopenedLabel& label)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(morvak::WriteLabelBytes(paper, elements, bytes));
    EXPECT_TRUE(morvak::ReadLabelBytes(bytes, label.paper, label.elements, label.pictures, true).Ok());
}

}  // namespace qdktest
