/*
 * Dialog that creates or edits a NARVO RFID target. Load fills the printer list from
 * PrinterServices, the fixed chip list, and, for an existing section, the stored printer, paper,
 * chip, channel and note. Changing the printer rebuilds the paper list through ListPapers. accept
 * refuses to close until a printer, paper, chip and channel are all chosen. For an empty section,
 * accept creates a new section name just before storing.
 */
#include "printing/jobs/dialogs/CEditNarvoDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "printing/jobs/dialogs/PrinterServices.h"
#include "ui/ControlId.h"
#include "ui/UserFeedback.h"

namespace morvak {

CEditNarvoDlg::CEditNarvoDlg(const QString& section, QWidget* parent, const PrintTargetSettings& settings)
    : CPortEditor(section, kDialogId, QStringLiteral("配置 NARVO 端口"), parent, settings),
      printer_(WithControlId(new QComboBox(this), kPrinterId)),
      paper_(WithControlId(new QComboBox(this), kPaperId)),
      chip_(WithControlId(new QComboBox(this), kChipId)),
      upper_(WithControlId(new QRadioButton(QStringLiteral("上通道"), this), kUpperId)),
      lower_(WithControlId(new QRadioButton(QStringLiteral("下通道"), this), kLowerId))
{
    auto* channels = new QHBoxLayout;
    channels->addWidget(upper_);
    channels->addWidget(lower_);
    auto* group = new QButtonGroup(this);
    group->addButton(upper_);
    group->addButton(lower_);
    Form()->addRow(QStringLiteral("NarvoRFID打印机："), printer_);
    Form()->addRow(QStringLiteral("纸张类型："), paper_);
    Form()->addRow(QStringLiteral("芯片类型："), chip_);
    Form()->addRow(QStringLiteral("通道类型："), channels);
    Load();
    // The connection is made after Load, so the setCurrentIndex inside Load does not list the
    // papers a second time.
    connect(printer_, &QComboBox::currentIndexChanged, this, [this](int item) {
        // The paper list is not rebuilt for an index outside printers_, -1 for example, or for a
        // printer whose description is empty.
        if (item < 0 || item >= static_cast<int>(printers_.size()) || printers_[static_cast<size_t>(item)].description.isEmpty())
            return;
        paper_->clear();
        ListPapers(item);
        // No paper is preselected, so the user must pick one before accept lets the dialog close.
        paper_->setCurrentIndex(-1);
    });
    AddButtons();
}

void CEditNarvoDlg::Load()
{
    PrinterServices::Current().Printers(printers_);
    for (const DeviceEntry& printer : printers_) printer_->addItem(printer.path);
    // No printer starts selected; accept insists on one.
    printer_->setCurrentIndex(-1);
    chip_->addItems({QStringLiteral("M1S50"), QStringLiteral("M1S70"), QStringLiteral("FM11RF08")});
    chip_->setCurrentIndex(-1);
    // An empty section means a new target. The note row is still added, so note_ is set on both
    // paths.
    if (section_.isEmpty()) {
        note_ = AddNoteRow(QStringLiteral("备注："), QString());
        return;
    }
    const NarvoTarget target = settings_.ReadNarvo(section_, 1);
    if (!target.printer.isEmpty()) {
        const int item = printer_->findText(target.printer, Qt::MatchStartsWith);
        printer_->setCurrentIndex(item);
        if (item >= 0 && !printers_[static_cast<size_t>(item)].description.isEmpty()) {
            ListPapers(item);
            paper_->setCurrentIndex(paper_->findText(target.paper, Qt::MatchStartsWith));
        }
    }
    // A chip class outside 0..2 falls back to index 0, "M1S50".
    chip_->setCurrentIndex(target.chipClass >= 0 && target.chipClass <= 2 ? target.chipClass : 0);
    (target.upChannel != 0 ? upper_ : lower_)->setChecked(true);
    note_ = AddNoteRow(QStringLiteral("备注："), target.note);
}

void CEditNarvoDlg::ListPapers(int printer)
{
    const DeviceEntry& entry = printers_[static_cast<size_t>(printer)];
    QStringList names;
    PrinterServices::Current().PaperNames(entry.path, entry.description, names);
    paper_->addItems(names);
}

void CEditNarvoDlg::accept()
{
    UserFeedback& feedback = UserFeedback::Current();
    // Each failed check shows a message and returns, leaving the dialog open.
    if (printer_->currentIndex() < 0) return feedback.message(QStringLiteral("请选择NarvoRFID打印机"), this);
    if (paper_->currentIndex() < 0) return feedback.message(QStringLiteral("请选择纸张类型"), this);
    if (chip_->currentIndex() < 0) return feedback.message(QStringLiteral("请选择芯片类型"), this);
    if (!upper_->isChecked() && !lower_->isChecked()) return feedback.message(QStringLiteral("请选择通道类型"), this);
    const QString kind = QString::fromLatin1(PrintTargetKind::Narvo);
    const QString previous = section_;
    // The new section name is created only at OK, never while the dialog is merely open.
    if (section_.isEmpty()) section_ = settings_.NewTargetSection(kind);
    Store({{"Type", kind},
           {"Printer", printer_->currentText()},
           {"Paper", paper_->currentText()},
           {"ChipClass", QString::number(chip_->currentIndex())},
           {"UpChannel", upper_->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
           {"Note", note_->text()}});
    // If the dialog did not end up accepted after Store, section_ goes back to its earlier value.
    // A new target then keeps its empty name, and the next OK asks for a fresh section.
    if (result() != QDialog::Accepted) section_ = previous;
}

}  // namespace morvak
