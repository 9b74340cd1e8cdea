/*
 * Lets tests drive the designer's dialogs without opening any window. Each override first appends
 * an entry to `log` and then answers from a public field, read at the moment of the call, so a
 * test sets the fields before the action that prompts. Take hands back the log and empties it, so
 * each test step checks only its own calls. RunCategoryManager, ChooseLabelFile,
 * ChoosePictureFiles, RunPrintWizard and TrackMenu return their field as it stands, so a test that
 * sets nothing gets 0, empty lists, false or 0.
 */
#pragma once
// The local designer's prompts for tests: each call is recorded in `log` ("message:<text>",
// "ask:<text>", "paper", "editor:<label path>|<preset name>", "name:<name shown>", "manager",
// "text", "open", "pictures") and answered from the fields below. Unset answers cancel; questions
// are answered Yes unless `answers` holds the next answer.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "addin/local/LocalDesignerPrompts.h"
#include "addin/local/LocalMenu.h"
#include "addin/local/PreviewRequest.h"
#include "model/design/DPaper.h"

namespace addintest {

class FakeLocalDesignerPrompts : public morvak::LocalDesignerPrompts {
public:
    void Message(const QString& text) override { Log("message:" + text); }
    bool AskYesNo(const QString& text) override
    {
        Log("ask:" + text);
        // With no queued answer the question counts as Yes. For example, answers {false} makes the
        // first question No and every later one Yes.
        if (answers.empty()) return true;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    bool RunPaperWizard(morvak::DPaper& chosen) override
    {
        Log("paper");
        // On cancel `chosen` is left as the caller passed it.
        if (!paper) return false;
        chosen = *paper;
        return true;
    }
    bool RunLabelEditor(const QString&, const QString& labelPath, const QString& presetName,
                        morvak::LibraryLabelPlace& place) override
    {
        Log("editor:" + labelPath + "|" + presetName);
        if (!label) return false;
        place = *label;
        return true;
    }
    bool AskName(QString& name) override
    {
        // The entry records the name as shown before any change, since `name` is only overwritten
        // below.
        Log("name:" + name);
        if (!typedName) return false;
        // A typed name that is present but empty returns true and leaves the incoming name alone.
        // A test can therefore accept the shown name without knowing it.
        if (!typedName->isEmpty()) name = *typedName;
        return true;
    }
    int RunCategoryManager(const QString&) override
    {
        Log("manager");
        // There is no cancel case here: the count is returned as set, 0 by default.
        return managerChanges;
    }
    void ShowText(const QString& text) override
    {
        Log("text");
        // Only the last text shown is kept; earlier ones survive only as "text" entries in the
        // log.
        shownText = text;
    }
    QString ChooseLabelFile() override
    {
        Log("open");
        return labelFile;
    }
    QStringList ChoosePictureFiles() override
    {
        Log("pictures");
        return pictureFiles;
    }
    bool RunPrintWizard(morvak::UIBaseCanvas&, const QString& name) override
    {
        Log("print:" + name);
        return printed;
    }
    void ShowPreview(int32_t id, const morvak::PreviewRequest& request) override
    {
        Log("preview:" + QString::number(id));
        // Requests are kept in call order, so previews[i] belongs to the i-th "preview:" entry in
        // the log.
        previews.push_back(request);
    }
    void RunSetup(const QString& iniPath) override { Log("setup:" + iniPath); }
    void RunAbout() override { Log("about"); }
    bool AskSearchText(QString& text) override
    {
        Log("search");
        if (!searchText) return false;
        text = *searchText;
        return true;
    }
    uint32_t TrackMenu(const morvak::LocalMenu& menu, ::Point screenPoint) override
    {
        Log("menu:" + QString::number(menu.resourceId));
        // The menu and its point go into parallel vectors, one entry each per call, and every call
        // returns the same menuChoice.
        menus.push_back(menu);
        menuPoints.push_back(screenPoint);
        return menuChoice;
    }

    // The calls so far, and forgets them.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        // Swapping leaves `log` empty, so the next Take returns only the calls made after this
        // one.
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
    std::deque<bool> answers;
    std::optional<morvak::DPaper> paper;
    std::optional<morvak::LibraryLabelPlace> label;
    std::optional<QString> typedName;  // "" keeps the name shown
    int managerChanges = 0;
    QString labelFile;
    QStringList pictureFiles;
    QString shownText;
    bool printed = false;
    std::vector<morvak::PreviewRequest> previews;
    std::optional<QString> searchText;
    std::vector<morvak::LocalMenu> menus;
    std::vector<::Point> menuPoints;
    uint32_t menuChoice = 0;

private:
    // Entries are stored as std::string so tests can compare them with plain string literals.
    void Log(const QString& entry) { log.push_back(entry.toStdString()); }
};

}  // namespace addintest
