#include "foundation/Guid.h"
#include "foundation/Md5.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSet>

namespace digest_test {

using namespace morvak;

namespace {

std::string Md5Hex(const std::string& message, size_t pieceSize)
{
    Md5 md5;
    for (size_t i = 0; i < message.size(); i += pieceSize) {
        md5.Update(message.data() + i, std::min(pieceSize, message.size() - i));
    }
    return md5.HexDigest();
}

}  // namespace

TEST(Md5Test, Rfc1321TestSuiteInUpperCase)
{
    const std::pair<std::string, std::string> suite[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [message, digest] : suite) {
        EXPECT_EQ(Md5Hex(message, message.size() + 1), digest) << message;
    }
}

TEST(Md5Test, MatchesMd5sumAroundBlockEdgesInAnyPieces)
{
    if (!qdktest::HaveTool("md5sum")) QDK_SKIP_MISSING_TOOL() << "md5sum not installed";
    std::string data;
    for (int i = 0; i < 1000; ++i) data.push_back(char(i * 131 + i / 7));
    for (const size_t length : {1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 129, 1000}) {
        const std::string message = data.substr(0, length);
        const qdktest::CommandResult md5sum = qdktest::RunCommand("md5sum", {"-b"}, message);
        ASSERT_EQ(md5sum.exitCode, 0);
        const std::string expected = QString::fromStdString(md5sum.out.substr(0, 32)).toUpper().toStdString();
        for (const size_t piece : {length, size_t(1), size_t(7), size_t(55), size_t(64), size_t(65)}) {
            SCOPED_TRACE(testing::Message() << "length " << length << ", pieces of " << piece);
            EXPECT_EQ(Md5Hex(message, piece), expected);
        }
    }
}

TEST(Md5Test, FinalIsStableAndResetStartsAnewMessage)
{
    Md5 md5;
    md5.Update("abc", 3);
    const std::array<uint8_t, 16> digest = md5.Final();
    EXPECT_EQ(digest[0], 0x90);
    EXPECT_EQ(md5.HexDigest(), "900150983CD24FB0D6963F7D28E17F72");  // not padded twice
    md5.Reset();
    md5.Update("a", 1);
    EXPECT_EQ(md5.HexDigest(), "0CC175B9C0F1B6A831C399E269772661");
}

TEST(GuidTest, TextsHaveTheLayoutAndDifferBetweenCalls)
{
    // Upper-case groups around a lower-case third group; version 4 and the RFC 4122 variant.
    const QRegularExpression layout("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9a-f]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        QString wide = "old", cstring = "old";
        std::string narrow = "old";
        ASSERT_TRUE(NewGuidStringW(wide));
        ASSERT_TRUE(NewGuidString(cstring));
        ASSERT_TRUE(NewGuidStringA(narrow));
        for (const QString& text : {wide, cstring, QString::fromStdString(narrow)}) {
            SCOPED_TRACE(text.toStdString());
            ASSERT_EQ(text.size(), 36);
            for (const int dash : {9, 14, 19, 24}) EXPECT_EQ(text[dash - 1], u'-');
            EXPECT_TRUE(layout.match(text).hasMatch());
            seen.insert(text);
        }
    }
    EXPECT_EQ(seen.size(), 300);
}

}  // namespace digest_test
