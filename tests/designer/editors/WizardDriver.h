#pragma once
// Wizards under test: a DialogFactory that answers from prepared values and records what it was
// asked, and a runner that works a wizard's controls inside its modal loop.

#include <QCheckBox>
#include <QDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>
#include <utility>

#include "designer/editors/DialogFactory.h"
#include "designer/editors/WizardBase.h"
#include "tests/support/ModalDriver.h"
#include "ui/ControlId.h"

namespace wizardtest {

using namespace morvak;

// Each dialog confirms with its prepared answer, or is cancelled when there is none.
struct FakeDialogs : DialogFactory {
    std::optional<QString> field;
    std::optional<std::pair<uint8_t, QString>> format;
    std::optional<FactorChoice> factor;
    std::optional<LOGFONTW> font;
    std::optional<QString> listDefinition;
    std::optional<QString> dateDefinition;
    std::optional<QString> pictureFile;      // none: the real file dialog
    std::function<int(QDialog&)> runModal;  // none: the dialog's own modal loop

    int formatRuns = 0;
    FormatVariables variables;
    uint8_t kindIn = 0;
    QString textIn;
    QString fieldIn;
    int localStoreIn = -1;

    bool PickDataField(int localStore, const DataFieldList*, QString& name, QWidget*) override
    {
        localStoreIn = localStore;
        fieldIn = name;
        return Answer(field, name);
    }
    bool EditFormat(int localStore, const FormatVariables& offered, uint8_t& kind, QString& text, QWidget*) override
    {
        ++formatRuns;
        localStoreIn = localStore;
        variables = offered;
        kindIn = kind;
        textIn = text;
        if (!format) return false;
        kind = format->first;
        text = format->second;
        return true;
    }
    bool ChooseFactor(int localStore, FactorChoice& choice, QWidget*) override
    {
        localStoreIn = localStore;
        return Answer(factor, choice);
    }
    bool ChooseFont(LOGFONTW& lf, QWidget*) override { return Answer(font, lf); }
    bool EditListDefinition(QString& definition, QWidget*) override { return Answer(listDefinition, definition); }
    bool EditDateDefinition(QString& definition, QWidget*) override { return Answer(dateDefinition, definition); }
    int RunModal(QDialog& dialog) override { return runModal ? runModal(dialog) : dialog.exec(); }
    QString ChoosePictureFile(QWidget* parent) override
    {
        return pictureFile ? *pictureFile : DialogFactory::Standard().ChoosePictureFile(parent);
    }

    template <class T>
    static bool Answer(const std::optional<T>& prepared, T& out)
    {
        if (!prepared) return false;
        out = *prepared;
        return true;
    }
};

// Prepared answers, but the real font dialog.
struct RealFontDialogs : FakeDialogs {
    bool ChooseFont(LOGFONTW& lf, QWidget* parent) override { return DialogFactory::Standard().ChooseFont(lf, parent); }
};

// The font dialog, when it opens next, takes that size in points and is confirmed.
inline void AnswerFontDialog(int points)
{
    qdktest::OnNextModal<QFontDialog>([points](QFontDialog* dialog) {
        QFont font = dialog->currentFont();
        font.setPointSize(points);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
}

// Runs the wizard with dialogs; act works the controls inside the loop. A wizard act leaves open
// is cancelled. Returns exec()'s result.
inline int RunWizard(WizardBase& wizard, FakeDialogs& dialogs, const std::function<void()>& act)
{
    wizard.SetDialogFactory(&dialogs);
    qdktest::OnNextModal<WizardBase>([&](WizardBase* shown) {
        act();
        if (shown->isVisible()) shown->reject();
    });
    return wizard.exec();
}

template <class T = QWidget>
T* Control(const QWidget* wizard, int id)
{
    T* control = FindControl<T>(wizard, id);
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

inline void Click(const QWidget* wizard, int id)
{
    Control<QAbstractButton>(wizard, id)->click();
}

// Presses OK; true when the wizard closed.
inline bool PressOk(WizardBase& wizard)
{
    Click(&wizard, 1);
    return !wizard.isVisible();
}

inline bool Enabled(const QWidget* wizard, int id)
{
    return Control(wizard, id)->isEnabled();
}

inline bool Checked(const QWidget* wizard, int id)
{
    return Control<QAbstractButton>(wizard, id)->isChecked();
}

inline QString Text(const QWidget* wizard, int id)
{
    return Control<QLineEdit>(wizard, id)->text();
}

inline void Type(const QWidget* wizard, int id, const QString& text)
{
    Control<QLineEdit>(wizard, id)->setText(text);
}

}  // namespace wizardtest
