/*
 * Fakes stand in for the prompts, the main-frame host and the print windows: they record each call
 * in public fields and answer from values a test sets beforehand. DocumentFixture owns one of
 * each, plus a scratch user, a flow database and a clock that only moves when a test assigns
 * `now`; Make wires them into a new CQDKProDoc through DocumentServices. A test sets the answers
 * (wizard paper, save place, yes/no queue) before a document call and reads the recorded lists
 * after it, usually emptying the host log with Take first. ReadAll and WriteAll let tests compare
 * file bytes directly.
 */
#pragma once
// Stand-ins for the label document's prompts and main frame, and a fixture that makes documents on
// a fake design surface in a scratch data root with a clock the test moves.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/CQDKProDoc.h"
#include "app/shell/CloudFrame.h"
#include "data/DBFlowHelper.h"
#include "foundation/CQDKClientData.h"
#include "model/design/DPaper.h"
#include "tests/app/ScratchUser.h"
#include "tests/ui/FakeCanvas.h"
#include "ui/UIBaseCanvas.h"

namespace qdktest {

// Each prompt answers as cancelled (false) unless the matching field has been set, so an
// unconfigured fixture cancels every dialog.
class FakePrompts : public morvak::DocumentPrompts {
public:
    void Message(const QString& text) override { messages << text; }
    bool AskYesNo(const QString& text) override
    {
        questions << text;
        // An empty queue answers No; queued answers are used once each, front first.
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool RunPaperWizard(int32_t, morvak::DPaper& paper) override
    {
        // The count rises before the cancel check, so cancelled wizard runs are counted too.
        ++wizardRuns;
        if (!wizardPaper) return false;
        paper = *wizardPaper;
        return true;
    }
    bool RunLabelEditor(const QString& root, morvak::LabelSavePlace& out) override
    {
        editorRoots << root;
        if (!place) return false;
        out = *place;
        return true;
    }
    bool ChooseSaveFile(const QString& defaultName, QString& path) override
    {
        saveAsNames << defaultName;
        // An empty saveAsPath stands for a cancelled file dialog; the proposed name is recorded
        // either way.
        if (saveAsPath.isEmpty()) return false;
        path = saveAsPath;
        return true;
    }
    bool ChooseDataSet(QString& name, morvak::FieldTypeMap& fields) override
    {
        // An empty data set name means the chooser was cancelled, and the fields are then left
        // untouched.
        if (dataSetName.isEmpty()) return false;
        name = dataSetName;
        fields = dataSetFields;
        return true;
    }

    QStringList messages;
    QStringList questions;
    std::deque<bool> answers;
    std::optional<morvak::DPaper> wizardPaper;
    int wizardRuns = 0;
    std::optional<morvak::LabelSavePlace> place;
    QStringList editorRoots;
    QString saveAsPath;
    QStringList saveAsNames;
    QString dataSetName;
    morvak::FieldTypeMap dataSetFields;
};

// Logs every call as text: "pane2:…", "refresh", "paper", "element:<id>", "fields:<data set>:<n>",
// "line:<colour>", "fill:…", "text:…", "back:…", "face:…", "size:…", "title:…", "recent:…".
class FakeHost : public morvak::DocumentHost {
public:
    // For example, pane 2 with the text "x" is logged as "pane2:x".
    void SetStatusText(int32_t pane, const QString& text) override { Log(QStringLiteral("pane%1:%2").arg(pane).arg(text)); }
    void RefreshUserLabels() override { Log("refresh"); }
    void AddRecentFile(const QString& path) override { Log("recent:" + path); }
    void TitleChanged(const QString& title) override { Log("title:" + title); }
    void SetLineColor(int32_t color) override { Log(QStringLiteral("line:%1").arg(color)); }
    void SetFillColor(int32_t color) override { Log(QStringLiteral("fill:%1").arg(color)); }
    void SetTextColor(int32_t color) override { Log(QStringLiteral("text:%1").arg(color)); }
    void SetTextBackColor(int32_t color) override { Log(QStringLiteral("back:%1").arg(color)); }
    void SelectFontFace(const QString& face) override { Log("face:" + face); }
    void ShowFontSize(const QString& size) override { Log("size:" + size); }
    void ShowPaperProperties(const morvak::ElementMap&, const morvak::DPaper&) override { Log("paper"); }
    void ShowElementProperties(const morvak::ElementMap&, morvak::DElement& element) override
    {
        Log(QStringLiteral("element:%1").arg(element.id));
    }
    void ShowFields(const QString& dataSet, const morvak::FieldMapping& mapping, const morvak::FieldTypeMap& types) override
    {
        // The mapping and types are logged only as counts: data set "商品" with no mapping and two
        // types gives "fields:商品:0:2".
        Log(QStringLiteral("fields:%1:%2:%3").arg(dataSet).arg(mapping.size()).arg(types.size()));
    }

    // The format controls the commands read; none unless a test sets them.
    std::optional<QString> FontNameText() const override { return fontName; }
    std::optional<QString> FontSizeText() const override { return fontSize; }
    std::optional<int32_t> TextColor() const override { return textColor; }
    std::optional<int32_t> TextBackColor() const override { return textBackColor; }
    std::optional<int32_t> LineColor() const override { return lineColor; }
    std::optional<int32_t> FillColor() const override { return fillColor; }
    // The line width and style indexes default to -1, and tests that need a value set it.
    int32_t LineWidthIndex() const override { return lineWidthIndex; }
    int32_t LineStyleIndex() const override { return lineStyleIndex; }
    void OpenToolDropDown(int32_t command) override { Log(QStringLiteral("dropdown:%1").arg(command)); }
    // State refreshes are counted instead of logged, so Take never returns them.
    void CommandStatesChanged() override { ++stateRefreshes; }

    std::optional<QString> fontName, fontSize;
    std::optional<int32_t> textColor, textBackColor, lineColor, fillColor;
    int32_t lineWidthIndex = -1;
    int32_t lineStyleIndex = -1;
    int stateRefreshes = 0;

    // The calls so far starting with prefix, and forgets every call.
    QStringList Take(const QString& prefix = QString())
    {
        // Take clears every call, including those not matching the prefix, so the next Take sees
        // only later calls.
        QStringList taken;
        for (const QString& call : calls)
            if (call.startsWith(prefix)) taken << call;
        calls.clear();
        return taken;
    }

    QStringList calls;

private:
    void Log(const QString& call) { calls << call; }
};

// Records what the document opens: previews (mode and request), print wizards, quick-entry calls.
class FakePrintWindows : public morvak::PrintWindows {
public:
    struct Preview {
        int32_t mode;
        morvak::PrintRequest request;
    };
    struct QuickEntryCall {
        int32_t window;
        QString labelPath, labelName, fieldsJson;
    };

    // The preview is recorded before whileOpen runs. The exchange empties whileOpen before calling
    // it, so a callback that opens another preview does not run itself again.
    void RunPreview(int32_t mode, const morvak::PrintRequest& request) override
    {
        previews.push_back({mode, request});
        if (whileOpen) std::exchange(whileOpen, nullptr)();
    }
    bool RunPrintWizard(morvak::UIBaseCanvas&, const morvak::PrintWizardArgs& args) override
    {
        wizards.push_back(args);
        return wizardOk;
    }
    int32_t QuickEntry(int32_t window, const QString& labelPath, const QString& labelName,
                       const QString& fieldsJson) override
    {
        quickEntries.push_back({window, labelPath, labelName, fieldsJson});
        // Every quick-entry call reports 1.
        return 1;
    }

    std::vector<Preview> previews;
    std::function<void()> whileOpen;  // runs once inside the next preview, as if the window were open
    std::vector<morvak::PrintWizardArgs> wizards;
    // The print wizard reports cancel unless a test sets this to true.
    bool wizardOk = false;
    std::vector<QuickEntryCall> quickEntries;
};

struct DocumentFixture {
    using Clock = std::chrono::steady_clock;

    // The fixture fills the client data singleton, creates the label library folder and opens a
    // flow database with its table under the scratch data root.
    DocumentFixture()
    {
        morvak::CQDKClientData::Instance().Init();
        QDir().mkpath(Library());
        flows = std::make_unique<DBFlowHelper>(user.Root() + "/Flow.db");
        flows->EnsureTable(DBFlowHelper::kCreateTable);
    }

    // With withHost false the document gets no host, for headless tests. The clock and canvas
    // factory read fixture members by pointer, so a made document must not outlive its fixture.
    std::unique_ptr<morvak::CQDKProDoc> Make(bool withHost = true)
    {
        morvak::DocumentServices services;
        services.prompts = &prompts;
        services.host = withHost ? &host : nullptr;
        services.printWindows = &printWindows;
        services.makeCanvas = [](morvak::UIBaseManager* manager) {
            return std::make_unique<uitest::FakeCanvas>(manager);
        };
        // The clock reads `now` at each call, so a test moves time by assigning f.now between
        // document calls.
        services.clock = [this] { return now; };
        services.flowStore = flows.get();
        services.cloud = cloud;
        return std::make_unique<morvak::CQDKProDoc>(std::move(services));
    }

    QString Library() const { return user.Root() + "/Files/UserLabels"; }

    // Members are destroyed in reverse order, so the flow database goes before the fakes and the
    // scratch user.
    ScratchUser user;
    FakePrompts prompts;
    FakeHost host;
    FakePrintWindows printWindows;
    morvak::cloud::CloudFrame* cloud = nullptr;
    // The clock starts one hour after the steady clock's epoch, not at it.
    Clock::time_point now = Clock::time_point(std::chrono::hours(1));
    std::unique_ptr<DBFlowHelper> flows;
};

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // An unreadable file yields the text "<missing>" instead of empty bytes, so it never compares
    // equal to an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool WriteAll(const QString& path, const QByteArray& bytes)
{
    // Parent folders are made first; the result is true only when every byte was written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace qdktest
