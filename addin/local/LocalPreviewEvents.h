#pragma once
// Events the local preview posts to its host window.

#include <QEvent>

namespace morvak {

// Asks the host to close, as Cancel does (posted, never sent).
inline const QEvent::Type kPrintCloseEvent = static_cast<QEvent::Type>(QEvent::User + 122);
// A print run has ended; a close the host put off while it ran may happen now.
inline const QEvent::Type kPrintRunEndedEvent = static_cast<QEvent::Type>(QEvent::User + 123);
// A print run has finished and its result is available (GetPrintResult).
inline const QEvent::Type kPrintProgressEvent = static_cast<QEvent::Type>(QEvent::User + 124);

}  // namespace morvak
