/*
 * Supplies the CHtmlDialog hooks for the multi-row entry form: the page HTML, the input names and
 * the posted values all go through the FormInput helpers on rows.
 */
#include "data/dialogs/CDataListDlg.h"

#include "data/FormInputHtml.h"

namespace morvak {

CDataListDlg::CDataListDlg(QWidget* parent) : CHtmlDialog(parent)
{
    resize(820, 480);
}

QString CDataListDlg::FormHtml() const
{
    return BuildDataListHtml(rows);
}

QStringList CDataListDlg::InputNames() const
{
    return ListInputNames(rows);
}

void CDataListDlg::ApplyValues(const std::map<QString, QString>& found)
{
    ApplyListInputValues(rows, found);
}

}  // namespace morvak
