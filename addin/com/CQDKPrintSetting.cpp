/*
 * Builds the print-setting dialog in its constructor, fills the label tree from Files/UserLabels
 * under the add-in folder and shows the ini's current label. Tree items map to folder or file
 * paths through itemMap_, and accept hands that map to TakeChosenLabel. accept writes the choice
 * to the ini before reading any field names, so a label refused for its header still stays saved
 * there.
 */
#include "addin/com/CQDKPrintSetting.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "addin/com/LabelTemplateFields.h"
#include "addin/local/AddinIniPath.h"
#include "foundation/CIniFile.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/LabelLibrary.h"
#include "ui/UserFeedback.h"

namespace morvak {

CQDKPrintSetting::CQDKPrintSetting(const QString& addinFolder, const QString& iniPath, QWidget* parent)
    : QDialog(parent),
      libraryRoot_(addinFolder + QStringLiteral("/Files/UserLabels")),
      iniPath_(iniPath),
      tree_(WithControlId(new QTreeWidget(this), kTreeId)),
      templateBox_(WithControlId(new QCheckBox(QStringLiteral("生成Excel模板"), this), kTemplateBoxId)),
      current_(WithControlId(new QLabel(QStringLiteral("未设置"), this), kCurrentTemplateId))
{
    SetControlId(this, kDialogId);
    setWindowTitle(QStringLiteral("打印设置"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    SetTreeImages(tree_, kCategoryDialogImages);

    QPushButton* refresh = MakeCommandButton(QStringLiteral("刷新"), kRefreshId, this);
    QPushButton* ok = MakeCommandButton(QStringLiteral("确定"), 1, this);
    QPushButton* cancel = MakeCommandButton(QStringLiteral("取消"), 2, this);
    ok->setDefault(true);
    connect(refresh, &QPushButton::clicked, this, &CQDKPrintSetting::Fill);
    connect(ok, &QPushButton::clicked, this, &CQDKPrintSetting::accept);
    connect(cancel, &QPushButton::clicked, this, &CQDKPrintSetting::reject);

    auto* group = new QGroupBox(QStringLiteral("打印模板"), this);
    auto* currentRow = new QHBoxLayout;
    currentRow->addWidget(new QLabel(QStringLiteral("当前模板："), group));
    currentRow->addWidget(current_, 1);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(currentRow);
    groupLayout->addWidget(tree_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addStretch(1);
    buttons->addWidget(templateBox_);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    resize(474, 284);  // 316 x 175 dialog units

    // Fill leaves the root selected and expanded before the dialog shows; ShowCurrentTemplate
    // changes only the current-template text.
    Fill();
    ShowCurrentTemplate();
}

void CQDKPrintSetting::Fill()
{
    // Clearing the map together with the tree keeps it from pointing at deleted items. The root is
    // always added and always maps to the library folder, even when that folder is missing.
    tree_->clear();
    itemMap_.clear();
    QTreeWidgetItem* root = AddTreeItem(tree_, nullptr, UserLabelsRootText(), 0, 0);
    itemMap_.insert(root, libraryRoot_);
    // Only an existing folder is walked; otherwise the tree holds the root alone.
    if (QFileInfo(libraryRoot_).isDir()) FillCategoryTree(itemMap_, tree_, root, libraryRoot_, true, QString());
    tree_->setCurrentItem(root);
    root->setExpanded(true);
}

// The ini's label as a path in the library: "我的标签>食品>价签.vrl".
void CQDKPrintSetting::ShowCurrentTemplate()
{
    // Without the ini file the label keeps its placeholder text.
    if (!QFileInfo::exists(iniPath_)) return;
    QString path;
    CIniFile(iniPath_).ReadString(kAddinIniSection, kLabelPathKey, path);
    // replace rewrites every occurrence of the library root in the path, not only a leading one.
    path.replace(libraryRoot_, UserLabelsRootText());
    path.replace(QLatin1Char('/'), QLatin1Char('>'));
    current_->setText(path);
}

QString CQDKPrintSetting::ReadFieldNames()
{
    QFile file(chosenPath_);
    if (!QFileInfo(chosenPath_).isFile() || !file.open(QIODevice::ReadOnly)) return QStringLiteral("读取失败");
    const qint64 size = file.size();
    const QByteArray bytes = file.readAll();
    // A read that does not match the reported size exactly counts as a failure.
    if (bytes.size() != size) return QStringLiteral("读取失败");
    // Whatever ReadTemplateFields returns becomes the refusal message, and empty means accepted.
    return ReadTemplateFields(std::vector<uint8_t>(bytes.begin(), bytes.end()), fieldNames_);
}

void CQDKPrintSetting::accept()
{
    // Nothing is saved and the dialog stays open unless TakeChosenLabel yields a label.
    if (!TakeChosenLabel(tree_, itemMap_, this, chosenPath_)) return;
    CIniFile(iniPath_).WriteString(kAddinIniSection, kLabelPathKey, chosenPath_);
    makeTemplate_ = templateBox_->isChecked();
    // Cleared so that names from an earlier OK never carry into a pass without the template box
    // ticked.
    fieldNames_.clear();
    if (makeTemplate_) {
        const QString refused = ReadFieldNames();
        // A refusal keeps the dialog open, although the ini already holds the new label.
        if (!refused.isEmpty()) {
            UserFeedback::Current().message(refused, this);
            return;
        }
    }
    QDialog::accept();
}

}  // namespace morvak
