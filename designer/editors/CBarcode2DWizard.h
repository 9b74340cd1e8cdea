#pragma once
// "二维码向导": creates or edits a QR Code, PDF 417 or Data Matrix. The page holds the content, its
// data binding, "固定大小", colours, border, rotation and a logo drawn over the symbol's centre;
// the symbology and its parameters are edited in CBarcode2DEditor.
//
// A logo loaded here is owned by the wizard until the canvas takes it (TakeLoadedLogo); a second
// load, cancel and destruction free it. An element's own logo is shown, never freed.

#include <QString>
#include <memory>

#include "designer/editors/Barcode2DSettings.h"
#include "designer/editors/BarcodeWizardBase.h"
#include "model/design/Picture.h"

class QCheckBox;
class QFrame;

namespace morvak {

class DBarcode2D;

class CBarcode2DWizard : public BarcodeWizardBase {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13380;
    static constexpr int kTypeButtonId = 13264;
    static constexpr int kFixedSizeId = 13237;
    static constexpr int kLogoFrameId = 15001;
    static constexpr int kLogoButtonId = 13257;

    CBarcode2DWizard(int localStore, const DataFieldList* dataFields);
    CBarcode2DWizard(int localStore, const DataFieldList* dataFields, const DBarcode2D& element);
    ~CBarcode2DWizard() override;

    // Reads a picture file; "图片加载失败！" and false when it is no picture, and false with the
    // message of PictureFits when the label would be too large (the logo stays either way).
    bool LoadLogo(const QString& path);
    // The picture loaded in this run, handed over; null when none was loaded.
    std::unique_ptr<Picture> TakeLoadedLogo() { return std::move(loadedLogo_); }

    Barcode2DSettings settings;
    bool printable = true;
    bool autoExtent = true;
    bool fixedSize = false;
    const Picture* logo = nullptr;  // shown; the loaded logo or the element's

protected:
    void OnInitDialog() override;
    bool OnOK() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnEditType();
    void OnChooseLogo();

    QCheckBox* fixedSize_;
    QFrame* logoFrame_;
    std::unique_ptr<Picture> loadedLogo_;
};

}  // namespace morvak
