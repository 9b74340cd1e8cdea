#pragma once
// What a host window knows of the add-in's local designer and local preview. The host creates the
// object, calls CreateLocalUI with its window, hands it every window message (as a LocalEvent)
// before its own handling, and deletes it when the window goes. Any operation may be called once
// CreateLocalUI has succeeded, from the window's thread only.
//
// The order of the virtual operations is part of the contract: new operations take a reserved
// slot, nothing is inserted or moved. Texts going in and out are null-terminated UTF-16. A
// returned text belongs to the object and stays valid until the same operation runs again or the
// object is deleted; it is never null. An operation the object does not support in its mode shows
// the mode's message in the status text and returns -1.

#include <cstdint>

#include "addin/local/LocalEvent.h"

class QWidget;

class QDKLocalInterface {
public:
    // 0: true when the message is consumed and the host's own handling must not run. result is
    // written only for the messages that answer with a value.
    virtual bool WindowProc(const morvak::LocalEvent& event, intptr_t* result) = 0;
    // 1
    virtual bool IsCommandEnabled(uint32_t command) = 0;
    // 2-5: a label and print data (the preview only).
    virtual int32_t LoadLabelFile(const char16_t* path) = 0;
    virtual int32_t LoadPrintDataFromDatabase(const char16_t* connection, const char16_t* query) = 0;
    virtual int32_t LoadPrintData(const char* utf8, int32_t length, bool grouping) = 0;
    virtual int32_t LoadPrintDataText(const char16_t* text, bool grouping) = 0;
    // 6-11
    virtual int32_t Reserved6() = 0;
    virtual int32_t Reserved7() = 0;
    virtual int32_t Reserved8() = 0;
    virtual int32_t Reserved9() = 0;
    virtual int32_t Reserved10() = 0;
    virtual int32_t Reserved11() = 0;
    // 12: the print target the user chose; empty when cancelled.
    virtual const char16_t* ChoosePrintPort() = 0;
    // 13: the user label library one level deep as JSON (data, msg, ret).
    virtual const char16_t* GetLabelCatalog() = 0;
    // 14
    virtual const char16_t* GetStatusText() = 0;
    // 15: the JSON result of the last print run; empty before one.
    virtual const char16_t* GetPrintResult() = 0;
    // 16: the full path of the label file the user picked; empty when cancelled.
    virtual const char16_t* PickLabel() = 0;
    // 17-18 (the preview only)
    virtual int32_t SelectPrintPort(const char16_t* name) = 0;
    virtual int32_t SetPrintCopies(int32_t copies) = 0;
    // 19
    virtual int32_t Reserved19() = 0;
    // 20: the data fields the designer offers (JSON text; the designer only).
    virtual int32_t SetDataFields(const char16_t* json) = 0;
    // 21-31
    virtual int32_t Reserved21() = 0;
    virtual int32_t Reserved22() = 0;
    virtual int32_t Reserved23() = 0;
    virtual int32_t Reserved24() = 0;
    virtual int32_t Reserved25() = 0;
    virtual int32_t Reserved26() = 0;
    virtual int32_t Reserved27() = 0;
    virtual int32_t Reserved28() = 0;
    virtual int32_t Reserved29() = 0;
    virtual int32_t Reserved30() = 0;
    virtual int32_t Reserved31() = 0;  // answers 1
    // 32
    virtual ~QDKLocalInterface() = default;
    // 33: builds the user interface inside host; false when it could not (the object may still be
    // deleted, and stays disabled).
    virtual bool CreateLocalUI(QWidget* host) = 0;
    // 34-35
    virtual void ShowMessage(const char16_t* text) = 0;
    virtual void SetStatusText(const char16_t* text) = 0;
    // 36: a command (menu item, accelerator); true when handled.
    virtual bool OnCommand(uint32_t id, uintptr_t wParam, intptr_t lParam) = 0;
    // 37: a right press at point (client coordinates); true when a context menu took it.
    virtual bool OnContextMenu(Point* point) = 0;

protected:
    QDKLocalInterface() = default;
    QDKLocalInterface(const QDKLocalInterface&) = delete;
    QDKLocalInterface& operator=(const QDKLocalInterface&) = delete;
};
