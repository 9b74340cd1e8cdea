#pragma once
// The DialogFactory of the running designer: each call builds the real dialog on the stack and runs
// it modally.

#include "designer/editors/DialogFactory.h"

namespace morvak {

class StandardDialogFactory : public DialogFactory {
public:
    bool PickDataField(int localStore, const DataFieldList* dataFields, QString& name, QWidget* parent) override;
    bool EditFormat(int localStore, const FormatVariables& variables, uint8_t& formatKind, QString& formatText,
                    QWidget* parent) override;
    bool ChooseFactor(int localStore, FactorChoice& choice, QWidget* parent) override;
    bool ChooseFont(LOGFONTW& font, QWidget* parent) override;
    bool EditListDefinition(QString& definition, QWidget* parent) override;
    bool EditDateDefinition(QString& definition, QWidget* parent) override;
    int RunModal(QDialog& dialog) override;
    QString ChoosePictureFile(QWidget* parent) override;
};

}  // namespace morvak
