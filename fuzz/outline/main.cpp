// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The balloon outline over every 16-bit W, H, corner, A and F: no overflow
// and no undefined behaviour (the sanitizers), a region that stays within
// its points, and within the window whenever the points are.

#include "../FuzzInput.h"

#include "framework/Outline.h"

#include <QGuiApplication>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <cstdlib>

using namespace Wisplet;

namespace {
constexpr int OutlinePoints = 74;
constexpr int RegionPoints = 71;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 3;
    static char a0[] = "fuzz", a1[] = "-platform", a2[] = "offscreen", *argv[] = {a0, a1, a2, nullptr};
    static QGuiApplication app(argc, argv);

    FuzzInput input(data, size);
    Outline::Params p;
    p.W = input.take<int16_t>();
    p.H = input.take<int16_t>();
    p.corner = input.take<int16_t>();   // the four corners and every value beside them
    p.A = input.take<int16_t>();
    p.F = input.take<int16_t>();

    const QList<QPoint> points = Outline::points(p);
    if (points.size() != OutlinePoints)
        std::abort();
    QRect hull(points.first(), points.first());
    for (int i = 0; i < RegionPoints; ++i)
        hull = hull.united(QRect(points.at(i), points.at(i)));
    const QRect window(QPoint(0, 0), Outline::minimumWindowSize(p));
    bool pointsInWindow = true;
    for (const QPoint &point : points)
        pointsInWindow = pointsInWindow && window.contains(point);

    const QRegion region = Outline::region(p);
    if (!hull.contains(region.boundingRect()))
        std::abort();
    if (pointsInWindow && !window.contains(region.boundingRect()))
        std::abort();
    return 0;
}
