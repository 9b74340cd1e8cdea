#pragma once
// What a label document tells the main frame and its panes: status-bar texts, the toolbars'
// format controls, the library's refresh, recent files, the properties pane and the data-source
// pane. Every operation does nothing by default.

#include <QMap>
#include <QString>
#include <cstdint>

#include "data/FieldTypeMap.h"
#include "model/design/ElementMap.h"

namespace morvak {

class DElement;
class DPaper;

// A label's binding of its data fields (element data-source names) to data-set fields.
using FieldMapping = QMap<QString, QString>;

class DocumentHost {
public:
    static constexpr int32_t kLogPane = 2;       // time-stamped status lines
    static constexpr int32_t kPositionPane = 3;  // the pointer's position on the label

    virtual ~DocumentHost() = default;

    virtual void SetStatusText(int32_t /*pane*/, const QString& /*text*/) {}
    // The user label pane reads the library folders again.
    virtual void RefreshUserLabels() {}
    virtual void AddRecentFile(const QString& /*path*/) {}
    virtual void TitleChanged(const QString& /*title*/) {}

    // Format controls (COLORREF, -1 none).
    virtual void SetLineColor(int32_t /*color*/) {}
    virtual void SetFillColor(int32_t /*color*/) {}
    virtual void SetTextColor(int32_t /*color*/) {}
    virtual void SetTextBackColor(int32_t /*color*/) {}
    virtual void SelectFontFace(const QString& /*face*/) {}
    virtual void ShowFontSize(const QString& /*size*/) {}

    // The properties pane: the paper's page, or the pages of one element.
    virtual void ShowPaperProperties(const ElementMap& /*elements*/, const DPaper& /*paper*/) {}
    virtual void ShowElementProperties(const ElementMap& /*elements*/, DElement& /*element*/) {}
    // The data-source pane.
    virtual void ShowFields(const QString& /*dataSet*/, const FieldMapping& /*mapping*/, const FieldTypeMap& /*types*/) {}
};

}  // namespace morvak
