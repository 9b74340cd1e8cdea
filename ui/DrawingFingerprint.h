#pragma once
// A paint device that paints nothing: it hashes every drawing call and state change made on it, and
// keeps a rectangle that holds every pixel those calls would touch. Two drawings with the same hash
// paint the same pixels, so a picture made from the first can stand for the second.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <cstdint>
#include <memory>

namespace morvak {

class DrawingFingerprint : public QPaintDevice {
public:
    // Reports the resolution of like (fonts are sized by it).
    explicit DrawingFingerprint(const QPaintDevice& like);
    ~DrawingFingerprint() override;

    QPaintEngine* paintEngine() const override;

    // Forgets what was drawn; call before each painter begins.
    void Reset();
    uint64_t Hash() const;
    // The device pixels touched, with room for pens and antialiasing; empty when nothing was drawn.
    QRectF Bounds() const;
    // Paths are remembered with their hash while they are drawn. Each call ends a round and drops
    // the paths not drawn in the last `rounds` rounds (at least the one it ends).
    void ForgetUnusedPaths(uint64_t rounds);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
    int dpiX_;
    int dpiY_;
};

}  // namespace morvak
