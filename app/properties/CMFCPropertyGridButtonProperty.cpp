/*
 * An editor whose "..." step is ChooseStyle; it runs the word-art style dialog and turns the
 * dialog's code into an effect name.
 */
#include "app/properties/CMFCPropertyGridButtonProperty.h"

#include "designer/editors/CWordArtStyleDlg.h"
#include "model/design/DWordArt.h"

namespace morvak {

CMFCPropertyGridButtonProperty::CMFCPropertyGridButtonProperty(QWidget* parent)
    : PropertyDialogEdit(false, [this](QString& name) { return ChooseStyle(name, this); }, parent)
{
}

bool CMFCPropertyGridButtonProperty::ChooseStyle(QString& effectName, QWidget* parent)
{
    CWordArtStyleDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QString chosen = DWordArt::EffectName(dialog.code);
    // Choosing the style already shown returns false, so the row is not changed.
    if (chosen == effectName) return false;
    effectName = chosen;
    return true;
}

}  // namespace morvak
