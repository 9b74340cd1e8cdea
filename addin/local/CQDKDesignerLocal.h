#pragma once
// "QDK设计器": the resizable modal dialog that hosts the add-in's local designer. It has no controls
// of its own: it creates the designer, lets it build its controls in the client area, hands it the
// data fields FCode (编号), FName (名称) and FBarcode (条码), and gives it every event before its
// own handling, so Enter never presses a default button and the arrow keys, Home and End reach the
// design surface. Escape, the close box and every other end of the dialog first close the open
// label as the designer's "关闭" does (asking to save a modified one); a cancelled or failed save
// keeps the dialog open. The designer is deleted with the dialog.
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
    // Ends the dialog unless the designer's open label could not be closed.
    void done(int result) override;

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
