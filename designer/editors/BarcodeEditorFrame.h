#pragma once
// The frame both barcode editors share: the tabs of property pages with the symbology tree at
// their left, "以图形方式打印条码(P)" and the sample preview. The tree selects the item equal to
// the current symbology; choosing another item sets it, applies the type rules of every page and
// redraws the preview.

#include <QDialog>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QStringList>

#include "platform/Geometry.h"

class QCheckBox;
class QLabel;
class QStackedWidget;
class QTabBar;
class QTreeWidget;

namespace morvak {

class BarcodeEditorFrame : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTreeId = 13209;
    static constexpr int kGraphicsId = 13262;
    static constexpr int kPreviewId = 14104;

    // Draws the sample symbol into the preview; when drawing fails the previous picture stays.
    void UpdatePreview();
    // The picture the preview shows; null before the first symbol.
    const QImage& PreviewImage() const { return preview_; }

    QTreeWidget* tree;
    QCheckBox* graphics;

protected:
    struct Frame {
        int dialogId;
        QString caption;
        int tabsId;
        QStringList typeNames;
    };
    BarcodeEditorFrame(const Frame& frame, QWidget* parent);

    void AddPage(const QString& tab, QWidget* page);
    // After the pages: selects the symbology in the tree, checks "以图形方式打印条码(P)", shows the
    // first page and adds OK/Cancel.
    void Start(const QString& symbology, bool printAsGraphics);
    // The tree item's text, or empty when none is selected.
    QString SelectedType() const;

    virtual QString& Symbology() = 0;
    virtual void ApplyTypeRules() = 0;
    virtual bool DrawSymbol(QPainterPath& path, Size& size) = 0;

private:
    void OnTreeSelection();

    QTabBar* tabs_;
    QStackedWidget* pages_;
    QLabel* previewLabel_;
    QPainterPath path_;
    QImage preview_;
};

}  // namespace morvak
