/*
 * Gives the library one application object whose construction installs a dialog-based
 * UserFeedback. Balloons are tooltips, while messages and yes/no questions are modal boxes
 * captioned with the library's name. Boxes are shown only when a host QApplication exists.
 */
#include "addin/com/CQDKProAddinApp.h"

#include "addin/com/CQDKProAddinModule.h"
#include "ui/UserFeedback.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QToolTip>
#include <QWidget>

namespace morvak {

namespace {

class AddinFeedback : public UserFeedback {
public:
    explicit AddinFeedback(const QString& caption) : caption_(caption) {}

protected:
    void showBalloon(QWidget& widget, const QString& text) override
    {
        // The tooltip appears just below the widget's lower left corner.
        QToolTip::showText(widget.mapToGlobal(QPoint(0, widget.height())), text, &widget);
    }

    void showMessage(const QString& text, QWidget* parent) override
    {
        // Without a QApplication nothing is shown, and askYesNo then answers no.
        if (CQDKProAddinApp::Application() == nullptr) return;
        QMessageBox box(QMessageBox::Warning, caption_, text, QMessageBox::Ok, parent);
        box.exec();
    }

    bool askYesNo(const QString& text, QWidget* parent) override
    {
        if (CQDKProAddinApp::Application() == nullptr) return false;
        QMessageBox box(QMessageBox::Question, caption_, text, QMessageBox::NoButton, parent);
        QPushButton* yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        // Enter picks yes and Escape picks no; only a click on yes makes the result true.
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }

private:
    QString caption_;
};

}  // namespace

CQDKProAddinApp::CQDKProAddinApp() : appName_(QFileInfo(CQDKProAddinModule::LibraryPath()).completeBaseName())
{
    // Static, so the pointer handed to Install stays valid for the library's life; Instance makes
    // this object only once.
    static AddinFeedback feedback(appName_);
    UserFeedback::Install(&feedback);
}

CQDKProAddinApp& CQDKProAddinApp::Instance()
{
    static CQDKProAddinApp app;
    return app;
}

QApplication* CQDKProAddinApp::Application()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

}  // namespace morvak
