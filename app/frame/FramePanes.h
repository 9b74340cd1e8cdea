#pragma once
// How the main frame gets its six docking panes: one factory per pane, each called once while the
// frame is created, with the frame as parent. A pane that is a QDockWidget is its own dock; the
// frame puts any other widget into one. Either way the frame gives the dock its caption.
//
// - userLabels, presetLabels, userImages: the library panes. An empty factory, or one that returns
//   null, leaves that pane out (no dock, and the left side is not tabbed).
// - presetImages, dataSource, properties: required. Null fails the frame's creation with
//   "未能创建停靠窗口\n".
//
// A pane that also implements DocumentHost receives the document calls meant for it: the
// data-source pane ShowFields, the properties pane ShowPaperProperties and ShowElementProperties,
// the user label pane RefreshUserLabels. Until the real panes exist, Placeholders() gives plain
// empty widgets.

#include <QWidget>
#include <functional>

namespace morvak {

struct FramePanes {
    using Factory = std::function<QWidget*(QWidget* parent)>;

    Factory userLabels;
    Factory presetLabels;
    Factory userImages;
    Factory presetImages;
    Factory dataSource;
    Factory properties;

    // An empty pane.
    static QWidget* Placeholder(QWidget* parent) { return new QWidget(parent); }
    // Every pane an empty placeholder.
    static FramePanes Placeholders()
    {
        return FramePanes{&Placeholder, &Placeholder, &Placeholder, &Placeholder, &Placeholder, &Placeholder};
    }
};

}  // namespace morvak
