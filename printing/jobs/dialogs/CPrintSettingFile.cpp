/*
 * Builds the page for printing into a folder. It offers a folder box with a browse button, a
 * four-way output type choice and option check boxes, all filled from the stored FILE section when
 * the page is made. SetDefaultPort checks the folder, gathers the controls into a FileTarget,
 * writes it and then makes the FILE section the current target. The button group's ids are the
 * stored saveType values 0 to 3, so the radio order has to match the names array.
 */
#include "printing/jobs/dialogs/CPrintSettingFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/AppFolders.h"
#include "printing/jobs/PrintTargetSettings.h"
#include "ui/ControlId.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// The layout puts the box into its own widget, so the box needs no other owner.
QCheckBox* AddCheck(QBoxLayout* layout, const QString& text, int id)
{
    auto* box = new QCheckBox(text);
    SetControlId(box, id);
    layout->addWidget(box);
    return box;
}

}  // namespace

// folder_ and browse_ start without a parent and get one when they go into folderRow. types_ is
// parented to the page because a QButtonGroup is not a widget and never joins a layout.
CPrintSettingFile::CPrintSettingFile(const PrintTargetSettings& settings, QWidget* parent)
    : CPrintSettingPage(settings, parent), folder_(new QLineEdit), browse_(new QPushButton(QStringLiteral("设置"))),
      types_(new QButtonGroup(this))
{
    auto* page = new QVBoxLayout(this);

    auto* folderGroup = new QGroupBox(QStringLiteral("输出目录"));
    auto* folderRow = new QHBoxLayout(folderGroup);
    SetControlId(folder_, kFolderId);
    SetControlId(browse_, kBrowseId);
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse_);
    page->addWidget(folderGroup);
    connect(browse_, &QPushButton::clicked, this, &CPrintSettingFile::Browse);

    auto* typeGroup = new QGroupBox(QStringLiteral("输出类型"));
    auto* typeRow = new QHBoxLayout(typeGroup);
    const char* names[] = {"PDF", "PNG", "JPG", "BMP"};
    // type is both the button group id and the offset from kPdfId. PNG therefore gets kPdfId + 1
    // and id 1, which SaveType later returns as saveType 1.
    for (int type = 0; type < 4; ++type) {
        auto* radio = new QRadioButton(QString::fromLatin1(names[type]));
        SetControlId(radio, kPdfId + type);
        types_->addButton(radio, type);
        typeRow->addWidget(radio);
    }
    page->addWidget(typeGroup);

    auto* optionGroup = new QGroupBox(QStringLiteral("输出选项"));
    auto* optionRow = new QHBoxLayout(optionGroup);
    singleColor_ = AddCheck(optionRow, QStringLiteral("单色图"), kSingleColorId);
    backColor_ = AddCheck(optionRow, QStringLiteral("纸张背景"), kBackColorId);
    border_ = AddCheck(optionRow, QStringLiteral("纸张边框"), kBorderId);
    // The hidden box is still read and written, so a stored border value passes through unchanged.
    border_->hide();
    page->addWidget(optionGroup);
    page->addStretch(1);

    // This runs last because it writes into every control created above.
    OnInitDialog();
}

void CPrintSettingFile::OnInitDialog()
{
    const FileTarget file = settings_.ReadFile();
    if (!file.path.isEmpty()) folder_->setText(file.path);
    // A saveType outside 1 to 3, such as 7 or -1, checks PDF (button 0), so one type is always
    // checked.
    types_->button(file.saveType >= 1 && file.saveType <= 3 ? file.saveType : 0)->setChecked(true);
    singleColor_->setChecked(file.singleColor != 0);
    backColor_->setChecked(file.backColor != 0);
    border_->setChecked(file.border != 0);
}

void CPrintSettingFile::Browse()
{
    // The chooser opens at the box's current text. On cancel it returns an empty string, which
    // leaves the box as it was.
    const QString folder = QFileDialog::getExistingDirectory(nullptr, QStringLiteral("文件夹路径选择"),
                                                             folder_->text(), QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty()) folder_->setText(folder);
}

int32_t CPrintSettingFile::SaveType() const
{
    // checkedId is -1 when no button is checked, and that case is stored as 0 (PDF).
    return std::max(types_->checkedId(), 0);
}

bool CPrintSettingFile::SetDefaultPort(QString& target)
{
    const QString path = folder_->text();
    // The two checks run in order: an empty box is reported before a folder that does not exist.
    if (path.isEmpty()) {
        UserFeedback::Current().balloon(folder_, QStringLiteral("请设置输出目录！"));
        return false;
    }
    if (!IsDirectory(path)) {
        UserFeedback::Current().balloon(folder_, QStringLiteral("输出目录不存在！"));
        return false;
    }
    // The target is built fresh from the controls, so any FileTarget field not set below keeps its
    // default value.
    FileTarget file;
    file.path = path;
    file.saveType = SaveType();
    file.singleColor = singleColor_->isChecked() ? 1 : 0;
    file.backColor = backColor_->isChecked() ? 1 : 0;
    file.border = border_->isChecked() ? 1 : 0;
    const QString section = QString::fromLatin1(PrintTargetSettings::kFileSection);
    // Because of short-circuiting, SetCurrentTarget runs only after WriteFile succeeds. Either
    // failure shows the save-failed message and returns false.
    if (!settings_.WriteFile(file) || !settings_.SetCurrentTarget(section, QString::fromLatin1(PrintTargetKind::File)))
        return SaveFailed();
    // target is only assigned on success; every failure path above leaves it untouched.
    target = section;
    return true;
}

}  // namespace morvak
