/*
 * Builds the main frame's pane factories, tying three of them together through one shared
 * PaneLinks object that each of their lambdas captures. Each factory finds the frame by casting
 * its parent, so the label panes reach the frame's documents and the properties pane reaches the
 * active one. The user label factory records its pane in the links, and a label copied in the
 * preset pane refills that pane. The data-source and properties factories give no pane when the
 * parent is not a CMainFrame.
 */
#include "app/library/DesignerPanes.h"

#include <QPointer>
#include <memory>
#include <optional>

#include "app/shell/CChildFrame.h"
#include "app/frame/CDataSourceWnd.h"
#include "app/frame/CMainFrame.h"
#include "app/library/CSysImageView.h"
#include "app/library/CSysLabelViewPro.h"
#include "app/library/CUserImageViewPro.h"
#include "app/library/CUserLabelViewPro.h"
#include "app/library/LabelPaneServices.h"
#include "app/properties/CPropertiesWnd.h"
#include "app/properties/ClientDocProperties.h"
#include "app/properties/PropertyPages.h"
#include "app/shell/CQDKProDoc.h"

namespace morvak {

namespace {

// What the panes share: the frame they live in, and the user label pane the preset pane refreshes.
struct PaneLinks : LabelPaneServices {
    // Set by each label factory; while it is null, OpenLabel and CloseDocument do nothing and
    // OpenDocuments returns an empty list.
    CMainFrame* frame = nullptr;
    // A QPointer turns null once the user label pane is destroyed, which is what the LabelCopied
    // handler checks before refilling.
    QPointer<CUserLabelViewPro> userLabels;
    // Holds at most one ClientDocProperties; each query of the properties pane replaces it with
    // one over the document active at that moment.
    std::optional<ClientDocProperties> properties;

    void OpenLabel(const QString& path) override
    {
        if (frame) frame->OpenDocumentFile(path);
    }
    std::vector<CQDKProDoc*> OpenDocuments() const override
    {
        return frame ? frame->OpenDocuments() : std::vector<CQDKProDoc*>{};
    }
    void CloseDocument(CQDKProDoc* document) override
    {
        // ChildFrameOf may give null, and deleting a null pointer does nothing.
        if (frame) delete frame->ChildFrameOf(document);
    }
};

// Null when parent is null or is not a CMainFrame.
CMainFrame* FrameOf(QWidget* parent) { return qobject_cast<CMainFrame*>(parent); }

}  // namespace

FramePanes DesignerPanes()
{
    // Shared so the links live as long as any factory lambda or signal connection that holds a
    // copy.
    auto links = std::make_shared<PaneLinks>();
    FramePanes panes;
    panes.userLabels = [links](QWidget* parent) -> QWidget* {
        // The frame is recorded before the pane is built, so the services the constructor receives
        // already reach the frame.
        links->frame = FrameOf(parent);
        auto* pane = new CUserLabelViewPro(*links, parent);
        links->userLabels = pane;
        return pane;
    };
    panes.presetLabels = [links](QWidget* parent) -> QWidget* {
        links->frame = FrameOf(parent);
        auto* pane = new CSysLabelViewPro(*links, parent);
        // The connection's context is the preset pane, so it ends when that pane is destroyed.
        QObject::connect(pane, &CSysLabelViewPro::LabelCopied, pane, [links] {
            if (links->userLabels) links->userLabels->FillTree();
        });
        return pane;
    };
    panes.userImages = [](QWidget* parent) -> QWidget* { return new CUserImageViewPro(parent); };
    panes.presetImages = [](QWidget* parent) -> QWidget* { return new CSysImageView(parent); };
    // Both lambdas ask the frame at each call, so the pane sees the active document and document
    // count of that moment.
    panes.dataSource = [](QWidget* parent) -> QWidget* {
        CMainFrame* frame = FrameOf(parent);
        if (!frame) return nullptr;
        CDataSourceWnd::Links dataLinks{
            [frame]() -> CQDKClientDoc* { return frame->ActiveDocument(); },
            [frame]() { return static_cast<int32_t>(frame->OpenDocuments().size()); }};
        return new CDataSourceWnd(std::move(dataLinks), parent);
    };
    panes.properties = [links](QWidget* parent) -> QWidget* {
        CMainFrame* frame = FrameOf(parent);
        if (!frame) return nullptr;
        auto active = [frame, links]() -> PropertiesDocument* {
            CQDKProDoc* doc = frame->ActiveDocument();
            if (!doc) return nullptr;
            // Replaces the previous wrapper, so the pointer handed out earlier now refers to this
            // newer wrapper.
            links->properties.emplace(*doc);
            return &*links->properties;
        };
        return new CPropertiesWnd(active, {PaperPage, ElementPage}, parent);
    };
    return panes;
}

}  // namespace morvak
