#pragma once
// The dialogs the preview-and-print window opens, behind one interface so that a host (or a test)
// can put its own in their place. Each runs modally over parent and answers true on OK, with its
// result in the out argument; on Cancel the out argument is left as it was.

#include <QString>
#include <QStringList>
#include <string>

#include "data/FormInputMap.h"
#include "data/FormInputMapArray.h"

class QWidget;

namespace morvak {

class PrintTargetSettings;

class PreviewDialogs {
public:
    virtual ~PreviewDialogs() = default;

    // The query-solution dialog on the label's solution file: print data (UTF-8 JSON).
    virtual bool RunSolution(QWidget* parent, const QString& solutionFile, std::string& printData);
    // Print-data entry for the label's field names: print data (UTF-8 JSON).
    virtual bool RunDataEntry(QWidget* parent, const QStringList& fieldNames, std::string& printData);
    // The form of one record's editable fields.
    virtual bool RunForm(QWidget* parent, FormInputMap& form);
    // The table of several data rows' editable fields.
    virtual bool RunList(QWidget* parent, FormInputMapArray& rows);
    // The print-settings dialog on the window's settings, marking currentTarget: the chosen
    // target's name.
    virtual bool RunPrintSetting(QWidget* parent, const PrintTargetSettings& settings, const QString& currentTarget,
                                 QString& chosenTarget);
};

}  // namespace morvak
