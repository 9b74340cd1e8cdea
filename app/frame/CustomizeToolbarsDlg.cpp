/*
 * Builds the customise dialog around the frame. The left column lists the toolbars and docks, and
 * each item's check box shows or hides its widget. The right column lists commands by category and
 * adds the chosen one to the chosen user toolbar, optionally with one of the user images. List
 * items point straight at the frame's widgets through item data, so the dialog keeps no state of
 * its own beyond its controls. The bar list is rebuilt whenever a toolbar is made, and the command
 * list is rebuilt whenever the category changes.
 */
#include "app/frame/CustomizeToolbarsDlg.h"

#include <QComboBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <array>
#include <span>

#include "app/frame/CMainFrame.h"
#include "app/frame/ToolbarSequences.h"

namespace morvak {

namespace {

// Category data for "all commands"; the four toolbar categories use their indexes 0 to 3 instead.
constexpr int kAllCommands = -1;
constexpr int kWidgetRole = Qt::UserRole;
// Marks rows whose widget is a user toolbar, the only kind that accepts added commands.
constexpr int kUserToolbarRole = Qt::UserRole + 1;

// Fixed order of the four built-in toolbars; category indexes and the unshown tables below depend
// on it.
std::array<QToolBar*, 4> BuiltInToolbars(const CMainFrame& frame)
{
    return {frame.MainToolbar(), frame.FontToolbar(), frame.ObjectToolbar(), frame.AlignToolbar()};
}

}  // namespace

CustomizeToolbarsDlg::CustomizeToolbarsDlg(CMainFrame& frame)
    : QDialog(&frame),
      frame_(frame),
      bars_(new QListWidget(this)),
      categories_(new QComboBox(this)),
      commands_(new QListWidget(this)),
      images_(new QComboBox(this)),
      newButton_(new QPushButton(QStringLiteral("新建(&N)..."), this))
{
    setWindowTitle(QStringLiteral("自定义"));
    auto* add = new QPushButton(QStringLiteral("添加到工具栏(&A)"), this);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("工具栏和停靠窗口:"), this), 0, 0);
    layout->addWidget(bars_, 1, 0);
    layout->addWidget(newButton_, 2, 0);
    auto* commandColumn = new QVBoxLayout;
    commandColumn->addWidget(new QLabel(QStringLiteral("类别:"), this));
    commandColumn->addWidget(categories_);
    commandColumn->addWidget(new QLabel(QStringLiteral("命令:"), this));
    commandColumn->addWidget(commands_, 1);
    layout->addLayout(commandColumn, 0, 1, 2, 1);
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(new QLabel(QStringLiteral("按钮图像:"), this));
    imageRow->addWidget(images_, 1);
    imageRow->addWidget(add);
    layout->addLayout(imageRow, 2, 1);
    layout->addWidget(close, 3, 1, Qt::AlignRight);

    // Row 0 means no picture, so user image i appears at row i + 1, labelled with that number.
    images_->addItem(QStringLiteral("无"));
    const QList<QPixmap>& pictures = frame_.UserImages();
    for (int i = 0; i < pictures.size(); ++i) images_->addItem(QIcon(pictures[i]), QString::number(i + 1));

    // A check-box change shows or hides the listed widget directly; rows without a widget pointer
    // are ignored.
    connect(bars_, &QListWidget::itemChanged, this, [](QListWidgetItem* item) {
        auto* widget = static_cast<QWidget*>(item->data(kWidgetRole).value<void*>());
        if (widget) widget->setVisible(item->checkState() == Qt::Checked);
    });
    connect(newButton_, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(this, QStringLiteral("新建工具栏"), QStringLiteral("工具栏名称:"),
                                                   QLineEdit::Normal, QString(), &ok);
        // Blank or all-space names are dropped, and the name is stored trimmed.
        if (ok && !name.trimmed().isEmpty()) NewToolbar(name.trimmed());
    });
    connect(add, &QPushButton::clicked, this, &CustomizeToolbarsDlg::AddChosenCommand);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Categories are filled before the index signal is connected. Adding the first item makes it
    // current, and that would otherwise rebuild the command list early. The list is filled once,
    // explicitly, afterwards.
    FillBars();
    FillCategories();
    connect(categories_, &QComboBox::currentIndexChanged, this, &CustomizeToolbarsDlg::FillCommands);
    FillCommands();
}

void CustomizeToolbarsDlg::FillBars()
{
    // Without the blocker, setting each new row's check state would emit itemChanged and show or
    // hide its widget while the list is being built.
    const QSignalBlocker blocker(bars_);
    bars_->clear();
    const auto add = [this](QWidget* widget, const QString& title, bool user) {
        auto* item = new QListWidgetItem(title, bars_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // isHidden is used rather than isVisible, so a toolbar counts as shown even while the
        // frame itself is not on screen.
        item->setCheckState(widget->isHidden() ? Qt::Unchecked : Qt::Checked);
        item->setData(kWidgetRole, QVariant::fromValue(static_cast<void*>(widget)));
        item->setData(kUserToolbarRole, user);
    };
    for (QToolBar* toolbar : BuiltInToolbars(frame_)) add(toolbar, toolbar->windowTitle(), false);
    for (QToolBar* toolbar : frame_.UserToolbars()) add(toolbar, toolbar->windowTitle(), true);
    for (QDockWidget* dock : frame_.findChildren<QDockWidget*>()) add(dock, dock->windowTitle(), false);
    // New toolbars are allowed only while fewer exist than the id range holds (20).
    newButton_->setEnabled(frame_.UserToolbars().size() <
                           static_cast<size_t>(CMainFrame::kLastUserToolbar - CMainFrame::kFirstUserToolbar + 1));
}

void CustomizeToolbarsDlg::FillCategories()
{
    categories_->addItem(QStringLiteral("所有命令"), kAllCommands);
    const std::array<QToolBar*, 4> bars = BuiltInToolbars(frame_);
    for (int i = 0; i < static_cast<int>(bars.size()); ++i) categories_->addItem(bars[i]->windowTitle(), i);
}

std::vector<int32_t> CustomizeToolbarsDlg::CategoryCommands() const
{
    const int category = categories_->currentData().toInt();
    if (category == kAllCommands) return frame_.Commands().Ids();
    // The category's buttons, in toolbar order, without separators.
    std::vector<int32_t> ids = CMainFrame::ToolbarIds(*BuiltInToolbars(frame_)[static_cast<size_t>(category)]);
    std::erase(ids, kToolbarSeparator);
    // The main toolbar (0) and the object toolbar (2) also list the commands they have no button
    // for; the other two add nothing.
    const std::span<const int32_t> unshown = category == 0   ? MainToolbarUnshown()
                                             : category == 2 ? ObjectToolbarUnshown()
                                                             : std::span<const int32_t>();
    ids.insert(ids.end(), unshown.begin(), unshown.end());
    return ids;
}

void CustomizeToolbarsDlg::FillCommands()
{
    commands_->clear();
    for (int32_t id : CategoryCommands()) {
        QAction* action = frame_.Commands().Find(id);
        // Commands without an action or without text are left out of the list.
        if (!action || action->text().isEmpty()) continue;
        auto* item = new QListWidgetItem(action->icon(), action->text(), commands_);
        item->setData(Qt::UserRole, id);
    }
}

QToolBar* CustomizeToolbarsDlg::NewToolbar(const QString& name)
{
    QToolBar* toolbar = frame_.CreateUserToolbar(name);
    FillBars();
    // Rows run built-ins, then user toolbars, then docks, so the row just before the docks is the
    // last user toolbar. For example, with 4 built-ins, 1 user toolbar and 6 docks there are 11
    // rows, and 11 - 1 - 6 = 4 selects row 4.
    if (toolbar) bars_->setCurrentRow(bars_->count() - 1 - static_cast<int>(frame_.findChildren<QDockWidget*>().size()));
    return toolbar;
}

QToolBar* CustomizeToolbarsDlg::ChosenUserToolbar() const
{
    QListWidgetItem* item = bars_->currentItem();
    // Built-in toolbars and docks return null, so commands can only go onto user toolbars.
    if (!item || !item->data(kUserToolbarRole).toBool()) return nullptr;
    return static_cast<QToolBar*>(item->data(kWidgetRole).value<void*>());
}

bool CustomizeToolbarsDlg::AddChosenCommand()
{
    QToolBar* toolbar = ChosenUserToolbar();
    QListWidgetItem* command = commands_->currentItem();
    if (!toolbar || !command) return false;
    const int32_t id = command->data(Qt::UserRole).toInt();
    QAction* source = frame_.Commands().Action(id);
    // A button of its own, so that a user picture does not change the command's other buttons.
    auto* button = new QAction(source->icon(), source->text(), toolbar);
    button->setData(id);
    button->setToolTip(source->toolTip());
    button->setStatusTip(source->statusTip());
    // Worked example: picking row 3 in the image box uses user image 2, the one labelled "3".
    const int image = images_->currentIndex() - 1;
    if (image >= 0) button->setIcon(QIcon(frame_.UserImages().at(image)));
    button->setEnabled(source->isEnabled());
    // Keeps the new button's enabled state in step with the command as the command changes.
    connect(source, &QAction::changed, button, [button, source] { button->setEnabled(source->isEnabled()); });
    // The button outlives this dialog.
    CMainFrame& frame = frame_;
    // The frame is the context object, so the connection lasts as long as the frame rather than
    // the dialog.
    connect(button, &QAction::triggered, &frame_, [&frame, id] { frame.Commands().Execute(id); });
    // The button goes before the last action named "customize". When there is none, the null
    // position makes insertAction append the button at the end.
    QAction* customize = nullptr;
    for (QAction* item : toolbar->actions())
        if (item->objectName() == QLatin1String("customize")) customize = item;
    toolbar->insertAction(customize, button);
    return true;
}

}  // namespace morvak
