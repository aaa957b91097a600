// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The shape of a colour-keyed picture (the suggest bulb's window shape), on
// 1024 x 1024 pictures, against what a user already pays in the same run:
// one pass that only counts the pixels that differ from the key (the least
// any shape must do), and Qt's own way to a region, createMaskFromColor()
// followed by QRegion(QBitmap). A round blob has one run per row; a
// checkerboard of single pixels is the worst case, a rectangle for every
// other pixel. Then the shape alone as the picture grows.
//   bench_colourkeyshape [--json FILE] [Google Benchmark flags]
// Exits 1 when a goal is missed or the shapes disagree.

#include "BenchPlatform.h"
#include "BenchResults.h"
#include "Rounds.h"

#include "framework/ColourKeyShape.h"

#include <QApplication>
#include <QBitmap>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace Wisplet;
using WispletBench::BenchResults;
using WispletBench::median;

namespace {

const QColor Key(0, 0, 255);   // the built-in bulb's mask blue
constexpr int Side = 1024;
constexpr int Rounds = 41;

QImage roundBlob(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Key);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 230, 0));
    painter.drawEllipse(QRect(side / 16, side / 16, side - side / 8, side - side / 8));
    return image;
}

QImage checkerboard(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            row[x] = (x + y) % 2 ? qRgb(255, 230, 0) : Key.rgb();
    }
    return image;
}

// One pass over the same pixels, counting those that differ from the key.
int opaquePixels(const QImage &image, const QColor &key)
{
    const QRgb rgb = key.rgb() & 0xFFFFFF;
    const int width = image.width();
    const int height = image.height();
    int count = 0;
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            count += (row[x] & 0xFFFFFF) != rgb;
    }
    return count;
}

QRegion qtMaskRegion(const QImage &image, const QColor &key)
{
    return QRegion(QBitmap::fromImage(image.createMaskFromColor(key.rgb(), Qt::MaskInColor)));
}

struct Comparison {
    const char *name;
    QImage image;
    const char *reference;
    std::function<void(const QImage &)> referenceRun;
    double goal;          // the ratio shape / reference must stay under (0: no goal)
    bool goalIncluded;    // the goal itself still counts as met
    std::vector<double> shape;       // seconds
    std::vector<double> against;
};

double timed(const std::function<void()> &run)
{
    QElapsedTimer clock;
    clock.start();
    run();
    return double(clock.nsecsElapsed()) / 1e9;
}

// Both in every round, taking turns going first.
void compare(benchmark::State &state, Comparison &c)
{
    bool shapeFirst = true;
    int rects = 0;
    for (auto _ : state) {
        double shape = 0;
        double against = 0;
        const auto runShape = [&] {
            shape = timed([&] {
                const QRegion region = ColourKeyShape::region(c.image, Key);
                rects = region.rectCount();
                benchmark::DoNotOptimize(region);
            });
        };
        const auto runReference = [&] { against = timed([&] { c.referenceRun(c.image); }); };
        if (shapeFirst) {
            runShape();
            runReference();
        } else {
            runReference();
            runShape();
        }
        shapeFirst = !shapeFirst;
        state.SetIterationTime(shape);
        c.shape.push_back(shape);
        c.against.push_back(against);
    }
    state.counters["shape_ms"] = median(c.shape) * 1e3;
    state.counters["reference_ms"] = median(c.against) * 1e3;
    state.counters["ratio"] = median(c.shape) / median(c.against);
    state.counters["rects"] = rects;
}

void BM_ShapeBySize(benchmark::State &state)
{
    const QImage image = roundBlob(int(state.range(0)));
    int rects = 0;
    for (auto _ : state) {
        const QRegion region = ColourKeyShape::region(image, Key);
        rects = region.rectCount();
        benchmark::DoNotOptimize(region);
    }
    state.counters["rects"] = rects;
    state.counters["pixels/s"] = benchmark::Counter(double(image.width()) * image.height(),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char **argv)
{
    BenchResults results("bench_colourkeyshape", argc, argv);
    WispletBench::preparePlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    const auto count = [](const QImage &image) { benchmark::DoNotOptimize(opaquePixels(image, Key)); };
    const auto qtMask = [](const QImage &image) { benchmark::DoNotOptimize(qtMaskRegion(image, Key)); };
    std::vector<Comparison> comparisons;
    comparisons.push_back({"RoundBlob", roundBlob(Side), "one-pass pixel count", count, 3.5, true, {}, {}});
    comparisons.push_back({"Checkerboard", checkerboard(Side), "createMaskFromColor + QRegion(QBitmap)", qtMask, 1.0, false, {}, {}});
    comparisons.push_back({"RoundBlob", roundBlob(Side), "createMaskFromColor + QRegion(QBitmap)", qtMask, 0, false, {}, {}});

    // Fast and wrong would prove nothing: both ways must give the same pixels.
    bool failed = false;
    for (const Comparison &c : comparisons) {
        const QRegion shape = ColourKeyShape::region(c.image, Key);
        const QRegion qt = qtMaskRegion(c.image, Key);
        if (!shape.xored(qt).isEmpty()) {
            std::printf("%s: the shape differs from Qt's mask region\n", c.name);
            failed = true;
        }
    }
    if (!results.check("the shapes agree with Qt's mask region", !failed))
        return results.finish();

    for (Comparison &c : comparisons) {
        const std::string name = std::string("Shape/") + c.name + "/vs " + c.reference;
        benchmark::RegisterBenchmark(name.c_str(), [&c](benchmark::State &state) { compare(state, c); })
            ->UseManualTime()
            ->Iterations(Rounds)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("ShapeBySize/RoundBlob", BM_ShapeBySize)
        ->Arg(64)->Arg(256)->Arg(1024)->Arg(2048)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\ncolour-keyed shape of %d x %d pictures (median of %d rounds)\n", Side, Side, Rounds);
    for (const Comparison &c : comparisons) {
        if (c.shape.empty())
            continue;
        const double shape = median(c.shape);
        const double against = median(c.against);
        const double ratio = shape / against;
        const std::string key = std::string(c.name) + " vs " + c.reference;
        results.figure(key + "/shape_ms", shape * 1e3, "ms");
        results.figure(key + "/reference_ms", against * 1e3, "ms");
        std::printf("  %-12s shape %8.3f ms   %-38s %8.3f ms   ratio %.2f", c.name, shape * 1e3, c.reference,
                    against * 1e3, ratio);
        if (c.goal > 0) {
            const bool ok = results.goal(key + "/ratio", ratio,
                                         c.goalIncluded ? BenchResults::Bound::AtMost : BenchResults::Bound::Below,
                                         c.goal);
            std::printf(" (goal %s %.1f) %s", c.goalIncluded ? "<=" : "<", c.goal, ok ? "ok" : "MISSED");
        }
        else
            results.figure(key + "/ratio", ratio, "x");
        std::printf("\n");
    }
    return results.finish();
}
