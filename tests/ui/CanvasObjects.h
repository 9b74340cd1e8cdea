#pragma once
// A 100 × 60 mm label on a fake surface, and objects of every kind entered on it without a snapshot.

#include <QString>
#include <memory>

#include "model/design/DLine.h"
#include "model/design/DPath.h"
#include "model/design/DTriangle.h"
#include "model/design/DVariable.h"
#include "tests/ui/FakeCanvas.h"

namespace uitest {

struct ObjectFixture : CanvasFixture {
    ObjectFixture() { NewLabel(10000, 6000); }

    template <class Element>
    Element* Add(std::unique_ptr<Element> object)
    {
        Element* added = object.get();
        added->paper = &canvas->paper;
        canvas->elements.emplace(added->id, std::move(object));
        return added;
    }
    template <class Element>
    Element* Add()
    {
        return Add(std::make_unique<Element>(canvas->paper));
    }

    // A laid-out single-line text showing `content`, bound to `field` when it is given.
    morvak::DLabelSingleline* Text(const QString& content, const QString& field = {}, bool autoSize = false)
    {
        auto* text = Add<morvak::DLabelSingleline>();
        text->rawContent = text->content = content;
        text->dataSource = field;
        text->autoSize = autoSize;
        text->width = 3000;
        text->LayoutText(autoSize);
        return text;
    }
    // Code 128 of "123456" at 3 dots a module.
    morvak::DBarcode* Barcode(const QString& field = {})
    {
        auto* barcode = Add<morvak::DBarcode>();
        barcode->typeName = QStringLiteral("Code 128");
        barcode->rawContent = barcode->content = QStringLiteral("123456");
        barcode->dataSource = field;
        barcode->moduleWidth = 3;
        barcode->barHeight = 500;
        barcode->Regenerate();
        return barcode;
    }
    // A 2-D code of the symbology at 3 dots a module.
    morvak::DBarcode2D* Code2D(const QString& typeName, const QString& field = {})
    {
        auto* code = Add<morvak::DBarcode2D>();
        code->typeName = typeName;
        code->rawContent = code->content = QStringLiteral("QDK");
        code->dataSource = field;
        code->moduleWidth = code->moduleHeight = 3;
        code->Regenerate(true);
        return code;
    }

    // Snapshots taken since the label was shown.
    size_t Snapshots() const { return canvas->UndoList().Count() - 1; }
};

}  // namespace uitest
