#pragma once
// The "细节" page of the 2-D editor: QR Code version, mask and error-correction level. A choice is
// stored at once and redraws the preview.

#include <QWidget>

class QComboBox;

namespace morvak {

class CBarcode2DEditor;

class CBarcode2DDetail : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageId = 15005;
    static constexpr int kVersionId = 15002;
    static constexpr int kLevelId = 15003;
    static constexpr int kMaskId = 15004;

    explicit CBarcode2DDetail(CBarcode2DEditor* editor);

    // The lists serve QR Code only.
    void OnTypeChanged(const QString& symbology);

private:
    // Stores the list's index, less offset, into value when it differs.
    void Store(QComboBox* list, int offset, int32_t& value);

    CBarcode2DEditor* editor_;
    QComboBox* version_;
    QComboBox* mask_;
    QComboBox* level_;
};

}  // namespace morvak
