/*
 * Shows the eight word-art effects as an icon list and returns the chosen one in code. Each exec
 * reloads the picture strip and cuts it into fixed-width pictures, turning pure red transparent.
 * It then adds one item per effect in code order, using the effect's picture as the icon. accept()
 * keeps the dialog open until an item is selected, then stores its row as code.
 */
#include "designer/editors/CWordArtStyleDlg.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>
#include <array>

#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/ResourceTable.h"

namespace morvak {

namespace {

struct Effect {
    const char16_t* name;
    int picture;  // index in the strip
};

// By effect code, which is also the list position.
constexpr std::array<Effect, 8> kEffects = {{
    {u"自由拉伸", 4},
    {u"圆形环绕", 5},
    {u"向左倾斜", 1},
    {u"向右倾斜", 0},
    {u"由近及远", 3},
    {u"由远及近", 2},
    {u"向上弧形", 6},
    {u"向下弧形", 7},
}};

}  // namespace

CWordArtStyleDlg::CWordArtStyleDlg(QWidget* parent) : QDialog(parent), list_(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("艺术字样式"));
    SetControlId(this, kDialogId);
    SetControlId(list_, kListId);
    list_->setViewMode(QListView::IconMode);
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setWrapping(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSpacing(6);

    QDialogButtonBox* buttons = MakeOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(560, 300);
}

std::vector<QPixmap> CWordArtStyleDlg::LoadPictures()
{
    const QImage strip = LoadBitmapResource(kPictureStrip);
    std::vector<QPixmap> pictures;
    if (strip.isNull()) return pictures;
    // Slices whole pictures only: a strip 8 picture widths plus 5 pixels wide yields 8 pictures
    // and drops the rest.
    for (int x = 0; x + kPictureWidth <= strip.width(); x += kPictureWidth) {
        // Converted to ARGB32 so each scan line can be read as QRgb values.
        QImage picture = strip.copy(x, 0, kPictureWidth, strip.height()).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int i = 0; i < picture.width(); ++i)
                if ((line[i] & 0xFFFFFF) == 0xFF0000) line[i] = 0;
        }
        pictures.push_back(QPixmap::fromImage(picture));
    }
    return pictures;
}

int CWordArtStyleDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CWordArtStyleDlg::OnInitDialog()
{
    list_->clear();
    const std::vector<QPixmap> pictures = LoadPictures();
    // Without pictures the list stays empty, so accept() can never succeed and only Cancel closes
    // the dialog.
    if (pictures.empty()) return;
    // Every icon is sized to the first picture.
    list_->setIconSize(pictures.front().size());
    for (const Effect& effect : kEffects) {
        const auto picture = static_cast<size_t>(effect.picture);
        // A picture index past the end of the strip gives an item with an empty icon.
        const QIcon icon = picture < pictures.size() ? QIcon(pictures[picture]) : QIcon();
        new QListWidgetItem(icon, QString::fromUtf16(effect.name), list_);
    }
}

void CWordArtStyleDlg::accept()
{
    const QModelIndexList selected = list_->selectionModel()->selectedIndexes();
    // OK with no selection does nothing and the dialog stays open; code changes only on
    // acceptance.
    if (selected.isEmpty()) return;
    const int row = selected.first().row();
    if (row < 0 || row >= list_->count()) return;
    code = row;
    QDialog::accept();
}

}  // namespace morvak
