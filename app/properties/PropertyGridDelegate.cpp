/*
 * Creates and fills the in-place editors of the grid's value column. The grid row behind each
 * model index is found through kRowRole. Editors that finish on one action (a list pick, a colour,
 * a dialog choice) call Finish, which commits and closes them. setModelData turns each editor's
 * result into a PropertyValue and passes it to the grid's CommitValue. Font rows instead commit
 * from inside their chooser through CommitFont, and setModelData leaves them alone.
 */
#include "app/properties/PropertyGridDelegate.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

#include "app/properties/CMFCPropertyGridButtonProperty.h"
#include "app/properties/PropertyDialogEdit.h"
#include "app/properties/PropertyGrid.h"
#include "app/properties/PropertySpinEdit.h"
#include "platform/Rounding.h"
#include "ui/ColorButton.h"
#include "ui/LogFontDialog.h"

namespace morvak {

namespace {

int RowIndex(const QModelIndex& index)
{
    return index.data(PropertyGrid::kRowRole).toInt();
}

// Font rows hold minus points; the font dialog works in 96-dpi pixels.
bool ChoosePointFont(LOGFONTW& font, QWidget* parent)
{
    LOGFONTW dialog = font;
    // Either sign of lfHeight is read as points. For example, 12 points opens the dialog at
    // -MulDiv(12, 96, 72) = -16 pixels.
    const int32_t points = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    dialog.lfHeight = -MulDiv(points, 96, 72);
    if (!ChooseLogFont(dialog, parent)) return false;
    const int32_t pixels = dialog.lfHeight < 0 ? -dialog.lfHeight : dialog.lfHeight;
    // The dialog's 16 pixels come back as -MulDiv(16, 72, 96) = -12, restoring the row's
    // minus-points form.
    dialog.lfHeight = -MulDiv(pixels, 72, 96);
    font = dialog;
    return true;
}

bool ChooseFile(const PropertyRow& row, QString& path, QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QtFileFilter(row.fileFilter));
    // Qt wants the default suffix without its dot, so ".bmp" becomes "bmp".
    dialog.setDefaultSuffix(row.defaultExtension.startsWith('.') ? row.defaultExtension.mid(1) : row.defaultExtension);
    if (!path.isEmpty()) dialog.selectFile(path);
    // A cancelled dialog, or an accepted one with no file, leaves the path unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().constFirst();
    return true;
}

}  // namespace

PropertyGridDelegate::PropertyGridDelegate(PropertyGrid* grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

PropertyRow* PropertyGridDelegate::EditedRow(const QModelIndex& index) const
{
    // Only the value column, and only an editable row, gets an editor.
    if (index.column() != 1) return nullptr;
    PropertyRow* row = grid_->RowAt(RowIndex(index));
    return row && row->Editable() ? row : nullptr;
}

QWidget* PropertyGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const PropertyRow* row = EditedRow(index);
    if (!row) return nullptr;
    switch (row->kind) {
    case PropertyKind::Text:
    case PropertyKind::Icon:
        // An icon row always gets a combo box and never a typed entry. A text row gets a combo
        // only when it has options, and typing is allowed unless optionsOnly is set.
        if (!row->options.isEmpty() || row->kind == PropertyKind::Icon) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(row->kind == PropertyKind::Text && !row->optionsOnly);
            combo->addItems(row->options);
            // Picking an entry commits and closes at once, without waiting for focus to leave.
            connect(combo, &QComboBox::activated, combo, [this, combo] { Finish(combo); });
            return combo;
        }
        return new QLineEdit(parent);
    case PropertyKind::Float:
        return new QLineEdit(parent);
    case PropertyKind::Integer:
        return new PropertySpinEdit(row->spin, parent);
    case PropertyKind::Color: {
        auto* button = new ColorButton(parent);
        // -1 is the automatic choice, the same value Refresh draws with the row's automatic
        // colour.
        if (!row->automaticText.isEmpty()) button->SetAutomatic(row->automaticText, -1);
        connect(button, &ColorButton::colorChanged, button, [this, button] { Finish(button); });
        return button;
    }
    case PropertyKind::Font:
    case PropertyKind::File:
    case PropertyKind::Button:
        return DialogEditor(parent, RowIndex(index), *row);
    case PropertyKind::Group:
        break;
    }
    return nullptr;
}

QWidget* PropertyGridDelegate::DialogEditor(QWidget* parent, int index, const PropertyRow& row) const
{
    // The choosers capture the grid and the row index, not the row, and look the row up again when
    // they run.
    PropertyGrid* grid = grid_;
    PropertyDialogEdit* editor = nullptr;
    if (row.kind == PropertyKind::Button) {
        editor = new CMFCPropertyGridButtonProperty(parent);
    } else if (row.kind == PropertyKind::Font) {
        // The chosen font is committed here; the text only names it.
        editor = new PropertyDialogEdit(
            false,
            [grid, index, parent](QString& text) {
                const PropertyRow* shown = grid->RowAt(index);
                if (!shown) return false;
                LOGFONTW font = shown->font;
                if (!ChoosePointFont(font, parent)) return false;
                grid->CommitFont(index, font);
                // The row is read again after CommitFont, so the cell text shows the committed
                // font.
                text = grid->RowAt(index)->ValueText();
                return true;
            },
            parent);
    } else {
        editor = new PropertyDialogEdit(
            true,
            [grid, index, parent](QString& path) {
                const PropertyRow* shown = grid->RowAt(index);
                return shown && ChooseFile(*shown, path, parent);
            },
            parent);
    }
    // Any kind of dialog editor that reports a choice is committed and closed.
    connect(editor, &PropertyDialogEdit::chosen, editor, [this, editor] { Finish(editor); });
    return editor;
}

void PropertyGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const PropertyRow* row = grid_->RowAt(RowIndex(index));
    if (!row) return;
    const QString text = row->ValueText();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int found = combo->findText(text);
        if (combo->isEditable()) combo->setEditText(text);
        // A text not in the list gives -1, which clears an editable combo's text, so the text is
        // set again afterwards.
        combo->setCurrentIndex(found);
        if (combo->isEditable()) combo->setEditText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
        line->selectAll();
    } else if (auto* spin = qobject_cast<PropertySpinEdit*>(editor)) {
        spin->Line()->setText(text);
        spin->Line()->selectAll();
    } else if (auto* button = qobject_cast<ColorButton*>(editor)) {
        // Only a row holding an int colour seeds the button; otherwise the button keeps its own
        // initial colour.
        if (const int32_t* color = std::get_if<int32_t>(&row->value)) button->SetColor(*color);
    } else if (auto* dialog = qobject_cast<PropertyDialogEdit*>(editor)) {
        dialog->SetText(text);
    }
}

void PropertyGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    const PropertyRow* row = grid_->RowAt(RowIndex(index));
    if (!row) return;
    // The same index is passed to CommitValue, which checks the range again and ignores read-only
    // rows and unchanged values.
    const int at = RowIndex(index);
    switch (row->kind) {
    case PropertyKind::Text:
    case PropertyKind::Icon:
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            grid_->CommitValue(at, combo->currentText());
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            grid_->CommitValue(at, line->text());
        }
        break;
    case PropertyKind::Float:
        // A float row's text is parsed before it is committed, so the stored value is a number,
        // not the typed string.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) grid_->CommitValue(at, ParseFloat(line->text()));
        break;
    case PropertyKind::Integer:
        if (auto* spin = qobject_cast<PropertySpinEdit*>(editor)) grid_->CommitValue(at, spin->Value());
        break;
    case PropertyKind::Color:
        if (auto* button = qobject_cast<ColorButton*>(editor)) grid_->CommitValue(at, button->GetColor());
        break;
    case PropertyKind::File:
    case PropertyKind::Button:
        if (auto* dialog = qobject_cast<PropertyDialogEdit*>(editor)) grid_->CommitValue(at, dialog->Text());
        break;
    case PropertyKind::Font:  // committed by its chooser
    case PropertyKind::Group:
        break;
    }
}

void PropertyGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

void PropertyGridDelegate::Finish(QWidget* editor) const
{
    auto* self = const_cast<PropertyGridDelegate*>(this);
    // commitData must come first so setModelData reads the editor before closeEditor can delete
    // it.
    emit self->commitData(editor);
    emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QString QtFileFilter(const QString& filter)
{
    // Empty parts are skipped, so the trailing "||" adds no pair. An odd part at the end has no
    // pattern and is dropped.
    const QStringList parts = filter.split('|', Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // "图标文件(*.bmp;*.jpg)|*.bmp;*.jpg" becomes "图标文件(*.bmp;*.jpg) (*.bmp *.jpg)", and the pairs
        // are joined with ";;".
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.replace(';', ' '));
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace morvak
