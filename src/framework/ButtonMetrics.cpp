#include "framework/ButtonMetrics.h"

#include "core/Conversions.h"

namespace Wisplet::ButtonMetrics {

namespace {
constexpr int InsetXTwips = 90;
constexpr int InsetYTwips = 60;
constexpr int DotStepTwips = 30;
} // namespace

Sizes sizeButtons(QSize strip, int faces, int captionHeight, double twipsPerPixelY)
{
    const double faceHeight = faces > 0 ? double(strip.height()) / faces : 0.0;
    Sizes s{};
    s.boxWidth = strip.width();
    s.boxHeight = faceHeight;
    s.captionTop = int(Conversions::roundHalfEven(faceHeight / 2 - captionHeight / 2.0));
    s.restingTopTwips = toTwips(s.captionTop, twipsPerPixelY);
    const int faceTwips = toTwips(faceHeight, twipsPerPixelY);
    s.upOffsetTwips = ButtonState::Up * faceTwips;
    s.downOffsetTwips = ButtonState::Down * faceTwips;
    return s;
}

QList<QPoint> focusDots(int widthTwips, int heightTwips)
{
    const int right = widthTwips - InsetXTwips;
    const int bottom = heightTwips - InsetYTwips;
    QList<QPoint> dots;
    for (int x = InsetXTwips; x <= right; x += DotStepTwips)
        dots.append(QPoint(x, InsetYTwips));
    for (int x = InsetXTwips; x <= right; x += DotStepTwips)
        dots.append(QPoint(x, bottom));
    for (int y = InsetYTwips; y <= bottom; y += DotStepTwips)
        dots.append(QPoint(InsetXTwips, y));
    for (int y = InsetYTwips; y <= bottom; y += DotStepTwips)
        dots.append(QPoint(right, y));
    return dots;
}

int toPixels(double twips, double twipsPerPixel)
{
    return int(Conversions::roundHalfEven(twips / twipsPerPixel));
}

QPoint toPixels(QPoint twips, double twipsPerPixelX, double twipsPerPixelY)
{
    return QPoint(toPixels(twips.x(), twipsPerPixelX), toPixels(twips.y(), twipsPerPixelY));
}

int toTwips(double pixels, double twipsPerPixel)
{
    return int(Conversions::roundHalfEven(pixels * twipsPerPixel));
}

} // namespace Wisplet::ButtonMetrics
