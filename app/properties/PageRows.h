#pragma once
// Rows shared by the element pages, and the pages of each kind (ShapePages.cpp: lines, shapes,
// tables and icons; ContentPages.cpp: pictures, texts, codes and word art).

#include <QString>
#include <cstdint>

#include "app/properties/PropertyRow.h"

namespace morvak {

class DBarcode;
class DBarcode2D;
class DBox;
class DElement;
class DGrid;
class DImage;
class DLabel;
class DLine;
class DPath;
class DShape;
class DTable;
class DWordArt;

namespace pagerows {

// Automatic colours: "默认" drawn black (lines, borders, fonts, icon fills) and "无" drawn white.
PropertyRow DefaultBlack(const QString& name, int32_t color, const QString& description, int32_t id);
PropertyRow NoneWhite(const QString& name, int32_t color, const QString& description, int32_t id);
// A length in design units shown in millimetres.
PropertyRow Length(const QString& name, int32_t units, const QString& description, int32_t id);
// "数据件": the data field that fills the element.
PropertyRow DataField(const QString& field, int32_t id);
// Group "位置" with "X" and "Y": "<noun>左上角相对于纸张左边/上边的偏移量".
PropertyRow Position(const DElement& element, const QString& noun);
// Group "大小" with "宽度" and "高度": "<noun>的宽度/高度".
PropertyRow Size(int32_t width, int32_t height, const QString& noun, int32_t id);

void AddLine(PropertyPage& page, const DLine& line);
void AddShape(PropertyPage& page, const DShape& shape, const QString& noun, const DBox* box);
void AddTable(PropertyPage& page, const DTable& table);
void AddGrid(PropertyPage& page, const DGrid& grid);
void AddIcon(PropertyPage& page, const DPath& icon);

void AddPicture(PropertyPage& page, const DImage& image);
void AddText(PropertyPage& page, const DLabel& text);
void AddCode2D(PropertyPage& page, const DBarcode2D& code);
void AddBarcode(PropertyPage& page, const DBarcode& barcode);
void AddWordArt(PropertyPage& page, const DWordArt& art);

}  // namespace pagerows
}  // namespace morvak
