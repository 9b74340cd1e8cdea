#pragma once
// The file page ("文件"): a folder that receives one PDF per job or one picture per label, the
// section FILE of the print-target settings. The page reads the section when it is made and
// writes it only through SetDefaultPort.

#include "printing/jobs/dialogs/CPrintSettingPage.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace morvak {

class CPrintSettingFile : public CPrintSettingPage {
    Q_OBJECT
public:
    static constexpr int kFolderId = 15296;
    static constexpr int kBrowseId = 15301;
    static constexpr int kPdfId = 15427;  // then PNG, JPG, BMP: SaveType 0 to 3
    static constexpr int kSingleColorId = 15431;
    static constexpr int kBackColorId = 15374;
    static constexpr int kBorderId = 15373;  // hidden: the stored value is written back

    explicit CPrintSettingFile(const PrintTargetSettings& settings, QWidget* parent = nullptr);

    // The folder must exist: "请设置输出目录！" for an empty box, "输出目录不存在！" for a text
    // that names no folder. Then writes the section FILE and makes it the current target.
    bool SetDefaultPort(QString& target) override;

private:
    void OnInitDialog();
    // "设置": a folder picked in the folder chooser goes into the box.
    void Browse();
    int32_t SaveType() const;

    QLineEdit* folder_;
    QPushButton* browse_;
    QButtonGroup* types_;
    QCheckBox* singleColor_;
    QCheckBox* backColor_;
    QCheckBox* border_;
};

}  // namespace morvak
