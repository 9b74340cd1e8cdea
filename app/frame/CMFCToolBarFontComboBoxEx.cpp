/*
 * Keeps the font name box's face and sends command 32850 both when a list entry is activated and
 * when ComboEditCommit reports an edited text. face_ holds the face last applied or shown, so a
 * font database change cannot swap it for the rebuilt list's choice.
 */
#include "app/frame/CMFCToolBarFontComboBoxEx.h"

#include "app/frame/ComboEditCommit.h"

#include <QGuiApplication>

namespace morvak {

CMFCToolBarFontComboBoxEx::CMFCToolBarFontComboBoxEx(QWidget* parent) : QFontComboBox(parent)
{
    setEditable(true);
    setFontFilters(QFontComboBox::AllFonts);
    commit_ = new ComboEditCommit(this, [this](const QString& text) {
        face_ = text;
        emit commandSent(kCommand);
    });
    connect(this, &QComboBox::activated, this, [this] {
        commit_->Take();
        face_ = currentText();
        emit commandSent(kCommand);
    });
    // Added fonts rebuild the list (connected before this), which then shows the box's current font.
    connect(qApp, &QGuiApplication::fontDatabaseChanged, this, [this] {
        // A null face_ means nothing was applied or shown yet, so the rebuilt list keeps its own
        // current font.
        if (!face_.isNull() && currentText() != face_) setEditText(face_);
    });
}

void CMFCToolBarFontComboBoxEx::ShowFace(const QString& face)
{
    face_ = face;
    setEditText(face);
}

const QString& CMFCToolBarFontComboBoxEx::EditText() const
{
    return commit_->EditText();
}

}  // namespace morvak
