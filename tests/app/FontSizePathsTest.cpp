// A point size typed in the size box, chosen in the properties pane's font row or in a text
// wizard's font group: the same stored line height, and the same printed size after the label is
// saved and read again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <json/value.h>
#include <memory>
#include <vector>

#include "app/properties/CPropertiesWnd.h"
#include "app/properties/ClientDocProperties.h"
#include "app/properties/PropertyDialogEdit.h"
#include "app/properties/PropertyGrid.h"
#include "app/properties/PropertyPages.h"
#include "designer/editors/CLabelWizard.h"
#include "designer/editors/FontGroup.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/LabelReader.h"
#include "model/design/LabelWriter.h"
#include "model/design/PictureStore.h"
#include "model/print/KLabel.h"
#include "printing/engine/VRLContext.h"
#include "tests/app/LabelDocumentSupport.h"
#include "tests/designer/editors/WizardDriver.h"

namespace {

using morvak::DLabel;

constexpr int32_t kSizeCommand = 32851;
constexpr int32_t kDpi = 300;
constexpr int32_t kColumn = 3000;  // 0.01 mm between the texts

// A document with a new 100 × 40 mm label at 300 dpi and its properties pane.
struct SizeFixture : qdktest::DocumentFixture {
    SizeFixture()
    {
        pane.resize(300, 600);
        pane.show();
    }

    std::unique_ptr<morvak::CQDKProDoc> NewDocument()
    {
        morvak::DPaper paper;
        paper.width = 10000;
        paper.height = 4000;
        paper.dpi = kDpi;
        prompts.wizardPaper = paper;
        std::unique_ptr<morvak::CQDKProDoc> made = Make();
        EXPECT_TRUE(made->OnNewDocument());
        return made;
    }

    // "H" in 宋体 at the column's left edge, fitting its box.
    DLabel* Text(int column)
    {
        auto text = std::make_unique<morvak::DLabelSingleline>(doc->Canvas().paper);
        text->x = 200 + column * kColumn;
        text->y = 200;
        text->autoSize = true;
        text->rawContent = "H";
        text->SetText("H");
        return static_cast<DLabel*>(doc->Canvas().AddElement(std::move(text)));
    }

    void SetByToolbar(DLabel& text, int points)
    {
        doc->Canvas().SelectElement(&text);
        host.fontSize = QString::number(points);
        doc->OnCommand(kSizeCommand);
    }
    void SetByPane(DLabel& text, int points)
    {
        pane.ShowElementProperties(doc->Canvas().elements, text);
        QTreeWidget* tree = pane.Grid()->Tree();
        QTreeWidgetItem* row = pane.Grid()->FindItem(u"字体");
        ASSERT_NE(row, nullptr);
        tree->setCurrentItem(row, 1);
        tree->editItem(row, 1);
        auto* edit = tree->viewport()->findChild<morvak::PropertyDialogEdit*>();
        ASSERT_NE(edit, nullptr);
        wizardtest::AnswerFontDialog(points);
        QTest::mouseClick(edit->Button(), Qt::LeftButton);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void SetByWizard(DLabel& text, int points)
    {
        morvak::CLabelWizard wizard(1, nullptr, nullptr);
        wizardtest::RealFontDialogs dialogs;
        wizardtest::RunWizard(wizard, dialogs, [&] {
            wizardtest::AnswerFontDialog(points);
            wizardtest::Click(&wizard, morvak::FontGroup::kChooseId);
            EXPECT_TRUE(wizardtest::PressOk(wizard));
        });
        text.SetFont(wizard.font);  // as the canvas takes a new text's font
    }

    std::unique_ptr<morvak::CQDKProDoc> doc = NewDocument();
    morvak::ClientDocProperties properties{*doc};
    morvak::CPropertiesWnd pane{[this] { return &properties; }, {morvak::PaperPage, morvak::ElementPage}};
};

// The label written, read into a new surface and written again, as a save and an open do.
std::vector<uint8_t> SavedAndReread(const morvak::UIBaseCanvas& canvas)
{
    std::vector<uint8_t> saved;
    EXPECT_TRUE(morvak::WriteLabelBytes(canvas.paper, canvas.elements, saved));
    morvak::DPaper paper;
    morvak::ElementMap elements;
    morvak::PictureStore pictures;
    EXPECT_TRUE(morvak::ReadLabelBytes(saved, paper, elements, pictures, true).Ok());
    std::vector<uint8_t> again;
    EXPECT_TRUE(morvak::WriteLabelBytes(paper, elements, again));
    return again;
}

// Rows from the first to the last inked one inside a column of the printed label.
int InkHeight(const QImage& image, int column)
{
    const int left = (200 + column * kColumn) * kDpi / 2540;
    const int right = std::min(image.width(), left + kColumn * kDpi / 2540);
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = left; x < right; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0) top = y;
                bottom = y;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

}  // namespace

TEST(FontSizePaths, EveryPathStoresAndPrintsTheSameSize)
{
    const struct {
        int points;
        int32_t lineHeight;  // 宋体 (AR PL UMing CN): points × 96 / 72 px × 1078 / 1024, in 0.01 mm
    } sizes[] = {{6, 223}, {9, 334}, {12, 446}, {24, 891}, {72, 2674}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.points);
        SizeFixture f;
        DLabel* byToolbar = f.Text(0);
        DLabel* byPane = f.Text(1);
        DLabel* byWizard = f.Text(2);
        f.SetByToolbar(*byToolbar, size.points);
        f.SetByPane(*byPane, size.points);
        f.SetByWizard(*byWizard, size.points);
        for (const DLabel* text : {byToolbar, byPane, byWizard}) {
            EXPECT_EQ(text->font.lfHeight, size.lineHeight) << "text " << text->id;
        }

        // Each shows the size it was given.
        f.doc->Canvas().SelectElement(byWizard);
        f.host.Take();
        f.doc->OnSelectItemsChanged(&f.doc->Canvas(), 1);
        EXPECT_TRUE(f.host.Take("size:").contains(QStringLiteral("size:%1").arg(size.points)));
        EXPECT_EQ(morvak::ShownFont(byToolbar->font).lfHeight, -size.points);

        // Printed at 300 dpi: each text's em is the size's, and the three are equally high.
        const std::vector<uint8_t> bytes = SavedAndReread(f.doc->Canvas());
        morvak::VRLContext context;
        ASSERT_EQ(context.LoadLabelBytes(bytes.data(), bytes.size(), kDpi, 1), 0);
        for (const auto& element : context.Elements()) {
            const auto* text = dynamic_cast<const morvak::KLabel*>(element.get());
            ASSERT_NE(text, nullptr);
            EXPECT_NEAR(text->Font().EmSize(), size.points * kDpi / 72.0, 0.6);
        }
        QImage page(10000 * kDpi / 2540, 4000 * kDpi / 2540, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            context.DrawRecord(true, Json::Value(Json::objectValue), painter, true);
        }
        const int height = InkHeight(page, 0);
        EXPECT_GT(height, size.points * kDpi / 72 / 2) << "an H about two thirds of the em";
        EXPECT_EQ(InkHeight(page, 1), height);
        EXPECT_EQ(InkHeight(page, 2), height);
    }
}
