#pragma once
// Paths that several threads paint at once, such as cached text outlines. A QPainterPath works out
// some things inside its shared data only when first asked: its bounds and the form the rasteriser
// reads. Two threads doing that at once would both write that data, so a path is settled on one
// thread before it is shared.

#include <QPainterPath>

// Works out now, on the calling thread, what painting or measuring the path works out lazily.
void SettleForSharing(const QPainterPath& path);
