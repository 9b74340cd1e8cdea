/*
 * Builds control trees that run with no window behind them. RecordingManager answers the manager's
 * platform queries with fixed values (96 dpi, no modifier keys, no screen mapping, a settable
 * tick) and keeps each repaint request along with the paint switch of that moment. Probe and
 * ListenerLog append strings to logs, so a test can drive the manager and compare the resulting
 * sequence of hooks and listener calls, and EntriesOf filters such a log by prefix. ProbeTree and
 * Window each make their root the manager's rootControl in the constructor, so the manager is
 * usable as soon as either is built.
 */
#pragma once
// Stand-ins for the control tests: a manager that records repaint requests, a control and a listener
// that log what reaches them, and a helper that paints a manager's tree into an image.

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "ui/UIBaseManager.h"
#include "ui/UIControl.h"

namespace uitest {

using morvak::UIControl;

// One repaint request: all is true for InvalidateAll; otherwise rect holds the area asked for.
struct Invalidation {
    bool all = false;
    Rect rect;
    bool paintEnabled = true;  // the manager's switch when the request came
};

class RecordingManager : public morvak::UIBaseManager {
public:
    int GetDpiX() const override { return 96; }
    int GetDpiY() const override { return 96; }
    void InvalidateAll() override { requests.push_back({true, {}, paintEnabled}); }
    // A null rect is stored as a default Rect, with all left false.
    void InvalidateRect(const Rect* rect) override { requests.push_back({false, rect ? *rect : Rect{}, paintEnabled}); }
    bool ClientToScreen(Point*) const override { return false; }
    bool IsAltDown() const override { return false; }
    bool IsCtrlDown() const override { return false; }
    bool IsShiftDown() const override { return false; }
    // Tests set tick by hand to move the manager's clock.
    uint32_t CurrentTick() const override { return tick; }

    // Counts only full repaints asked for while painting was enabled; e.g. two InvalidateAll
    // calls, one of them made with paintEnabled false, give 1.
    int RepaintsAll() const
    {
        int n = 0;
        for (const Invalidation& r : requests) n += r.all && r.paintEnabled;
        return n;
    }

    std::vector<Invalidation> requests;
    uint32_t tick = 0;
};

// Logs "<name>:<event>" for every hook; optionally takes keys and fills its rectangle.
class Probe : public UIControl {
public:
    // local is in the parent's coordinates: its left and top become x and y, and its width and
    // height become the size.
    Probe(morvak::UIBaseManager* manager, std::vector<std::string>& log, std::string name, Rect local)
        : UIControl(manager), log_(log), name_(std::move(name))
    {
        x = local.left;
        y = local.top;
        width = local.Width();
        height = local.Height();
    }

    void OnSetFocus() override { Log("setfocus"); }
    void OnKillFocus() override { Log("killfocus"); }
    // Every key and char is logged whether or not it is taken; the return value, from takesKeys,
    // tells the caller whether the probe handled it.
    bool OnKeyDown(uint32_t key, uint32_t) override
    {
        Log("key" + std::to_string(key));
        return takesKeys;
    }
    bool OnChar(char16_t c) override
    {
        Log("char" + std::to_string(int(c)));
        return takesKeys;
    }
    void OnMouseDown(Point p) override { Log("down" + p.toString()); }
    void OnMouseUp(Point p) override { Log("up" + p.toString()); }
    void OnMouseMove(Point p) override { Log("move" + p.toString()); }
    void OnDragBegin(Point) override { Log("dragbegin"); }
    void OnDragMove(Point) override { Log("dragmove"); }
    void OnDragEnd(Point) override { Log("dragend"); }
    void OnMouseEnter(Point) override { Log("enter"); }
    void OnMouseLeave(Point p) override { Log("leave" + p.toString()); }
    void OnClick(Point) override { Log("click"); }
    void OnDbClick(Point) override { Log("dbl"); }
    bool OnMouseWheel(uint32_t, int32_t, Point) override
    {
        // The wheel is logged but never handled.
        Log("wheel");
        return false;
    }
    void OnTimer(uint32_t, uint32_t) override { Log("timer"); }
    // Paint entries carry the rectangle passed in, so tests can see which area each control was
    // asked to draw.
    void DrawContent(QPainter&, const Rect& r) override { Log("paint" + r.toString()); }

    // Off by default, so keys and chars are refused unless a test turns it on.
    bool takesKeys = false;

private:
    void Log(const std::string& event) { log_.push_back(name_ + ":" + event); }

    // Refers to the tree's shared log, so that vector must outlive the probe.
    std::vector<std::string>& log_;
    std::string name_;
};

// Listener calls, as "L:<event>:<sender id>".
class ListenerLog : public morvak::OnClickListener,
                    public morvak::OnMouseUpListener,
                    public morvak::OnMouseDownListener,
                    public morvak::OnMouseDragListener {
public:
    void OnClick(UIControl* s) override { Log("click", s); }
    void OnMouseUp(UIControl* s, const Point&) override { Log("up", s); }
    void OnMouseDown(UIControl* s, const Point&) override { Log("down", s); }
    void OnDragBegin(UIControl* s, const Point&) override { Log("dragbegin", s); }
    void OnDragMove(UIControl* s, const Point&) override { Log("dragmove", s); }
    void OnDragEnd(UIControl* s, const Point&) override { Log("dragend", s); }

    // Hooks this one listener into all four listener slots of c; entries name the sender only by
    // id, so controls need distinct ids to be told apart.
    void Listen(UIControl& c)
    {
        c.clickListener = this;
        c.mouseUpListener = this;
        c.mouseDownListener = this;
        c.dragListener = this;
    }

    std::vector<std::string> calls;

private:
    void Log(const char* what, UIControl* s)
    {
        calls.push_back(std::string("L:") + what + ":" + std::to_string(s->id));
    }
};

// A 200 × 100 root probe on a recording manager; tests add probes under it.
struct ProbeTree {
    ProbeTree()
    {
        // root is created in the body, after manager and log are constructed, and is registered as
        // the manager's root at once.
        root = new Probe(&manager, log, "root", Rect{0, 0, 200, 100});
        manager.rootControl = root;
    }
    // Only root is deleted here; Add hands each new probe to its parent through AddChild.
    ~ProbeTree() { delete root; }
    // parent may be any control in the tree, so probes can be nested, with local relative to that
    // parent.
    Probe* Add(UIControl* parent, const std::string& name, Rect local)
    {
        auto* probe = new Probe(&manager, log, name, local);
        parent->AddChild(probe);
        return probe;
    }

    RecordingManager manager;
    std::vector<std::string> log;
    Probe* root;
};

// A plain 200 × 100 root control on a recording manager.
struct Window {
    Window()
    {
        // root is a member rather than a heap object, so Window needs no destructor; manager is
        // declared before root, so it already exists when root is built with its address.
        root.SetSize(200, 100);
        manager.rootControl = &root;
    }
    template <typename Control>
    Control* Add(Control* control)
    {
        root.AddChild(control);
        return control;
    }
    // A click with no move between down and up, both at p in the manager's coordinates.
    void Click(Point p)
    {
        manager.OnLButtonDown(p);
        manager.OnLButtonUp(p);
    }

    RecordingManager manager;
    UIControl root{&manager};
};

// The manager's tree painted on white into a width × height image.
inline QImage PaintTree(morvak::UIBaseManager& manager, int width, int height)
{
    // RGB32 with a white fill gives a known background, so pixels nothing painted compare as
    // white.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The same full rectangle is passed as both arguments, so the whole tree is painted in one
    // call.
    manager.Paint(painter, Rect{0, 0, width, height}, Rect{0, 0, width, height});
    return image;
}

// The log entries that start with prefix.
inline std::vector<std::string> EntriesOf(const std::vector<std::string>& log, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& e : log)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

}  // namespace uitest
