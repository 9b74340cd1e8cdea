/*
 * Builds small labels for the print-list tests. A LabelBuilder adds designer elements to the
 * surface it inherits, binds text and code elements to a field through a Bound, and turns the
 * paper and elements into label bytes with WriteLabelBytes. Each adder returns a reference to the
 * new element, so a test can move or restyle it before calling Bytes. Bytes reads the surface as
 * it stands at that moment, so changes made after the call are not in the bytes.
 */
#pragma once
// Small labels for the print-list tests: designer elements written to label bytes by the label
// writer.

#include <QString>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "model/design/LabelWriter.h"
#include "tests/model/design/LabelTestSupport.h"

namespace printlisttest {

// The binding settings a test gives a text or code element.
struct Bound {
    // Takes UTF-8 C strings so tests can write brace lists such as {"批号", true, true, "F1",
    // "{0}"}. Arguments left out give a plain field: not keyword, not editable, with no factor, no
    // format and format type 0.
    Bound(const char* fieldName, bool isKeyword = false, bool isEditable = false, const char* factorId = "",
          const char* formatText = "", uint8_t type = 0)
        : name(QString::fromUtf8(fieldName)),
          keyword(isKeyword),
          editable(isEditable),
          factor(QString::fromUtf8(factorId)),
          format(QString::fromUtf8(formatText)),
          formatType(type)
    {
    }

    QString name;
    bool keyword;
    bool editable;
    QString factor;  // non-empty: takes serial numbers from this factor
    QString format;
    // In these tests 1 goes with script-like format text and 0 with "{0}" patterns.
    uint8_t formatType;
};

class LabelBuilder : public labeltest::Surface {
public:
    // Every builder starts with a 6000 × 4000 sheet and a fixed label id, which the list tests
    // read back through LabelId. Tests that need another size or id overwrite paper afterwards.
    LabelBuilder()
    {
        paper.width = 6000;
        paper.height = 4000;
        paper.labelId = QStringLiteral("11111111-2222-3333-4444-555555555555");
    }

    // Only single-line texts get an edit type and options; the list reports them back as the
    // InputField's type and options.
    morvak::DLabelSingleline& Text(const Bound& bound, uint8_t editType = 0, const QString& editOptions = QString())
    {
        auto& text = Add<morvak::DLabelSingleline>();
        Bind(text, bound);
        text.editType = editType;
        text.editOptions = editOptions;
        return text;
    }
    morvak::DLabelMultiline& Multiline(const Bound& bound) { return Bind(Add<morvak::DLabelMultiline>(), bound); }
    morvak::DBarcode& Barcode(const Bound& bound)
    {
        auto& code = Bind(Add<morvak::DBarcode>(), bound);
        code.typeName = QStringLiteral("Code 128");
        code.moduleWidth = 2;
        code.barHeight = 800;
        return code;
    }
    morvak::DBarcode2D& Code2D(const Bound& bound)
    {
        auto& code = Bind(Add<morvak::DBarcode2D>(), bound);
        code.typeName = QStringLiteral("QR Code");
        return code;
    }
    morvak::DImage& Image(const QString& name)
    {
        auto& image = Add<morvak::DImage>();
        image.width = image.height = 500;
        image.dataSource = name;
        return image;
    }
    morvak::DGrid& Grid(const QString& name)
    {
        auto& grid = Add<morvak::DGrid>();
        grid.SetDataSource(name);
        return grid;
    }

    // A failed write is recorded as a test failure, but the bytes are still returned and the
    // caller goes on with them.
    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(morvak::WriteLabelBytes(paper, elements, bytes));
        return bytes;
    }

private:
    template <class Element>
    Element& Bind(Element& element, const Bound& bound)
    {
        element.dataSource = bound.name;
        element.rawContent = element.content = QStringLiteral("样例");
        element.keyword = bound.keyword;
        element.previewEditable = bound.editable;
        // A serial factor is switched on exactly when a factor id is given.
        element.autoSerial = !bound.factor.isEmpty();
        element.serialFactorId = bound.factor;
        element.format = bound.format;
        element.formatType = bound.formatType;
        return element;
    }
};

}  // namespace printlisttest
