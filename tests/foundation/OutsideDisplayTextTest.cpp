// Outside text made fit to show: control characters and cuts, and bodies that are or are not text.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "foundation/DisplayText.h"

using morvak::DisplayText;
using morvak::DisplayTextOfBytes;

namespace {

// U+FFFD marks each dropped character; U+2026 marks a cut.
const QString kBad(QChar(0xFFFD));
const QString kCut(QChar(0x2026));

// Passes the array's bytes as a pointer and length.
QString Shown(const QByteArray& bytes, qsizetype maxChars)
{
    return DisplayTextOfBytes(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), maxChars);
}

}  // namespace

TEST(DisplayText, ControlCharactersNeverReachTheScreen)
{
    const struct {
        QString text;
        qsizetype max;
        QString shown;
    } cases[] = {
        {"标签不存在", 200, "标签不存在"},
        {"<html>\r\n<body>\tx</body>", 200, "<html>  <body> x</body>"},
        {"\x1b[2J\x1b]0;title\x07" + QString(QChar(0x9B)) + "31m", 200,
         kBad + "[2J" + kBad + "]0;title" + kBad + kBad + "31m"},
        {QString(QChar(0x202E)) + "fdp.exe" + QChar(0x2069) + QChar(0x2028), 200, kBad + "fdp.exe" + kBad + " "},
        {QString(QChar(0)) + "a" + QChar(0x7F), 200, kBad + "a" + kBad},
        {"abcdef", 3, "abc" + kCut},
        {"abc", 3, "abc"},
        {QString::fromUtf8("😀😀😀"), 2, QString::fromUtf8("😀😀") + kCut},  // a pair is one character, never split
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(DisplayText(c.text, c.max), c.shown);
    }
}

TEST(DisplayText, OnlyBodiesThatAreTextAreShown)
{
    const QByteArray huge = QByteArray("Not Found: ") + QByteArray(1 << 20, 'x');
    const struct {
        const char* name;
        QByteArray body;
        QString shown;
    } cases[] = {
        {"UTF-8", "标签不存在", "标签不存在"},
        {"a NUL", QByteArray("PNG\0\x01", 5), ""},
        {"invalid UTF-8", "\xff\xfe<html>", ""},
        {"cut inside a sequence at the end", "ab\xe6\xa0", ""},
        {"huge", huge, "Not Found: " + QString(9, 'x') + kCut},
        {"bad bytes far past what is shown", QByteArray(100, 'y') + "\xff", QString(20, 'y') + kCut},
        {"a character cut by the reading limit", QByteArray(86, 'z') + "标" + QByteArray(100, 'z'),
         QString(20, 'z') + kCut},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(c.body, 20), c.shown);
    }
    // A null pointer gives empty text whatever the length.
    EXPECT_EQ(DisplayTextOfBytes(nullptr, 5, 20), "");
}
