#pragma once
// What the print windows do with their print list besides showing it: serial numbers previewed for
// its records, and the data forms over its items.

#include <cstdint>
#include <json/value.h>

#include "printing/jobs/PrintDataExpansion.h"
#include "printing/jobs/PrintSheets.h"

class QWidget;

namespace morvak {

class DPaper;
class PreviewDialogs;
class UIBasePrint;

// The formats the loaded label binds to "$打印份数$" and "$流水份数$".
CountFormats CountFormatsOf(const UIBasePrint& list);

// Labels on one sheet, rows and columns each counted as at least 1.
int32_t LabelsPerSheet(const DPaper& paper);

// A record step that gives each record the numbers printing would take next from each of the
// label's serial-number factors (record n the n-th number on), without taking them: the factors
// as the store holds them now. None without factors or without the store. Printing takes them
// with SerialNumberTakes.
PrintSheets::RecordStep PreviewSerialNumbers(const UIBasePrint& list);

// The record form of item index (a sheet of one label) or the table of the sheet's records; true
// when OK changed a value (the caller repaints).
bool EditItemForms(PreviewDialogs& dialogs, QWidget* parent, UIBasePrint& list, int index);
// The table of every record of the list; true when OK changed a value.
bool EditAllForms(PreviewDialogs& dialogs, QWidget* parent, UIBasePrint& list);

}  // namespace morvak
