// The picture and symbol panes offscreen: pictures copied in under free names and listed by
// extension, their menu, glyphs of symbol fonts fitted to 60 pixels, and what a drop on a
// designer view does.

#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <gtest/gtest.h>

#include "app/library/CSysImageView.h"
#include "app/library/CUserImageViewPro.h"
#include "app/library/PaneIconList.h"
#include "app/shell/CQDKClientView.h"
#include "app/shell/LibraryDragData.h"
#include "model/design/DImage.h"
#include "model/design/DPath.h"
#include "tests/app/LabelDocumentSupport.h"
#include "tests/support/TestSupport.h"
#include "ui/FeedbackRecorder.h"
#include "ui/UIBaseCanvas.h"

namespace picture_panes_test {

namespace {

using namespace morvak;
using qdktest::DocumentFixture;
using qdktest::ReadAll;

// Collects the item texts in row order, so a comparison also checks ordering unless the caller
// sorts.
QStringList ItemTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// A solid-filled RGB32 image, so scaled results can be checked by counting pixels of one colour.
QImage Picture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class PicturePanesTest : public ::testing::Test {
protected:
    // Saves the image under pick/ in the scratch user, creating subfolders for nested names.
    // EXPECT rather than ASSERT lets a failed save be recorded while the path is still returned.
    QString Source(const QString& name, const QImage& image, const char* format)
    {
        const QString path = f.user.Path("pick/" + name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // The folder the pane copies added pictures into.
    QString Images() const { return f.user.Root() + "/Files/UserImages"; }

    DocumentFixture f;
    // Captures the texts of shown messages and supplies queued yes/no answers (see answers below).
    FeedbackRecorder recorder;
};

// Adds pictures in two batches and checks name collisions, failure messages and which files the
// listing shows.
TEST_F(PicturePanesTest, AddedPicturesKeepTakenNamesAndOnlyListedKindsShow)
{
    CUserImageViewPro pane;
    EXPECT_EQ(pane.windowTitle(), "我的图标");
    EXPECT_EQ(pane.List()->count(), 0);
    const QString wide = Source("a.png", Picture(120, 60, Qt::red), "PNG");
    const QString animation = f.user.Path("pick/moving.gif");  // Qt writes no GIF: a 1 × 1 one
    ASSERT_TRUE(qdktest::WriteAll(animation, QByteArray::fromHex("47494638396101000100800000000000ffffff21f904010000"
                                                                 "00002c00000000010001000002024401003b")));
    pane.AddPictureFiles({wide, animation});
    const QByteArray first = ReadAll(Images() + "/a.png");

    // Same file name from another folder: it is stored as "a (2).png" and the first copy keeps its
    // bytes.
    const QString other = Source("again/a.png", Picture(30, 30, Qt::green), "PNG");
    const QString broken = f.user.Path("pick/broken.JPG");
    ASSERT_TRUE(qdktest::WriteAll(broken, "not a picture"));
    // The broken JPG is copied as plain bytes without complaint. Only the missing file produces a
    // message, and it is the sole one.
    pane.AddPictureFiles({other, broken, f.user.Path("pick/missing.png")});
    EXPECT_EQ(recorder.Texts(), QStringList{"图片【missing.png】复制失败！"});
    EXPECT_EQ(ReadAll(Images() + "/a.png"), first);
    EXPECT_EQ(ReadAll(Images() + "/a (2).png"), ReadAll(other));
    EXPECT_TRUE(QFileInfo::exists(Images() + "/moving.gif"));

    // A link in the folder is not listed.
    ASSERT_TRUE(QFile::link(wide, Images() + "/linked.png"));
    pane.FillPictures();
    QStringList listed = ItemTexts(pane.List());
    listed.sort();
    // moving.gif was copied but is not listed, while broken.JPG with an upper-case extension is.
    // The symlink is also left out.
    EXPECT_EQ(listed, QStringList({"a (2).png", "a.png", "broken.JPG"}));

    // Thumbnails: 60 × 60, the picture scaled by its larger side and centred; white when unreadable.
    for (int row = 0; row < pane.List()->count(); ++row) {
        const QListWidgetItem* item = pane.List()->item(row);
        SCOPED_TRACE(item->text().toStdString());
        const QImage thumb = item->icon().pixmap(60, 60).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(thumb.size(), QSize(60, 60));
        EXPECT_EQ(pane.PicturePath(row), Images() + "/" + item->text());
        const int red = qdktest::CountPixels(thumb, qRgb(255, 0, 0));
        if (item->text() == "a.png") {
            // The 120 × 60 picture scales to 60 × 30 and is centred vertically in rows 15 to 44.
            // That gives 1800 red pixels, with row 14 white and row 15 red.
            EXPECT_EQ(red, 60 * 30);
            EXPECT_EQ(thumb.pixel(30, 14), qRgb(255, 255, 255));
            EXPECT_EQ(thumb.pixel(30, 15), qRgb(255, 0, 0));
        } else if (item->text() == "broken.JPG") {
            // An unreadable picture yields an all-white 60 × 60 thumbnail, which is 3600 pixels.
            EXPECT_EQ(qdktest::CountPixels(thumb, qRgb(255, 255, 255)), 3600);
        }
    }
}

TEST_F(PicturePanesTest, OnlyAnItemGetsTheDeleteMenuAndDeleteAsksFirst)
{
    CUserImageViewPro pane;
    pane.AddPictureFiles({Source("b.png", Picture(20, 20, Qt::red), "PNG")});
    pane.resize(300, 400);
    // The pane is shown so visualItemRect returns real geometry for the hit test.
    pane.show();
    PaneIconList* list = pane.List();
    ASSERT_EQ(list->count(), 1);
    const QPoint onItem = list->visualItemRect(list->item(0)).center();
    // Empty space below the single item gives no menu, and with the second argument true there is
    // no menu even over the item.
    EXPECT_EQ(pane.ContextMenuAt(QPoint(250, 300), false), nullptr);
    EXPECT_EQ(pane.ContextMenuAt(onItem, true), nullptr);
    QMenu* menu = pane.ContextMenuAt(onItem, false);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "menu15207");
    EXPECT_EQ(menu->title(), "操作");
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "删除(&D)\tCtrl+D");
    // Opening the menu on an item makes it the current row, which is the row Delete acts on.
    EXPECT_EQ(list->currentRow(), 0);

    // Answers are consumed in order: the first trigger is refused and keeps the file, the second
    // confirms.
    recorder.answers = {false, true};
    menu->actions()[0]->trigger();
    EXPECT_TRUE(QFileInfo::exists(Images() + "/b.png"));
    menu->actions()[0]->trigger();
    // The confirmation question is asked on both triggers, including the refused one.
    EXPECT_EQ(recorder.Texts(), QStringList(2, "您确定要删除我的图标 b.png 吗？"));
    EXPECT_FALSE(QFileInfo::exists(Images() + "/b.png"));
    EXPECT_EQ(list->count(), 0);
}

class SymbolPaneTest : public PicturePanesTest {
protected:
    // Copies two fixture fonts into Files/SysFonts before each test. An ASSERT failing here stops
    // the setup.
    void SetUp() override
    {
        const QString fonts = f.user.Root() + "/Files/SysFonts";
        QDir().mkpath(fonts);
        for (const char* name : {"plain.ttf", "symbols40.ttf"})
            ASSERT_TRUE(QFile::copy(QString::fromStdString(qdktest::FixturePath(std::string("fonts/") + name)),
                                    fonts + "/" + name));
    }
};

TEST_F(SymbolPaneTest, ListsTheSymbolGlyphsOfAFamilyFittedTo60Pixels)
{
    CSysImageView pane;
    EXPECT_EQ(pane.windowTitle(), "预置图标");
    QComboBox* families = pane.FamilyList();
    ASSERT_EQ(families->count(), 2);
    EXPECT_EQ(families->itemText(0), "QDK Plain Test");
    EXPECT_EQ(families->currentIndex(), 0);
    // With the first family selected, the list stays empty until ShowGlyphs picks a family.
    EXPECT_EQ(pane.List()->count(), 0);

    pane.ShowGlyphs(1);
    QStringList numbers;
    for (int n = 1; n <= 40; ++n) numbers << QString::number(n);
    EXPECT_EQ(ItemTexts(pane.List()), numbers);  // the empty glyph at U+F0FF is left out
    // Box n is (100 + 20n) × 600 units: the first stands, the last lies.
    EXPECT_EQ(pane.Glyph(0).boundingRect(), QRectF(0, 0, 10, 60));
    // Glyph 39's box is 880 × 600, so the wider side scales to 60 and the height to 60 × 600 / 880
    // ≈ 40.9. Glyph 0's box is 100 × 600, so its height fits 60 and its width becomes 10.
    const QRectF last = pane.Glyph(39).boundingRect();
    EXPECT_EQ(last.topLeft(), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(last.width(), 60);
    EXPECT_NEAR(last.height(), 60 * 600 / 880.0, 1e-9);
    const QImage thumb = pane.List()->item(0)->icon().pixmap(60, 60).toImage().convertToFormat(QImage::Format_RGB32);
    // The 10-pixel-wide glyph is drawn from the left edge, not centred: x = 5 is black and x = 20
    // is white.
    EXPECT_EQ(thumb.pixel(5, 30), qRgb(0, 0, 0));
    EXPECT_EQ(thumb.pixel(20, 30), qRgb(255, 255, 255));
}

TEST_F(SymbolPaneTest, OnlyADesignerViewTakesDroppedGlyphsAndPictures)
{
    CSysImageView pane;
    pane.ShowGlyphs(1);
    auto doc = f.Make();
    morvak::DPaper paper;
    paper.width = 6000;
    paper.height = 4000;
    paper.dpi = 300;
    // OnNewDocument takes its paper from the fixture's wizard prompt, here 6000 × 4000 at 300 dpi.
    f.prompts.wizardPaper = paper;
    ASSERT_TRUE(doc->OnNewDocument());
    CQDKClientView view(doc.get());
    view.resize(640, 480);
    view.OnInitialUpdate();
    UIBaseCanvas& canvas = doc->Canvas();
    const Point origin = canvas.LocalToWindow(0, 0);
    // Window point 80 × 60 pixels inside the paper's top-left corner, built from the canvas origin
    // plus the work and paper rect offsets.
    const QPoint release(origin.x + canvas.workRect.left + canvas.paperRect.left + 80,
                         origin.y + canvas.workRect.top + canvas.paperRect.top + 60);
    const size_t before = canvas.elements.size();

    // Takes ownership of the mime data, sends a drag-enter and then a drop to the same widget, and
    // reports success only if both were accepted.
    const auto drop = [](QWidget& target, QMimeData* data, QPoint at) {
        // The application hands a drop to the widget that took the drag's entry.
        std::unique_ptr<QMimeData> owned(data);
        QDragEnterEvent enter(at, Qt::CopyAction, owned.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &enter);
        QDropEvent event(at, Qt::CopyAction, owned.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &event);
        return enter.isAccepted() && event.isAccepted();
    };
    // Released outside every view: nothing happens.
    EXPECT_EQ(pane.List()->DragRow(0), Qt::IgnoreAction);
    drop(*pane.List()->viewport(), pane.List()->dragData(0), QPoint(10, 10));
    // Data that merely copies the type is refused.
    auto* forged = new QMimeData;
    // The right mime type with an arbitrary payload: IsLibraryDrag rejects it, so the view refuses
    // the drop and adds no element.
    forged->setData("application/x-qdk-library-symbol", QByteArray(8, '\0') + QByteArray(16, 'x'));
    EXPECT_FALSE(IsLibraryDrag(*forged));
    EXPECT_FALSE(drop(view, forged, release));
    EXPECT_EQ(canvas.elements.size(), before);

    ASSERT_TRUE(drop(view, pane.List()->dragData(0), release));
    // A genuine glyph drag adds exactly one element, which becomes the sole selection.
    ASSERT_EQ(canvas.elements.size(), before + 1);
    ASSERT_EQ(canvas.selection.size(), 1u);
    const auto* path = dynamic_cast<const DPath*>(canvas.selection.begin()->second);
    ASSERT_NE(path, nullptr);
    // The glyph's 10 × 60 pixel size converted to design units by the canvas is the expected
    // bounds of the dropped path.
    int32_t width = 10, height = 60;
    canvas.PixelsToDesign(width, height);
    EXPECT_EQ(path->GetBounds().Width(), width);
    EXPECT_EQ(path->GetBounds().Height(), height);

    // A picture of the picture pane becomes a picture element.
    ASSERT_TRUE(drop(view, MakePictureDrag(Source("p.png", Picture(40, 20, Qt::red), "PNG")), release));
    EXPECT_EQ(canvas.elements.size(), before + 2);
    // The new picture element is now the selection, replacing the path.
    EXPECT_NE(dynamic_cast<const DImage*>(canvas.selection.begin()->second), nullptr);
}

TEST_F(SymbolPaneTest, NoFontFolderGivesEmptyLists)
{
    // Without the fonts folder, both the family box and the glyph list stay empty.
    QDir(f.user.Root() + "/Files/SysFonts").removeRecursively();
    CSysImageView pane;
    EXPECT_EQ(pane.FamilyList()->count(), 0);
    EXPECT_EQ(pane.List()->count(), 0);
}

}  // namespace

}  // namespace picture_panes_test
