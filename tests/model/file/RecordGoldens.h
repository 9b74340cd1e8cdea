#pragma once
// The field values of the hand-made record fixtures in tests/fixtures/records (written by
// tests/fixtures/make-label-fixtures.py from the layout tables).

#include "model/file/Barcode2DRecord.h"
#include "model/file/BarcodeRecord.h"
#include "model/file/BoxRecord.h"
#include "model/file/EllipseRecord.h"
#include "model/file/GridRecord.h"
#include "model/file/ImageRecord.h"
#include "model/file/LineRecord.h"
#include "model/file/PathRecord.h"
#include "model/file/SerialNumberRecord.h"
#include "model/file/TableRecord.h"
#include "model/file/TextRecord.h"
#include "model/file/TriangleRecord.h"
#include "model/file/WordArtRecord.h"

namespace goldens {

morvak::StoredFont Font(int32_t height, const std::u16string& face, uint8_t italic = 0, uint8_t charSet = 0);
morvak::StoredFont Song();   // 318, weight 400, italic, GB2312 character set, "宋体"
morvak::StoredFont Arial();  // 9, weight 400, "Arial"
std::vector<uint8_t> Png1x1();  // the picture of the image and 2-D code fixtures

morvak::LineRecord Line();
morvak::EllipseRecord Ellipse();
morvak::DiamondRecord Diamond();
morvak::BoxRecord Box();
morvak::TriangleRecord Triangle();
morvak::TableRecord Table();
morvak::ImageRecord Image();
morvak::TextRecord TextV7();
morvak::TextRecord TextV6();
morvak::BarcodeRecord BarcodeV7();
morvak::BarcodeRecord BarcodeV6();
morvak::Barcode2DRecord Barcode2DV7();
morvak::Barcode2DRecord Barcode2DV6();
morvak::PathRecord Path();
morvak::WordArtRecord WordArt();
morvak::SerialNumberRecord SerialNumber();
morvak::GridRecord Grid();

}  // namespace goldens
