// Qt events of a host window as the messages a local object handles.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>

#include "addin/local/LocalEvent.h"
#include "ui/VirtualKey.h"

namespace {

using morvak::LocalEvent;
using morvak::LocalEventsFromQt;
using morvak::LocalMessage;

TEST(LocalEvent, KeyPressGivesKeyDownAndItsCharacters)
{
    // Return with text "\r" gives two events in this order: KeyDown with the key code, then Char
    // with the typed character.
    const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    auto events = LocalEventsFromQt(enter);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, LocalMessage::KeyDown);
    EXPECT_EQ(events[0].key, morvak::VK_RETURN);
    EXPECT_EQ(events[1].type, LocalMessage::Char);
    EXPECT_EQ(events[1].character, u'\r');

    // Home with Shift and no text gives only KeyDown; its code is 0x24, shiftState gets the shift
    // bit and modifiers keeps Qt's own flags.
    const QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ShiftModifier);
    events = LocalEventsFromQt(home);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, 0x24u);
    EXPECT_EQ(events[0].shiftState, morvak::kShiftDownBit);
    EXPECT_EQ(events[0].modifiers, Qt::ShiftModifier);

    // A typed character without a key code, and a release (no character).
    events = LocalEventsFromQt(QKeyEvent(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, QStringLiteral("！")));
    // Only a Char event comes out, so a key with no code produces no KeyDown.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, LocalMessage::Char);
    EXPECT_EQ(events[0].character, u'！');
    // The release of Down gives a single KeyUp with code 0x28 and no Char.
    events = LocalEventsFromQt(QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString()));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, LocalMessage::KeyUp);
    EXPECT_EQ(events[0].key, 0x28u);
}

TEST(LocalEvent, MouseWheelAndResizeKeepClientCoordinates)
{
    // The client point (12.4, 30.6) is rounded to the nearest whole pixel, giving (12, 31) rather
    // than the truncated (12, 30); the global point is not carried over.
    const QPointF at(12.4, 30.6), global(500, 500);
    const struct {
        QEvent::Type type;
        Qt::MouseButton button;
        LocalMessage expected;
    } cases[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, LocalMessage::LButtonDown},
        {QEvent::MouseButtonPress, Qt::RightButton, LocalMessage::RButtonDown},
        {QEvent::MouseButtonRelease, Qt::LeftButton, LocalMessage::LButtonUp},
        {QEvent::MouseButtonDblClick, Qt::LeftButton, LocalMessage::LButtonDblClk},
        {QEvent::MouseMove, Qt::NoButton, LocalMessage::MouseMove},
    };
    for (const auto& c : cases) {
        // Every case holds Control, so each resulting event must carry MK_CONTROL in keyFlags.
        const QMouseEvent mouse(c.type, at, global, c.button, c.button, Qt::ControlModifier);
        const auto events = LocalEventsFromQt(mouse);
        // The event type is streamed so a failure names the case that broke.
        ASSERT_EQ(events.size(), 1u) << int(c.type);
        EXPECT_EQ(events[0].type, c.expected);
        EXPECT_EQ(events[0].point, (Point{12, 31}));
        EXPECT_TRUE(events[0].keyFlags & morvak::MK_CONTROL);
    }
    // The middle button and a right release stand for nothing.
    EXPECT_TRUE(LocalEventsFromQt(QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::MiddleButton, Qt::MiddleButton,
                                              Qt::NoModifier))
                    .empty());
    // The release passes no held buttons, since the right button is already up; only the left
    // button maps its release.
    EXPECT_TRUE(LocalEventsFromQt(QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton,
                                              Qt::NoModifier))
                    .empty());

    // The wheel turns by an angle delta of (0, -120) with no pixel delta; wheelDelta takes the
    // vertical angle value as it is, and the point is rounded as for mouse events.
    const QWheelEvent wheel(at, global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                            false);
    auto events = LocalEventsFromQt(wheel);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, LocalMessage::MouseWheel);
    EXPECT_EQ(events[0].wheelDelta, -120);
    EXPECT_EQ(events[0].point, (Point{12, 31}));

    // Only the new size, 640 × 480, is kept; the old 10 × 10 is dropped.
    events = LocalEventsFromQt(QResizeEvent(QSize(640, 480), QSize(10, 10)));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, LocalMessage::Size);
    EXPECT_EQ(events[0].size, (Size{640, 480}));

    // An event type with no mapping, here focus-in, gives an empty list.
    EXPECT_TRUE(LocalEventsFromQt(QEvent(QEvent::FocusIn)).empty());
}

TEST(LocalEvent, HostsOfferEnterEndHomeArrowsAndCharactersFirst)
{
    // These are the Enter, End, Home and four arrow codes the test name lists, and both their down
    // and up events count.
    for (uint32_t key : {0x0Du, 0x23u, 0x24u, 0x25u, 0x26u, 0x27u, 0x28u}) {
        EXPECT_TRUE(IsPreTranslatedKey(LocalEvent::Key(LocalMessage::KeyDown, key))) << key;
        EXPECT_TRUE(IsPreTranslatedKey(LocalEvent::Key(LocalMessage::KeyUp, key))) << key;
    }
    // A character event counts as well, while other key codes and any mouse event do not.
    EXPECT_TRUE(IsPreTranslatedKey(LocalEvent::Char(u'a')));
    EXPECT_FALSE(IsPreTranslatedKey(LocalEvent::Key(LocalMessage::KeyDown, 0x41)));  // A
    EXPECT_FALSE(IsPreTranslatedKey(LocalEvent::Key(LocalMessage::KeyDown, 0x2E)));  // Delete
    EXPECT_FALSE(IsPreTranslatedKey(LocalEvent::Mouse(LocalMessage::LButtonDown, Point{})));
}

}  // namespace
