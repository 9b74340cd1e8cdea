#pragma once
// A GDI+ font: a face resolved to an installed family, FontStyle bits and an em size in world units
// (pixels). Unknown faces draw with the fallback family and report IsKnown() false.

#include <QFont>
#include <QString>

#include "platform/FamilyMetrics.h"
#include "platform/LOGFONTW.h"

class GdiFont {
public:
    GdiFont(const QString& face, int style, float emSize);

    // The font of a LOGFONTW whose height is a line height: em size = lineHeight × em height / line
    // spacing (single precision), so that one line of text is lineHeight tall.
    static GdiFont FromLineHeight(const LOGFONTW& lf, float lineHeight);

    const QString& Face() const { return face_; }
    const QString& Family() const { return family_; }
    int Style() const { return style_; }
    float EmSize() const { return emSize_; }
    bool IsKnown() const { return known_; }
    const FamilyMetrics& Metrics() const { return metrics_; }

    // Distance between lines and from a line's top to its baseline, in world units.
    float LineSpacing() const;
    float Ascent() const;

    GdiFont WithEmSize(float emSize) const;

    // The Qt font at a whole pixel size: bold and italic from the style, no hinting, no underline or
    // strike-out (layout draws those), linked families for glyphs the family lacks.
    QFont ToQFont(int pixelSize) const;

private:
    QString face_;
    QString family_;
    int style_ = 0;
    float emSize_ = 0;
    bool known_ = false;
    FamilyMetrics metrics_;
};
