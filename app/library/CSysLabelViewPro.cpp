/*
 * Preset-label pane bound to the preset root folder; it opens labels through LabelPaneServices and
 * copies them with the library helpers.
 */
#include "app/library/CSysLabelViewPro.h"

#include "app/library/LabelPaneServices.h"
#include "app/library/LibraryPaneKit.h"
#include "ui/LabelLibrary.h"

namespace morvak {

CSysLabelViewPro::CSysLabelViewPro(LabelPaneServices& services, QWidget* parent)
    : CSysLabelView(parent), services_(services)
{
    // Filled here rather than in the base constructor, where the call would not reach this
    // override.
    FillTree();
}

void CSysLabelViewPro::FillTree()
{
    FillLibraryTree(itemMap_, tree_, SysLabelsRootText(), SysLabelsRoot(), false, QString());
}

void CSysLabelViewPro::OpenSelectedLabel()
{
    const QString path = SelectedLabelPath(itemMap_, tree_);
    if (!path.isEmpty()) services_.OpenLabel(path);
}

void CSysLabelViewPro::CopySelectedLabel()
{
    const QString path = SelectedLabelPath(itemMap_, tree_);
    // The tree is refilled and the signal sent only after a copy that succeeded; with no selected
    // label or a failed copy nothing changes.
    if (path.isEmpty() || !CopyLabelIntoCategory(this, path, true)) return;
    FillTree();
    emit LabelCopied();
}

}  // namespace morvak
