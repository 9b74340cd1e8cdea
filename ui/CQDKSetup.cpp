/*
 * Builds the options dialog over the shared TheAppOptions() object. The constructor reads the ini
 * and copies the options into a check box and a spin box. accept() copies the widgets back into
 * that same object and saves it; a failed save shows a message and keeps the dialog open.
 */
#include "ui/CQDKSetup.h"

#include "foundation/AppOptions.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/UserFeedback.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvak {

CQDKSetup::CQDKSetup(const QString& iniPath, QWidget* parent)
    : QDialog(parent), iniPath_(iniPath), autoSave_(new QCheckBox(QStringLiteral("自动保存"))), interval_(new QSpinBox)
{
    SetControlId(this, kDialogId);
    setWindowTitle(QStringLiteral("设置"));
    SetControlId(autoSave_, kAutoSaveId);
    SetControlId(interval_, kIntervalId);
    interval_->setRange(AppOptions::kMinAutoSaveTime, AppOptions::kMaxAutoSaveTime);

    LoadAppOptions(iniPath_);
    const AppOptions& options = TheAppOptions();
    autoSave_->setChecked(options.autoSave != 0);
    interval_->setValue(options.autoSaveTime);  // the range clamps what the ini holds

    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(autoSave_);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("保存间隔(分钟)："), group));
    row->addWidget(interval_);
    groupLayout->addLayout(row);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(MakeOkCancelButtons(this));
}

void CQDKSetup::accept()
{
    // Commits text still being typed in the spin box, so value() below sees it rather than the
    // last committed value.
    interval_->interpretText();
    AppOptions& options = TheAppOptions();
    options.autoSave = autoSave_->isChecked() ? 1 : 0;
    options.autoSaveTime = interval_->value();
    // The shared options object already holds the new values when the save fails; only the dialog
    // stays open.
    if (!SaveAppOptions(iniPath_)) {
        UserFeedback::Current().message(QStringLiteral("设置保存失败！"), this);
        return;
    }
    QDialog::accept();
}

}  // namespace morvak
