#pragma once
// The base of the object wizards: a modal dialog under a header band whose opener sets the public
// value members, runs exec() and reads the members after Accepted. exec() shows the values
// (OnInitDialog) and runs the loop; OK runs OnOK, which checks and takes the controls and closes
// only when it returns true. Nested dialogs come from a DialogFactory (the real one unless a test
// sets its own), messages go through UserFeedback::Current().
//
//   class CMyWizard : public WizardBase {
//       CMyWizard(QWidget* parent)
//           : WizardBase({13251, "一维码向导", Band::Painted, "条码对象", "定义条码对象的内容和样式。"}, parent)
//       { Body()->addWidget(...); }
//       void OnInitDialog() override;  // values → controls
//       bool OnOK() override;          // controls → values; false after telling the user
//   };

#include <QDialog>
#include <QString>
#include <cstdint>
#include <initializer_list>

class QGroupBox;
class QImage;
class QPlainTextEdit;
class QVBoxLayout;

namespace morvak {

class CFloatEdit;
class ColorButton;
class DialogFactory;
class Stepper;

class WizardBase : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTextColorId = 13018;
    static constexpr int kBackColorId = 13019;

    int exec() override;
    // Closes with Accepted when OnOK takes the input; otherwise the dialog stays open as it is.
    void accept() override;

    // Null: the real dialogs. The factory must outlive the wizard.
    void SetDialogFactory(DialogFactory* factory) { factory_ = factory; }
    DialogFactory& Dialogs() const;

    // A message box with OK, or a balloon tip at control (which keeps the focus).
    void Message(const QString& text);
    void Balloon(QWidget* control, const QString& text);

    // Pixels of the label's other pictures, against which a picture chosen here is weighed.
    int64_t otherPicturePixels = 0;
    // Whether the label, with this picture besides otherPicturePixels, stays within the picture
    // budget (model/file/PictureBudget.h); when not, tells the user it would be too large.
    bool PictureFits(const QImage& picture);

    // The box for a content text of several lines: Tab moves on, 64 pixels high.
    static QPlainTextEdit* MultilineContentBox(QWidget* parent);

protected:
    // Bitmap: the text wizards' picture band; Painted: the white band with title and subtitle.
    enum class Band { Bitmap, Painted };
    struct Design {
        int dialogId;
        QString caption;
        Band band;
        QString title;
        QString subtitle;
    };

    WizardBase(const Design& design, QWidget* parent);

    virtual void OnInitDialog() = 0;
    virtual bool OnOK() = 0;

    // The layout below the band; the OK/Cancel row is added after the constructor by exec().
    QVBoxLayout* Body() const { return body_; }

    // The text colour button (id 13018, "其他..." only) or the background button (id 13019, with
    // "无" = -1 in addition).
    ColorButton* MakeTextColorButton();
    ColorButton* MakeBackColorButton();

    // A box for values in hundredths (scale 100, step 10, range min..max) with its arrows, whose
    // own range is ±stepLimit.
    CFloatEdit* MakeHundredthsBox(int editId, int min, int max, Stepper* stepper);
    Stepper* MakeStepper(int id, int stepLimit = 1000000);
    // Shows value, or an empty box when it lies outside the box's range.
    static void ShowHundredths(CFloatEdit* box, int value);
    // A group box titled title with the widgets in one row; the first one takes the spare width.
    static QGroupBox* RowGroup(const QString& title, std::initializer_list<QWidget*> widgets, QWidget* parent);

private:
    QVBoxLayout* body_;
    DialogFactory* factory_ = nullptr;
    bool buttonsAdded_ = false;
};

}  // namespace morvak
