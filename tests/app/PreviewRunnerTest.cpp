// The program's own preview runner: the print-only preview opens the preview-and-print window on
// the label and its data.
#include "ScratchUser.h"
#include "app/shell/CQDKProApp.h"
#include "printing/jobs/dialogs/CQDKPreviewPro.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "tests/printing/jobs/PreviewTestSupport.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvak;

TEST(Startup, PreviewOpensThePrintWindowOnTheLabelAndItsData)
{
    qdktest::ScratchUser user;
    QDir().mkpath(user.Path("in"));
    const QString label = user.Path("in/a.vrl");
    const QString data = user.Path("in/data.json");
    const std::vector<uint8_t> bytes = previewtest::CodesLabel();
    QFile labelFile(label);
    ASSERT_TRUE(labelFile.open(QIODevice::WriteOnly));
    labelFile.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    labelFile.close();
    QFile dataFile(data);
    ASSERT_TRUE(dataFile.open(QIODevice::WriteOnly));
    dataFile.write(R"([{"sku":"S-1","code":"A"},{"sku":"S-2","code":"B"}])");
    dataFile.close();

    QString status;
    int items = -1;
    bool dataButton = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<CQDKPreviewPro*>(widget);
            if (window == nullptr || !window->isVisible()) continue;
            status = window->StatusText();
            items = window->PrintList()->ItemCount();
            dataButton = window->Button(CQDKPreviewPro::kDataButton)->visible;
            window->reject();
        }
    });
    poll.start(20);
    CQDKProApp app;
    EXPECT_FALSE(app.InitInstance({"QDKPro", "preview", label, data}));
    EXPECT_EQ(app.ExitCode(), 0);
    app.ExitInstance();
    EXPECT_EQ(status, QString::fromUtf8("打印数据加载成功！"));
    EXPECT_EQ(items, 2);
    EXPECT_FALSE(dataButton);  // the command-line preview brings its own data
}
