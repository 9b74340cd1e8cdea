/*
 * Implements the HTML dialog's hooks on the public form: the page is built from it, its input
 * names are listed, and the values found are written back into it.
 */
#include "data/dialogs/CDataFormDlg.h"

#include "data/FormInputHtml.h"

namespace morvak {

CDataFormDlg::CDataFormDlg(QWidget* parent) : CHtmlDialog(parent)
{
    resize(560, 420);
}

QString CDataFormDlg::FormHtml() const
{
    return BuildDataFormHtml(form);
}

QStringList CDataFormDlg::InputNames() const
{
    return FormInputNames(form);
}

void CDataFormDlg::ApplyValues(const std::map<QString, QString>& found)
{
    ApplyFormInputValues(form, found);
}

}  // namespace morvak
