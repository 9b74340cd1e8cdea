#pragma once
// The main frame under test: a scratch user, recorded messages, stand-in prompts, print windows
// and frame dialogs, and label files written with the label writer.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/CMainFramePro.h"
#include "app/shell/CQDKProDoc.h"
#include "foundation/CQDKClientData.h"
#include "model/design/DBarcode.h"
#include "model/design/DLabel.h"
#include "model/design/DPaper.h"
#include "model/design/LabelWriter.h"
#include "model/file/BarcodeRecord.h"
#include "model/file/TextRecord.h"
#include "tests/app/LabelDocumentSupport.h"
#include "tests/app/ScratchUser.h"
#include "ui/FeedbackRecorder.h"
#include "ui/UIManager.h"

namespace qdktest {

// Records the dialogs and pages the frame's commands open.
class RecordingDialogs : public morvak::FrameDialogs {
public:
    void RunSetup(QWidget*) override { calls.push_back("setup"); }
    void RunDataSources(QWidget*) override { calls.push_back("sources"); }
    void RunDataSets(QWidget*) override { calls.push_back("sets"); }
    void RunAddinManager(QWidget*) override { calls.push_back("addins"); }
    void RunPrintLog() override { calls.push_back("log"); }
    void RunCloudLabels(morvak::cloud::CloudFrame&, QWidget*) override { calls.push_back("cloud"); }
    void OpenUrl(const QUrl& url) override { calls.push_back("url " + url.toString().toStdString()); }

    std::vector<std::string> calls;
};

// A label of width × height 0.01 mm at dpi: a Code 128 bound to "code" above a text bound to "name".
inline std::vector<uint8_t> BoundLabelBytes(const QString& labelId, int32_t width = 6000, int32_t height = 4000,
                                            int32_t dpi = 203)
{
    morvak::DPaper paper;
    paper.width = width;
    paper.height = height;
    paper.dpi = dpi;
    paper.labelId = labelId;
    morvak::ElementMap elements;
    morvak::BarcodeRecord code;
    code.typeName = "Code 128";
    code.dataSource = "code";
    code.rawContent = "QDK0000";
    code.moduleWidth = 3;
    code.barHeight = 1200;
    code.x = 400;
    code.y = 300;
    auto barcode = std::make_unique<morvak::DBarcode>(paper);
    barcode->FromRecord(code, 7);
    elements.emplace(barcode->id, std::move(barcode));
    morvak::TextRecord name;
    name.x = 400;
    name.y = 2600;
    name.width = 4000;
    name.height = 600;
    name.font.lfHeight = 400;
    name.rawContent = "名称";
    name.dataSource = "name";
    auto text = morvak::DLabel::FromRecord(paper, name, 7);
    elements.emplace(text->id, std::move(text));
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(morvak::WriteLabelBytes(paper, elements, bytes));
    return bytes;
}

inline bool WriteLabelFile(const QString& path, const QString& labelId)
{
    const std::vector<uint8_t> bytes = BoundLabelBytes(labelId);
    return WriteAll(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

struct FrameFixture {
    FrameFixture() { morvak::CQDKClientData::Instance().Init(); }

    // A frame on the fixture's stand-ins, created and shown; null (after the failure's message)
    // when creation failed.
    morvak::CMainFramePro* Make(morvak::FramePanes panes = morvak::FramePanes::Placeholders())
    {
        morvak::FrameServices services;
        services.prompts = &prompts;
        services.printWindows = &printWindows;
        services.dialogs = &dialogs;
        frame = std::make_unique<morvak::CMainFramePro>(nullptr, std::move(panes), services);
        if (!frame->Create()) {
            frame.reset();
            return nullptr;
        }
        frame->resize(1200, 800);
        frame->show();
        QApplication::processEvents();
        return frame.get();
    }

    // A new 60 × 40 mm label in the frame Make() created, its view laid out; null without a frame, a
    // document or its view.
    morvak::CQDKProDoc* NewLabel()
    {
        morvak::DPaper paper;
        paper.width = 6000;
        paper.height = 4000;
        prompts.wizardPaper = paper;
        morvak::CQDKProDoc* doc = frame ? frame->NewDocument() : nullptr;
        if (!doc || !doc->Manager().Host()) return nullptr;
        QApplication::processEvents();
        return doc;
    }

    QString Library() const { return user.Root() + "/Files/UserLabels"; }

    ScratchUser user;
    morvak::FeedbackRecorder feedback;
    FakePrompts prompts;
    FakePrintWindows printWindows;
    RecordingDialogs dialogs;
    std::unique_ptr<morvak::CMainFramePro> frame;
};

}  // namespace qdktest
