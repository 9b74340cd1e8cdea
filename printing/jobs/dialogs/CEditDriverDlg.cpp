/*
 * Dialog that edits a system printer's driver printing options. It reads the printer's LocalTarget
 * into five checkboxes and a DPI spin box. ApplyLanguageRule enables either the rendering boxes or
 * the init box, depending on the language box. accept writes every flag as "0" or "1", together
 * with the DPI value.
 */
#include "printing/jobs/dialogs/CEditDriverDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSpinBox>

#include "ui/ControlId.h"

namespace morvak {

namespace {

QString Flag(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

CEditDriverDlg::CEditDriverDlg(const QString& printer, QWidget* parent, const PrintTargetSettings& settings)
    : CPortEditor(printer, kDialogId, QStringLiteral("配置 %1 打印参数").arg(printer), parent, settings)
{
    const LocalTarget target = settings_.ReadLocal(printer, 203);
    langSet_ = AddBox(QStringLiteral("以指令集方式打印"), kLangSetId, target.langSet);
    autoAdaptive_ = AddBox(QStringLiteral("自适应纸张大小"), kAutoAdaptiveId, target.autoAdaptive);
    singleColor_ = AddBox(QStringLiteral("转为黑白图打印"), kSingleColorId, target.singleColor);
    initParams_ = AddBox(QStringLiteral("初始化打印机参数"), kInitParamsId, target.initParams);
    dpiConvert_ = AddBox(QStringLiteral("DPI转换"), kDpiConvertId, target.dpiConvert);
    dpiValue_ = WithControlId(new QSpinBox(this), kDpiValueId);
    // QSpinBox clamps setValue to this range, so a stored 0 shows as 1.
    dpiValue_->setRange(1, 10000);
    dpiValue_->setValue(target.dpiValue);
    // The DPI-conversion box serves as the row's label with the spin box beside it. That is why
    // AddBox skips adding a row of its own for that id.
    Form()->addRow(dpiConvert_, dpiValue_);
    // clicked fires only on user action, not on setChecked, so the initial enable state needs the
    // explicit call that follows.
    connect(langSet_, &QCheckBox::clicked, this, &CEditDriverDlg::ApplyLanguageRule);
    ApplyLanguageRule();
    AddButtons();
}

QCheckBox* CEditDriverDlg::AddBox(const QString& text, int id, int32_t checked)
{
    auto* box = WithControlId(new QCheckBox(text, this), id);
    box->setChecked(checked != 0);
    if (id != kDpiConvertId) Form()->addRow(box);
    return box;
}

void CEditDriverDlg::ApplyLanguageRule()
{
    const bool language = langSet_->isChecked();
    // Disabling a box keeps its checked state, and accept still stores it.
    autoAdaptive_->setEnabled(!language);
    singleColor_->setEnabled(!language);
    initParams_->setEnabled(language);
}

void CEditDriverDlg::accept()
{
    Store({{"Type", QString::fromLatin1(PrintTargetKind::Local)},
           {"LangSet", Flag(langSet_)},
           {"AutoAdaptive", Flag(autoAdaptive_)},
           {"SingleColor", Flag(singleColor_)},
           {"InitParams", Flag(initParams_)},
           {"DpiConvert", Flag(dpiConvert_)},
           {"DpiValue", QString::number(dpiValue_->value())}});
}

}  // namespace morvak
