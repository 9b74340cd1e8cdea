// The data-source pane offscreen, fed by a real label document through a host that forwards its
// ShowFields calls, as the main frame does.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "app/frame/CDataSourceWnd.h"
#include "data/dialogs/CDataSourceFormat.h"
#include "model/design/DGrid.h"
#include "tests/app/LabelDocumentSupport.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"
#include "ui/ControlId.h"

namespace {

using qdktest::DocumentFixture;

// Records the call through FakeHost first, so Take sees it, then passes it on to the pane while
// one is attached.
class PaneHost : public qdktest::FakeHost {
public:
    void ShowFields(const QString& dataSet, const morvak::FieldMapping& mapping,
                    const morvak::FieldTypeMap& types) override
    {
        FakeHost::ShowFields(dataSet, mapping, types);
        if (pane) pane->ShowFields(dataSet, mapping, types);
    }
    // Set by the fixture after the pane exists and cleared in its destructor, before the pane and
    // document are destroyed, so a ShowFields during teardown never reaches a destroyed pane.
    morvak::CDataSourceWnd* pane = nullptr;
};

// A document on a fresh label, its pane, and elements bound to data fields.
struct PaneFixture {
    PaneFixture()
    {
        morvak::DPaper paper;
        paper.width = 6000;
        paper.height = 4000;
        // The paper the new-label wizard prompt answers with when OnNewDocument asks.
        f.prompts.wizardPaper = paper;
        morvak::DocumentServices services;
        services.prompts = &f.prompts;
        services.host = &host;
        // Every canvas the document makes is the fake one, so nothing needs a real drawing
        // surface.
        services.makeCanvas = [](morvak::UIBaseManager* manager) { return std::make_unique<uitest::FakeCanvas>(manager); };
        doc = std::make_unique<morvak::CQDKProDoc>(std::move(services));
        EXPECT_TRUE(doc->OnNewDocument());
        morvak::CDataSourceWnd::Links links;
        // Both links read active, so setting it false makes the pane see no open document without
        // destroying one.
        links.activeDocument = [this] { return active ? doc.get() : nullptr; };
        links.openDocuments = [this] { return active ? 1 : 0; };
        pane = std::make_unique<morvak::CDataSourceWnd>(links);
        pane->resize(260, 400);
        // Shown so item rectangles are laid out and the simulated mouse clicks land on rows.
        pane->show();
        host.pane = pane.get();
    }
    ~PaneFixture() { host.pane = nullptr; }

    // Binds a new element of the given kind to field and tells the document.
    int32_t Bind(std::unique_ptr<morvak::DElement> element, const QString& field)
    {
        if (auto* text = dynamic_cast<morvak::DLabel*>(element.get())) text->dataSource = field;
        if (auto* code = dynamic_cast<morvak::DBarcode*>(element.get())) code->dataSource = field;
        if (auto* code = dynamic_cast<morvak::DBarcode2D*>(element.get())) code->dataSource = field;
        if (auto* grid = dynamic_cast<morvak::DGrid*>(element.get())) grid->dataSource = field;
        if (auto* image = dynamic_cast<morvak::DImage*>(element.get())) image->dataSource = field;
        const int32_t id = doc->Canvas().AddElement(std::move(element))->id;
        doc->OnDataSourceChanged(&doc->Canvas());
        return id;
    }

    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < pane->Grid()->topLevelItemCount(); ++i) names << pane->Grid()->topLevelItem(i)->text(0);
        return names;
    }
    // Each row's value and options: "value|opt1,opt2…".
    QStringList Values() const
    {
        QStringList values;
        // RowBox returns null past the last row, which ends the loop.
        for (int i = 0; QComboBox* box = pane->RowBox(i); ++i) {
            QStringList options;
            for (int j = 0; j < box->count(); ++j) options << box->itemText(j);
            // With nothing chosen the box shows its placeholder, which is how a mapped field
            // missing from the data set still appears as the value.
            const QString shown = box->currentIndex() < 0 ? box->placeholderText() : box->currentText();
            values << shown + "|" + options.join(",");
        }
        return values;
    }

    QString Sample()
    {
        QString shown;
        // Registered before the trigger, since the sample window is modal and blocks until closed;
        // the handler copies its text and rejects it.
        qdktest::OnNextModal<morvak::CDataSourceFormat>([&shown](morvak::CDataSourceFormat* window) {
            shown = window->Edit()->toPlainText();
            window->reject();
        });
        Command(morvak::CDataSourceWnd::kSampleCommand)->trigger();
        return shown;
    }

    QAction* Command(int id) const { return morvak::FindControl<QAction>(pane.get(), id); }

    DocumentFixture f;
    PaneHost host;
    std::unique_ptr<morvak::CQDKProDoc> doc;
    std::unique_ptr<morvak::CDataSourceWnd> pane;
    bool active = true;
};

morvak::DPaper& PaperOf(PaneFixture& p)
{
    return p.doc->Canvas().paper;
}

TEST(DataSourcePane, RowsFollowTheBindingsAndWriteChoicesIntoTheMapping)
{
    PaneFixture p;
    morvak::DPaper& paper = PaperOf(p);
    const int32_t text = p.Bind(std::make_unique<morvak::DLabelSingleline>(paper), "品名");
    const int32_t code = p.Bind(std::make_unique<morvak::DBarcode>(paper), "数量");
    p.Bind(std::make_unique<morvak::DImage>(paper), "图片");
    p.Bind(std::make_unique<morvak::DGrid>(paper), "明细");
    // A second element on the same field gets its own row but shares the mapping entry with the
    // first.
    p.Bind(std::make_unique<morvak::DLabelMultiline>(paper), "品名");  // shares the first row's entry

    // The pane follows the document: a data set, a mapping with one field the set lacks.
    p.f.prompts.dataSetName = "商品";
    p.f.prompts.dataSetFields = {{"名称", 202}, {"数目", 3}, {"Code", 202}};
    // The prompts answer the choice with the set name and fields given above.
    p.pane->ChooseButton()->click();
    EXPECT_EQ(p.pane->NameBox()->text(), "商品");
    // The set name is shown but cannot be edited.
    EXPECT_FALSE(p.pane->NameBox()->isEnabled());
    p.doc->Mapping()["品名"] = "名称";
    // A field the data set does not have, kept and shown as the row's value.
    p.doc->Mapping()["图片"] = "旧字段";
    p.doc->OnDataSourceChanged(&p.doc->Canvas());
    // Marked saved so the IsModified check below measures only the pane's choices.
    p.doc->Canvas().MarkSaved();

    EXPECT_EQ(p.Names(), QStringList({"品名", "数量", "图片", "明细", "品名"}));
    const QString options = ",Code,名称,数目";
    // Each box offers an empty entry first, then the set's fields sorted, so "Code" comes before
    // the Chinese names.
    EXPECT_EQ(p.Values(), QStringList({"名称|" + options, "|" + options, "旧字段|" + options, "|" + options,
                                       "名称|" + options}));
    QTreeWidget* grid = p.pane->Grid();
    EXPECT_EQ(grid->topLevelItem(1)->data(0, morvak::CDataSourceWnd::kElementIdRole).toInt(), code);
    // The kind stored per row, in binding order; both text kinds share the same value.
    const int kinds[] = {1, 3, 2, 5, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(grid->topLevelItem(i)->data(0, morvak::CDataSourceWnd::kKindRole).toInt(), kinds[i]);
        EXPECT_FALSE(grid->topLevelItem(i)->icon(0).isNull()) << i;
    }

    // Choosing the empty option keeps the entry with an empty text; a field is stored by row name.
    QComboBox* first = p.pane->RowBox(0);
    first->setCurrentIndex(0);
    // setCurrentIndex does not emit textActivated, which Qt sends only for a user's choice, so the
    // test emits it to stand in for one.
    emit first->textActivated(first->currentText());
    QComboBox* second = p.pane->RowBox(1);
    second->setCurrentIndex(3);
    emit second->textActivated(second->currentText());
    // The empty choice keeps the key with an empty value; the grid's field, never mapped, has no
    // key.
    EXPECT_EQ(p.doc->Mapping(), (morvak::FieldMapping{{"品名", ""}, {"数量", "数目"}, {"图片", "旧字段"}}));
    EXPECT_FALSE(p.doc->IsModified()) << "a binding is not a change of the label";

    // A double-click selects the row's element and shows its page.
    p.host.Take();
    QTreeWidgetItem* row = grid->topLevelItem(0);
    const QPoint name = grid->visualItemRect(row).topLeft() + QPoint(30, 10);
    const auto doubleClick = [&] {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, name);  // a double click follows a press
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, name);
    };
    doubleClick();
    EXPECT_EQ(p.host.Take("element:"), QStringList{QStringLiteral("element:%1").arg(text)});

    // Without an active document a choice, a double-click and the commands do nothing.
    p.active = false;
    // The pane reads the links again here; until then its controls still reflect the active
    // document.
    p.pane->UpdateCommandStates();
    EXPECT_FALSE(p.pane->ChooseButton()->isEnabled());
    second->setCurrentIndex(1);
    emit second->textActivated(second->currentText());
    doubleClick();
    p.Command(morvak::CDataSourceWnd::kClearCommand)->trigger();
    // The choice, the double-click and Clear all left the document unchanged.
    EXPECT_EQ(p.doc->Mapping().value("数量"), "数目");
    EXPECT_EQ(p.doc->DataSetName(), "商品");
    EXPECT_TRUE(p.host.Take("element:").isEmpty());
}

TEST(DataSourcePane, ClearingUnbindsWithoutMarkingTheLabelModified)
{
    PaneFixture p;
    p.Bind(std::make_unique<morvak::DBarcode2D>(PaperOf(p)), "二维码");
    p.f.prompts.dataSetName = "商品";
    p.f.prompts.dataSetFields = {{"名称", 202}};
    p.doc->ChooseDataSet();
    p.doc->Mapping()["二维码"] = "名称";
    p.doc->OnDataSourceChanged(&p.doc->Canvas());
    ASSERT_EQ(p.Values(), QStringList{"名称|,名称"});
    p.doc->Canvas().MarkSaved();

    p.Command(morvak::CDataSourceWnd::kClearCommand)->trigger();
    // After Clear the row has neither value nor options, not even the empty entry.
    EXPECT_EQ(p.Values(), QStringList{"|"});
    EXPECT_EQ(p.pane->NameBox()->text(), "");
    EXPECT_TRUE(p.doc->DataSetName().isEmpty());
    EXPECT_TRUE(p.doc->Mapping().isEmpty());
    EXPECT_TRUE(p.doc->FieldTypes().empty());
    // Unbinding the data set is not a change of the label itself.
    EXPECT_FALSE(p.doc->IsModified());
}

TEST(DataSourcePane, SampleNamesEveryRowInByteOrder)
{
    PaneFixture p;
    // With no bound rows the sample is an empty JSON object followed by a newline.
    EXPECT_EQ(p.Sample(), "{}\n");

    morvak::DPaper& paper = PaperOf(p);
    p.Bind(std::make_unique<morvak::DLabelSingleline>(paper), "品名");
    p.Bind(std::make_unique<morvak::DBarcode>(paper), "数量");
    const QString two = p.Sample();
    // Rows in another order, an ASCII name and a repeated one: the later row's number wins.
    p.Bind(std::make_unique<morvak::DLabelSingleline>(paper), "B");
    p.Bind(std::make_unique<morvak::DLabelSingleline>(paper), "品名");
    const QString four = p.Sample();

    // For each NUL-separated sample the script keeps the key order, checks the keys are sorted by
    // UTF-8 bytes and prints name=value pairs joined by ';'.
    const char* script =
        "import json, sys\n"
        "for text in sys.stdin.read().split('\\0'):\n"
        "    pairs = json.loads(text, object_pairs_hook=list)\n"
        "    names = [k.encode() for k, v in pairs]\n"
        "    assert names == sorted(names), names\n"
        "    print(';'.join('%s=%s' % p for p in pairs))\n";
    const auto run = qdktest::RunCommand("/usr/bin/python3", {"-c", script}, (two + QChar(0) + four).toStdString());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Sample values are numbered in row order; the second 品名 row (4) overrides the first, 数量 keeps
    // 2, and "B" sorts before the Chinese keys by byte value.
    EXPECT_EQ(QString::fromStdString(run.out), "品名=示例数据 1;数量=示例数据 2\nB=示例数据 3;品名=示例数据 4;数量=示例数据 2\n");
    // The sample text uses three-space indentation and " : " between key and value.
    EXPECT_TRUE(four.contains("\n   \"B\" : \"示例数据 3\",\n")) << four.toStdString();
}

}  // namespace
