#pragma once
// A designer canvas for tests: hosted by a real manager and widget, its wizards answered by a
// handler that the test sets for the dialog class it expects, its messages recorded, and its
// selection reports counted.

#include <QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "designer/editors/UICanvas.h"
#include "tests/designer/editors/WizardDriver.h"
#include "ui/FeedbackRecorder.h"
#include "ui/UIManager.h"

namespace canvastest {

using namespace morvak;

struct SelectionReports : OnSelectItemsChangedListener, OnCheckIndexChangedListener {
    std::vector<int> counts;
    std::vector<int> tools;
    void OnSelectItemsChanged(UIBaseCanvas*, int selected) override { counts.push_back(selected); }
    void OnCheckIndexChanged(UIControl*, int index) override { tools.push_back(index); }
};

struct CanvasTest : ::testing::Test {
    QWidget host;
    UIManager manager{&host};
    UICanvas canvas{&manager};
    wizardtest::FakeDialogs dialogs;
    FeedbackRecorder feedback;
    SelectionReports reports;
    int dialogsRun = 0;

    CanvasTest()
    {
        canvas.SetDialogFactory(&dialogs);
        canvas.selectionListener = &reports;
        canvas.toolListener = &reports;
        canvas.paper.width = 6500;
        canvas.paper.height = 4500;
    }

    // The next dialogs must be of class D; answer works its values and gives exec()'s result.
    template <class D>
    void Answer(std::function<int(D&)> answer)
    {
        dialogs.runModal = [this, answer](QDialog& dialog) {
            ++dialogsRun;
            auto* expected = dynamic_cast<D*>(&dialog);
            EXPECT_NE(expected, nullptr) << "another dialog: " << dialog.metaObject()->className();
            return expected ? answer(*expected) : int(QDialog::Rejected);
        };
    }

    // The kinds of the undo snapshots, oldest first.
    std::vector<int32_t> Snapshots() const
    {
        std::vector<int32_t> kinds;
        for (size_t i = 0; i < canvas.UndoList().Count(); ++i) kinds.push_back(canvas.UndoList().At(i).kind);
        return kinds;
    }

    template <class E>
    E* Add(std::unique_ptr<E> element)
    {
        return static_cast<E*>(canvas.AddElement(std::move(element)));
    }
};

}  // namespace canvastest
