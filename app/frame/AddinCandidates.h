#pragma once
// The optional add-ins that lie beside the program: the spreadsheet add-in and the developer
// control library (program name + "Addin.so" / "Ctrl.so", listed when their type library has a
// coclass) and the quick-entry plug-in "QDKDataPrint.so" (listed when present). Nothing is
// loaded to list them.

#include <QString>
#include <vector>

namespace morvak {

struct AddinCandidate {
    enum class Kind { Spreadsheet, Control, QuickEntry };
    Kind kind = Kind::Spreadsheet;
    QString path;
    QString classId;         // the first coclass; empty for the quick-entry plug-in
    bool installed = false;  // a ProgID is registered for classId
};

// The listed candidates in list order, for the program at programPath.
std::vector<AddinCandidate> ListAddinCandidates(const QString& programPath);

// The list cell's HTML for those candidates.
QString AddinListHtml(const std::vector<AddinCandidate>& candidates);

// Text as the body of a single-quoted JavaScript string that is safe inside an HTML attribute:
// everything but letters, digits and "/.:_-%~" as \uXXXX.
QString JsStringBody(const QString& text);

}  // namespace morvak
