#pragma once
// The word-art style row's editor: its "..." button opens "艺术字样式", and a style chosen there
// becomes the row's value as its effect name; Cancel, or the style already shown, changes nothing.

#include "app/properties/PropertyDialogEdit.h"

namespace morvak {

class CMFCPropertyGridButtonProperty : public PropertyDialogEdit {
    Q_OBJECT
public:
    explicit CMFCPropertyGridButtonProperty(QWidget* parent);

    // The style dialog over parent; true with the chosen effect's name in effectName when it differs.
    static bool ChooseStyle(QString& effectName, QWidget* parent);
};

}  // namespace morvak
