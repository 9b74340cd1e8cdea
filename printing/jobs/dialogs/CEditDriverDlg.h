#pragma once
// "配置 <printer> 打印参数": how the system prints to a system printer. "以指令集方式打印" sends
// the label in the printer's language (then only "初始化打印机参数" applies); otherwise the label
// is rendered ("自适应纸张大小" and "转为黑白图打印" apply). OK writes the printer's section.

#include "printing/jobs/dialogs/CPortEditor.h"

class QCheckBox;
class QSpinBox;

namespace morvak {

class CEditDriverDlg : public CPortEditor {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15235;
    static constexpr int kLangSetId = 15269;
    static constexpr int kAutoAdaptiveId = 13014;
    static constexpr int kSingleColorId = 15044;
    static constexpr int kInitParamsId = 15294;
    static constexpr int kDpiConvertId = 15295;
    static constexpr int kDpiValueId = 13218;

    // settings: where the section is kept (the program's ini unless given).
    explicit CEditDriverDlg(const QString& printer, QWidget* parent = nullptr,
                            const PrintTargetSettings& settings = PrintTargetSettings());

    void accept() override;

private:
    QCheckBox* AddBox(const QString& text, int id, int32_t checked);
    void ApplyLanguageRule();

    QCheckBox* langSet_;
    QCheckBox* autoAdaptive_;
    QCheckBox* singleColor_;
    QCheckBox* initParams_;
    QCheckBox* dpiConvert_;
    QSpinBox* dpiValue_;
};

}  // namespace morvak
