/*
 * Gives the local designer and preview their shared window plumbing. SetFolders derives the
 * add-in's ini path and data folders from the file this code was loaded from. CreateLocalUI builds
 * a UIManager with a disabled root control on the host widget. WindowProc answers erase and
 * dialog-code queries itself, passes commands, right clicks and painting to virtual hooks or
 * PaintBuffered, and sends the other events through HandleInput to the manager. The int-returning
 * interface operations other than Reserved31 end in RejectInMode. The text-returning ones keep
 * their result in a member, so that the pointer TextOf gives out outlives the call.
 */
#include "addin/local/UILocalExample.h"

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <new>

#include "addin/local/AddinIniPath.h"
#include "addin/local/CLabelTreeDlg.h"
#include "addin/local/LabelCatalog.h"
#include "foundation/AppFolders.h"
#include "platform/DataRoot.h"
#include "platform/SharedLibrary.h"
#include "printing/jobs/dialogs/CPrintSetting.h"
#include "ui/UIControl.h"
#include "ui/UIManager.h"
#include "ui/VirtualKey.h"

namespace morvak {

UILocalExample::UILocalExample(int32_t id, int32_t mode) : mode(mode), id(id) {}

UILocalExample::~UILocalExample()
{
    // Frees the tree even when the subclass never built one; deleting null pointers does nothing.
    FreeUI();
}

void UILocalExample::FreeUI()
{
    // Root goes first because it was made on the manager and may still refer to it while it is
    // destroyed.
    delete root;
    root = nullptr;
    delete manager;
    manager = nullptr;
}

QString UILocalExample::LibraryPath()
{
    // An address inside this code identifies the loaded file that contains it, so the result
    // follows whichever module holds this function.
    return LoadedFileOf(reinterpret_cast<const void*>(&UILocalExample::LibraryPath));
}

void UILocalExample::SetFolders(const QString& libraryPath)
{
    iniPath = AddinIniPath(libraryPath);
    // With no ini path every folder is cleared, so later users such as GetLabelCatalog and
    // PickLabel get an empty folder rather than a stale one.
    if (iniPath.isEmpty()) {
        filesFolder = logsFolder = sysFontsFolder = sysLabelsFolder = userImagesFolder = userLabelsFolder = QString();
        return;
    }
    // For a data root "R", this gives "R/Files", "R/Files/Logs", "R/Files/UserLabels" and so on.
    filesFolder = DataRoot() + QStringLiteral("/Files");
    logsFolder = filesFolder + QStringLiteral("/Logs");
    sysFontsFolder = filesFolder + QStringLiteral("/SysFonts");
    sysLabelsFolder = filesFolder + QStringLiteral("/SysLabels");
    userImagesFolder = filesFolder + QStringLiteral("/UserImages");
    userLabelsFolder = filesFolder + QStringLiteral("/UserLabels");
}

bool UILocalExample::CreateLocalUI(QWidget* host)
{
    // The print-settings dialog has no print-service pages here: only its port pages are offered.
    SetFolders(LibraryPath());
    // The ini and the labels are written there even before the designer has ever run.
    if (!iniPath.isEmpty()) MakeLibraryFolders(DataRoot());
    // Makes a second call replace the earlier tree instead of leaking it.
    FreeUI();
    if (host == nullptr) return false;
    // With nothrow, a failed allocation yields null and the method returns false instead of
    // throwing into the host.
    manager = new (std::nothrow) UIManager(host);
    if (manager == nullptr) return false;
    root = new (std::nothrow) UIControl(manager);
    if (root == nullptr) return false;
    // Nothing reacts until the subclass has built its tree and enabled the root.
    root->SetEnabled(false);
    // The root must be registered before Relayout and SetSize, or they would lay out an empty
    // manager.
    manager->rootControl = root;
    manager->Relayout();
    manager->SetSize(host->width(), host->height());
    return true;
}

const char16_t* UILocalExample::TextOf(const QString& text)
{
    // A null QString has no buffer to point at, so callers always receive a valid, possibly empty,
    // string.
    return text.isNull() ? u"" : reinterpret_cast<const char16_t*>(text.utf16());
}

int32_t UILocalExample::RejectInMode()
{
    static constexpr const char16_t* kMessages[] = {u"该函数不能在设计模式调用！", u"该函数不能在预览模式调用！",
                                                    u"该函数不能在打印模式调用！"};
    // The mode indexes the message table, so kPreviewMode (1) shows the second message; any other
    // mode shows nothing but still returns -1.
    if (mode >= kDesignMode && mode <= kPrintMode) SetStatusText(kMessages[mode]);
    return -1;
}

bool UILocalExample::WindowProc(const LocalEvent& event, intptr_t* result)
{
    switch (event.type) {
    case LocalMessage::EraseBackground:
        // Reporting the erase as done leaves all drawing to PaintBuffered.
        if (result != nullptr) *result = 1;
        return true;
    case LocalMessage::GetDialogCode:
        // Asks the host dialog to pass every key, including arrows, Tab and Enter, on to the
        // controls.
        if (result != nullptr) *result = kDialogCodeWantsAllKeys;
        return true;
    case LocalMessage::Command:
        // These three cases do not need the manager, so they come before the null check in the
        // default branch.
        return OnCommand(event.command, event.wParam, event.lParam);
    case LocalMessage::RButtonDown: {
        Point point = event.point;
        return OnContextMenu(&point);
    }
    case LocalMessage::Paint:
        return PaintBuffered();
    default:
        if (manager == nullptr) return false;
        // Size and Timer events leave the manager's modifier state as the last input event set it.
        if (event.type != LocalMessage::Size && event.type != LocalMessage::Timer) manager->SetModifiers(event.modifiers);
        return HandleInput(event);
    }
}

bool UILocalExample::HandleInput(const LocalEvent& event)
{
    switch (event.type) {
    case LocalMessage::Size:
        if (QWidget* host = manager->Host()) manager->SetSize(host->width(), host->height());
        // Returning false lets the host carry on with its own resize handling.
        return false;
    case LocalMessage::KeyDown:
        // Enter is never left to the dialog, so that it cannot press a default button.
        return manager->OnKeyDown(event.key, event.shiftState) || event.key == VK_RETURN;
    case LocalMessage::KeyUp:
        return manager->OnKeyUp(event.key, event.shiftState);
    case LocalMessage::Char:
        return manager->OnChar(event.character);
    case LocalMessage::Timer:
        // The manager receives the current tick so timers can measure elapsed time.
        manager->OnTimer(event.timerId, manager->CurrentTick());
        return false;
    case LocalMessage::MouseMove:
        // A move with the left button up ends a press whose release never reached the manager.
        if ((event.keyFlags & MK_LBUTTON) == 0) manager->EndLostPress();
        manager->OnMouseMove(event.point);
        return false;
    case LocalMessage::LButtonDown:
        // Clicking focuses the host so that the following key events reach the manager.
        if (QWidget* host = manager->Host()) host->setFocus(Qt::MouseFocusReason);
        manager->OnLButtonDown(event.point);
        return false;
    case LocalMessage::LButtonUp:
        manager->OnLButtonUp(event.point);
        return false;
    case LocalMessage::LButtonDblClk:
        manager->OnLButtonDblClk(event.point);
        return false;
    case LocalMessage::MouseWheel:
        manager->OnMouseWheel(event.keyFlags, event.wheelDelta, event.point);
        return false;
    default:
        return false;
    }
}

// The whole tree into a back buffer of the client size, then one copy to the window. Runs inside
// the host's paint event. False when there is nothing to paint with, so that the host paints itself.
bool UILocalExample::PaintBuffered()
{
    QWidget* host = manager != nullptr ? manager->Host() : nullptr;
    // An empty client area would give a null image, so painting is left to the host instead.
    if (host == nullptr || host->width() <= 0 || host->height() <= 0) return false;
    const Rect client{0, 0, host->width(), host->height()};
    const qreal ratio = host->devicePixelRatioF();
    // The image is sized in device pixels: for example, a 300 by 200 host at ratio 1.5 gives 450
    // by 300, and the ratio set next makes it draw back at 300 by 200.
    QImage buffer(host->size() * ratio, QImage::Format_RGB32);
    if (buffer.isNull()) return false;
    buffer.setDevicePixelRatio(ratio);
    // The tree is drawn over white, so any area the controls leave shows white.
    buffer.fill(Qt::white);
    {
        // The buffer painter is closed at the end of this block, before the image is copied to the
        // window.
        QPainter painter(&buffer);
        manager->Paint(painter, client, client);
    }
    QPainter window(host);
    window.drawImage(QPoint(0, 0), buffer);
    return true;
}

bool UILocalExample::IsCommandEnabled(uint32_t /*command*/)
{
    // The base enables every command.
    return true;
}

int32_t UILocalExample::LoadLabelFile(const char16_t* /*path*/)
{
    return RejectInMode();
}

int32_t UILocalExample::LoadPrintDataFromDatabase(const char16_t* /*connection*/, const char16_t* /*query*/)
{
    return RejectInMode();
}

int32_t UILocalExample::LoadPrintData(const char* /*utf8*/, int32_t /*length*/, bool /*grouping*/)
{
    return RejectInMode();
}

int32_t UILocalExample::LoadPrintDataText(const char16_t* /*text*/, bool /*grouping*/)
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved6()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved7()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved8()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved9()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved10()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved11()
{
    return RejectInMode();
}

const char16_t* UILocalExample::ChoosePrintPort()
{
    // The dialog is modal, and exec returns only once it is closed.
    CPrintSetting dialog(PrintSettings(), CPrintSetting::kChooserMode, QString(), false, nullptr);
    // A cancelled dialog stores a null string, which TextOf turns into an empty string.
    chosenPort = dialog.exec() == QDialog::Accepted ? dialog.PortName() : QString();
    return TextOf(chosenPort);
}

const char16_t* UILocalExample::GetLabelCatalog()
{
    // The catalog is rebuilt on each call, so the pointer from a previous call is no longer valid.
    catalogText = QString::fromStdString(LabelCatalog(userLabelsFolder));
    return TextOf(catalogText);
}

const char16_t* UILocalExample::GetStatusText()
{
    return u"";
}

const char16_t* UILocalExample::GetPrintResult()
{
    // Stays empty until the preview's print run writes printResult.
    return TextOf(printResult);
}

const char16_t* UILocalExample::PickLabel()
{
    CLabelTreeDlg dialog(userLabelsFolder, nullptr);
    pickedLabel = dialog.exec() == QDialog::Accepted ? dialog.ChosenPath() : QString();
    return TextOf(pickedLabel);
}

int32_t UILocalExample::SelectPrintPort(const char16_t* /*name*/)
{
    return RejectInMode();
}

int32_t UILocalExample::SetPrintCopies(int32_t /*copies*/)
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved19()
{
    return RejectInMode();
}

int32_t UILocalExample::SetDataFields(const char16_t* /*json*/)
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved21()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved22()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved23()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved24()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved25()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved26()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved27()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved28()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved29()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved30()
{
    return RejectInMode();
}

int32_t UILocalExample::Reserved31()
{
    // Unlike the other reserved slots, this one reports 1 and leaves the status text unchanged.
    return 1;
}

void UILocalExample::ShowMessage(const char16_t* text)
{
    // In the base the message only goes to the status text; the preview overrides this with a
    // message box.
    SetStatusText(text);
}

bool UILocalExample::OnCommand(uint32_t /*id*/, uintptr_t /*wParam*/, intptr_t /*lParam*/)
{
    // False tells the caller the command was not handled.
    return false;
}

bool UILocalExample::OnContextMenu(Point* /*point*/)
{
    return false;
}

}  // namespace morvak
