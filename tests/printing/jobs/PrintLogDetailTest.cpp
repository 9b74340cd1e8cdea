// One print-log row's printed data as the detail dialog shows it.

#include <QPlainTextEdit>
#include <QTabBar>
#include <gtest/gtest.h>
#include <string>

#include "printing/jobs/dialogs/CLogDetailDlg.h"

using morvak::CLogDetailDlg;

TEST(PrintLogDetail, ShowsAnObjectsMembersByNameOrTheJsonText)
{
    // Pairs each stored data text with the member lines it should produce.
    const struct {
        const char* data;
        const char* text;
    } rows[] = {
        {R"({"b":1.5,"a":null,"g":-3,"e":"文字","c":[1],"d":{"x":1},"f":true,"h":18446744073709551615})",
         "a: null\r\nb: 1.500000\r\nc: [array]\r\nd: [object]\r\ne: 文字\r\nf: true\r\ng: -3\r\n"
         "h: 18446744073709551615\r\n"},
        {"[1,2]", ""},
        {"\"text\"", ""},
        {"not json", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.data);
        EXPECT_EQ(CLogDetailDlg::MemberLines(row.data), QString::fromUtf8(row.text));
    }
    // A tampered row nested past the parser's depth shows nothing.
    EXPECT_EQ(CLogDetailDlg::MemberLines(R"({"a":)" + std::string(1001, '[') + std::string(1001, ']') + "}"), "");

    CLogDetailDlg detail(R"({"b":2,"a":1})");
    // The edit reads its text back with LF endings.
    EXPECT_EQ(detail.Edit()->toPlainText(), "a: 1\nb: 2\n");
    EXPECT_TRUE(detail.Edit()->isReadOnly());
    detail.Tabs()->setCurrentIndex(CLogDetailDlg::kJsonTab);
    // The JSON tab shows the stored text unchanged, in its original member order.
    EXPECT_EQ(detail.Edit()->toPlainText(), R"({"b":2,"a":1})");
}
