#pragma once
// What a label document tells the main frame and its panes: status-bar texts, the toolbars'
// format controls, the library's refresh, recent files, the properties pane and the data-source
// pane. Every operation does nothing by default.

#include <QMap>
#include <QString>
#include <cstdint>
#include <optional>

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

    // What the format controls hold when a document command reads them; none without the control.
    virtual std::optional<QString> FontNameText() const { return std::nullopt; }
    virtual std::optional<QString> FontSizeText() const { return std::nullopt; }
    virtual std::optional<int32_t> TextColor() const { return std::nullopt; }
    virtual std::optional<int32_t> TextBackColor() const { return std::nullopt; }
    virtual std::optional<int32_t> LineColor() const { return std::nullopt; }
    virtual std::optional<int32_t> FillColor() const { return std::nullopt; }
    // The selected entry of the line width and line style boxes; -1 for none or without the box.
    virtual int32_t LineWidthIndex() const { return -1; }
    virtual int32_t LineStyleIndex() const { return -1; }
    // Opens the drop-down menu of that button of the tools toolbar.
    virtual void OpenToolDropDown(int32_t /*command*/) {}
    // The selection, the tool or a surface flag changed: the command states are asked again.
    virtual void CommandStatesChanged() {}

    // The properties pane: the paper's page, or the pages of one element.
    virtual void ShowPaperProperties(const ElementMap& /*elements*/, const DPaper& /*paper*/) {}
    virtual void ShowElementProperties(const ElementMap& /*elements*/, DElement& /*element*/) {}
    // The data-source pane.
    virtual void ShowFields(const QString& /*dataSet*/, const FieldMapping& /*mapping*/, const FieldTypeMap& /*types*/) {}
};

}  // namespace morvak
