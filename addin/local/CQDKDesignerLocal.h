#pragma once
// "QDK设计器": the resizable modal dialog that hosts the add-in's local designer. It has no controls
// of its own: it creates the designer, lets it build its controls in the client area, hands it the
// data fields FCode (编号), FName (名称) and FBarcode (条码), and gives it every event before its
// own handling, so Enter never presses a default button and the arrow keys, Home and End reach the
// design surface. Escape and the close box end the dialog at once; the designer asks nothing on
// the way out. The designer is deleted with the dialog.
//
//   CQDKDesignerLocal dialog(0);
//   dialog.exec();

#include <QDialog>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

namespace morvak {

class UILocalExample;

class CQDKDesignerLocal : public QDialog {
public:
    // Makes the hosted object for an id; empty: the local designer in design mode.
    using Factory = std::function<std::unique_ptr<UILocalExample>(int32_t id)>;

    // The data fields every designer opened here offers its object wizards.
    static const char16_t* const kDataFieldsJson;

    explicit CQDKDesignerLocal(int32_t id, QWidget* parent = nullptr, Factory factory = {});
    ~CQDKDesignerLocal() override;

    // Creates the designer and its controls; runs once, the first time the dialog is shown. A
    // failure is reported in a message box and leaves the dialog open.
    void OnInitDialog();
    void setVisible(bool visible) override;

    // Null until OnInitDialog, and when the designer could not be created.
    UILocalExample* Designer() const { return designer_.get(); }

protected:
    bool event(QEvent* event) override;

private:
    int32_t id_;
    Factory factory_;
    std::unique_ptr<UILocalExample> designer_;
    QTimer timer_;
    bool initialised_ = false;
};

}  // namespace morvak
