/*
 * Builds the picture wizard on WizardBase: a data-source row, a rotation group, a not-printed
 * option and a button that loads a new picture. OnInitDialog copies the public fields into the
 * controls. OnOK checks that a bound source has a name and then copies the controls back. A loaded
 * picture is held in newPicture and painted over the dialog in a fixed area until the opener moves
 * it out.
 */
#include "designer/editors/CImageEditor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/editors/DialogFactory.h"
#include "designer/editors/RotationGroup.h"
#include "ui/ControlId.h"
#include "ui/GroupBoxOf.h"

namespace morvak {

namespace {

// Where a new picture is drawn, stretched.
const QRect kPictureArea(165, 155, 150, 150);

}  // namespace

CImageEditor::CImageEditor(QWidget* parent)
    : WizardBase({kDialogId, QStringLiteral("图片向导"), Band::Painted, QStringLiteral("图片对象"),
                  QStringLiteral("定义图片对象数据源。")},
                 parent)
{
    auto* sourceGroup = new QGroupBox(QStringLiteral("数据源(&S)"), this);
    auto* sourceRow = new QHBoxLayout(sourceGroup);
    bound_ = WithControlId(new QCheckBox(QStringLiteral("数据源"), sourceGroup), kDataSourceCheckId);
    dataSourceBox_ = WithControlId(new QLineEdit(sourceGroup), kDataSourceId);
    picker_ = WithControlId(new QPushButton(QStringLiteral("选择(&S)..."), sourceGroup), kPickerId);
    picker_->setAutoDefault(false);
    sourceRow->addWidget(bound_);
    sourceRow->addWidget(dataSourceBox_, 1);
    sourceRow->addWidget(picker_);
    Body()->addWidget(sourceGroup);

    auto* row = new QHBoxLayout;
    rotation_ = new RotationGroup(this);
    row->addWidget(rotation_);
    auto* options = new QVBoxLayout;
    notPrinted_ = WithControlId(new QCheckBox(QStringLiteral("不打印"), this), kNotPrintedId);
    options->addWidget(GroupBoxOf(QStringLiteral("选项(&O)"), notPrinted_, this));
    auto* load = WithControlId(new QPushButton(QStringLiteral("选择新图片"), this), kNewPictureId);
    load->setAutoDefault(false);
    options->addWidget(load);
    options->addStretch(1);
    row->addLayout(options);
    Body()->addLayout(row);
    // Adds space as tall as the area that paintEvent draws the new picture into.
    Body()->addSpacing(kPictureArea.height());

    connect(bound_, &QCheckBox::clicked, this, &CImageEditor::EnableDataSource);
    connect(picker_, &QPushButton::clicked, this, &CImageEditor::OnPick);
    // An empty path means the file chooser was cancelled, so nothing is loaded.
    connect(load, &QPushButton::clicked, this, [this] {
        const QString path = ChoosePictureFile();
        if (!path.isEmpty()) LoadPicture(path);
    });
}

void CImageEditor::OnInitDialog()
{
    // A non-empty data source checks the bound box. EnableDataSource then sets the edit and picker
    // to match that box.
    bound_->setChecked(!dataSource.isEmpty());
    dataSourceBox_->setText(dataSource);
    EnableDataSource();
    notPrinted_->setChecked(notPrinted);
    rotation_->SetAngle(angle);
}

bool CImageEditor::OnOK()
{
    if (bound_->isChecked() && dataSourceBox_->text().isEmpty()) {
        Message(QStringLiteral("数据源名称不能为空！"));
        return false;
    }
    // An unchecked box stores an empty dataSource, which marks the picture as not bound.
    dataSource = bound_->isChecked() ? dataSourceBox_->text() : QString();
    angle = rotation_->Angle();
    notPrinted = notPrinted_->isChecked();
    return true;
}

bool CImageEditor::LoadPicture(const QString& path)
{
    QImageReader reader(path);
    // The picture is read into its own object first, so a failed read or a refused size leaves
    // newPicture holding the former choice.
    auto picture = std::make_unique<QImage>(reader.read());
    if (picture->isNull()) {
        Message(QStringLiteral("图片加载失败！"));
        return false;
    }
    if (!PictureFits(*picture)) return false;
    newPicture = std::move(picture);
    // Repaints so that paintEvent draws the new picture.
    update();
    return true;
}

QString CImageEditor::ChoosePictureFile()
{
    return Dialogs().ChoosePictureFile(this);
}

void CImageEditor::paintEvent(QPaintEvent* event)
{
    // The base is painted first so the picture lands on top, stretched into kPictureArea.
    WizardBase::paintEvent(event);
    if (!newPicture) return;
    QPainter painter(this);
    painter.drawImage(kPictureArea, *newPicture);
}

void CImageEditor::EnableDataSource()
{
    dataSourceBox_->setEnabled(bound_->isChecked());
    picker_->setEnabled(bound_->isChecked());
}

void CImageEditor::OnPick()
{
    QString name = dataSourceBox_->text();
    // name starts as the current text and replaces it only when the picker reports success.
    if (Dialogs().PickDataField(localStore, dataFields, name, this)) dataSourceBox_->setText(name);
}

}  // namespace morvak
