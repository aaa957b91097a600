// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Draws every built-in picture of the library and writes it as a PNG.
// The three bitmaps are set pixel by pixel, since other code and hosts'
// own strips rely on their exact layout; the icons and the marker are
// drawn with QPainter. tests/tst_resources.cpp checks the result.

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Colours are written as the library stores them, 0x00BBGGRR.
constexpr QRgb bgr(std::uint32_t value)
{
    return qRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

constexpr QRgb kPaleYellow = bgr(0x00E1FFFF);  // face background of 101 and 102
constexpr QRgb kLightGrey = bgr(0x00BFBFBF);   // Flat outline
constexpr QRgb kRim = bgr(0x00D0E7E0);         // grey-green rim of Up and Down
constexpr QRgb kWhite = bgr(0x00FFFFFF);
constexpr QRgb kDarkGrey = bgr(0x00808780);
constexpr QRgb kMidGrey = bgr(0x00AFB0AF);
constexpr QRgb kMaskBlue = bgr(0x00FF0000);    // transparent colour of 103

// One face of a strip: a window of the image, offset by its row.
class Face
{
public:
    Face(QImage &image, int top) : m_image(image), m_top(top) {}
    void dot(int x, int y, QRgb c) { m_image.setPixel(x, m_top + y, c); }
    void hline(int y, int x0, int x1, QRgb c)
    {
        for (int x = x0; x <= x1; ++x)
            dot(x, y, c);
    }
    void vline(int x, int y0, int y1, QRgb c)
    {
        for (int y = y0; y <= y1; ++y)
            dot(x, y, c);
    }

private:
    QImage &m_image;
    int m_top;
};

// ---- bitmap 101: button faces, 67 x 22 each ------------------------------

constexpr int kButtonW = 67;
constexpr int kButtonH = 22;

void drawFlat(Face f)
{
    f.hline(1, 3, 63, kLightGrey);
    f.hline(20, 3, 63, kLightGrey);
    f.vline(1, 3, 18, kLightGrey);
    f.vline(65, 3, 18, kLightGrey);
    f.dot(2, 2, kLightGrey);
    f.dot(64, 2, kLightGrey);
    f.dot(2, 19, kLightGrey);
    f.dot(64, 19, kLightGrey);
}

// The rim starts three pixels from each end, so each corner needs two
// diagonal pixels to close it; the lines inside it take the shape of the
// Flat outline. Where light meets dark (top right, bottom left) the dark
// line owns the corner, as in a classic raised edge.
void drawUp(Face f)
{
    f.hline(0, 3, 63, kRim);
    f.hline(21, 3, 63, kRim);
    f.vline(0, 3, 18, kRim);
    f.vline(66, 3, 18, kRim);
    f.dot(2, 1, kRim); f.dot(1, 2, kRim);     // top left
    f.dot(64, 1, kRim); f.dot(65, 2, kRim);   // top right
    f.dot(1, 19, kRim); f.dot(2, 20, kRim);   // bottom left
    f.dot(64, 20, kRim); f.dot(65, 19, kRim); // bottom right

    f.hline(1, 3, 63, kWhite);
    f.vline(1, 3, 18, kWhite);
    f.dot(2, 2, kWhite);

    f.hline(20, 3, 63, kDarkGrey);
    f.vline(65, 3, 18, kDarkGrey);
    f.dot(64, 19, kDarkGrey);
    f.dot(64, 2, kDarkGrey);
    f.dot(2, 19, kDarkGrey);
}

// Down keeps Up's rim on the top and the left (corners included); the
// bottom and right rim move one pixel in, and the pixels Up's rim had
// there, its bottom-right corner too, turn white.
void drawDown(Face f)
{
    f.hline(0, 3, 63, kRim);
    f.vline(0, 3, 18, kRim);
    f.hline(20, 3, 63, kRim);
    f.vline(65, 3, 18, kRim);
    f.dot(2, 1, kRim); f.dot(1, 2, kRim);     // top left
    f.dot(64, 1, kRim); f.dot(65, 2, kRim);   // top right
    f.dot(1, 19, kRim); f.dot(2, 20, kRim);   // bottom left
    f.dot(64, 19, kRim);                      // bottom right, one step

    f.hline(1, 3, 63, kDarkGrey);
    f.vline(1, 3, 18, kDarkGrey);
    f.dot(2, 2, kDarkGrey);

    f.hline(21, 3, 63, kWhite);
    f.vline(66, 3, 18, kWhite);
    f.dot(64, 20, kWhite); f.dot(65, 19, kWhite);
}

QImage bitmap101()
{
    QImage image(kButtonW, 3 * kButtonH, QImage::Format_RGB32);
    image.fill(kPaleYellow);
    drawFlat(Face(image, 0 * kButtonH));
    drawUp(Face(image, 1 * kButtonH));
    drawDown(Face(image, 2 * kButtonH));
    return image;
}

// ---- bitmap 102: option bullets, 12 x 12 each ----------------------------

constexpr int kBulletCell = 12;

struct Ball
{
    QRgb light;          // body next to the highlight
    QRgb dark;           // body far from it
    QPointF highlight;   // relative to the ball's centre
    double glowRadius;   // pixels within it take `glow`; negative: none
    QRgb glow;
    double coreRadius;   // pixels within it take `core`
    QRgb core;
};

QRgb mix(QRgb a, QRgb b, double t)
{
    auto lerp = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgb(lerp(qRed(a), qRed(b)), lerp(qGreen(a), qGreen(b)), lerp(qBlue(a), qBlue(b)));
}

// Distances are measured between pixel centres and the cell's centre, so
// a radius of 5 gives a ball 10 pixels across with a one-pixel rim.
void drawBall(Face f, const Ball &ball)
{
    constexpr double kOuter = 5.0;
    constexpr double kBody = 4.0;
    constexpr double kCentre = kBulletCell / 2.0;
    for (int y = 0; y < kBulletCell; ++y) {
        for (int x = 0; x < kBulletCell; ++x) {
            const double dx = x + 0.5 - kCentre;
            const double dy = y + 0.5 - kCentre;
            const double d = std::hypot(dx, dy);
            if (d > kOuter)
                continue;
            if (d > kBody) {
                // -1 on the upper left, +1 on the lower right
                const double side = (dx + dy) / (d * std::sqrt(2.0));
                f.dot(x, y, side < -0.5 ? kDarkGrey : side < 0.2 ? kMidGrey : kWhite);
                continue;
            }
            const double h = std::hypot(dx - ball.highlight.x(), dy - ball.highlight.y());
            QRgb c = mix(ball.light, ball.dark, std::clamp(h / 6.0, 0.0, 1.0));
            if (h <= ball.glowRadius)
                c = ball.glow;
            if (h <= ball.coreRadius)
                c = ball.core;
            f.dot(x, y, c);
        }
    }
}

QImage bitmap102()
{
    const Ball flat{bgr(0x00CF302F), bgr(0x00603000), {-1.5, -1.5}, -1.0, 0, 0.0, qRgb(128, 255, 255)};
    const Ball up{qRgb(80, 128, 255), qRgb(0, 64, 208), {-1.5, -1.5}, 1.0, qRgb(96, 255, 255), 0.0, kWhite};
    const Ball down{qRgb(176, 224, 255), qRgb(96, 176, 240), {-0.5, -0.5}, 3.2, qRgb(224, 244, 255), 2.3, kWhite};
    const Ball disabled{qRgb(200, 200, 200), qRgb(128, 128, 128), {-0.5, -0.5}, -1.0, 0, 1.6, kWhite};

    QImage image(kBulletCell, 4 * kBulletCell, QImage::Format_RGB32);
    image.fill(kPaleYellow);
    drawBall(Face(image, 0 * kBulletCell), flat);
    drawBall(Face(image, 1 * kBulletCell), up);
    drawBall(Face(image, 2 * kBulletCell), down);
    drawBall(Face(image, 3 * kBulletCell), disabled);
    return image;
}

// ---- bitmap 103: the suggest bulb, 18 x 27 on mask blue ------------------

struct Run { int first, last; };

// One run of bulb pixels per row, from the top; the rest is mask blue.
constexpr Run kBulbRuns[27] = {
    {5, 12}, {3, 14}, {2, 15}, {1, 16}, {1, 16},
    {0, 17}, {0, 17}, {0, 17}, {0, 17}, {0, 17}, {0, 17},
    {1, 16}, {1, 16}, {2, 15}, {3, 14}, {3, 14}, {4, 13},
    {5, 12}, {5, 12},                                        // neck of the glass
    {5, 12}, {5, 12}, {5, 12}, {5, 12}, {5, 12}, {5, 12},    // screw base
    {5, 11}, {6, 11},                                        // contact
};
constexpr int kGlassRows = 19;

constexpr QRgb kYellow = bgr(0x0000FFFF);
constexpr QRgb kYellowGreen = bgr(0x0000FFCC);
constexpr QRgb kLightGreen = bgr(0x0000FF99);
constexpr QRgb kGreen = bgr(0x0000CC66);

QRgb glass(int x, int y, const Run &run)
{
    // Share of the way across this row: the right side falls into green.
    const double across = double(x - run.first) / (run.last - run.first);
    if (x == run.last || across > 0.9)
        return kGreen;
    if (across > 0.78)
        return kLightGreen;
    if (across > 0.62)
        return kYellowGreen;
    // Lighter yellows up to a near-white spot, upper left of the centre.
    const double h = std::hypot(x - 6.0, y - 5.0);
    if (h < 1.2)
        return qRgb(255, 255, 232);
    if (h < 2.5)
        return qRgb(255, 255, 176);
    if (h < 4.0)
        return qRgb(255, 255, 112);
    return kYellow;
}

QRgb base(int x, int y, const Run &run)
{
    if (y >= 25)
        return x == run.first || x == run.last ? qRgb(0x4D, 0x4D, 0x4D) : qRgb(0x5F, 0x5F, 0x5F);
    const bool stripe = y % 2 == 0;   // rows 20, 22, 24 catch the light
    const double across = double(x - run.first) / (run.last - run.first);
    if (across < 0.15)
        return stripe ? qRgb(0xB2, 0xB2, 0xB2) : qRgb(0x96, 0x96, 0x96);
    if (across < 0.5)
        return stripe ? qRgb(0xE0, 0xE0, 0xE0) : qRgb(0xB2, 0xB2, 0xB2);
    if (across < 0.8)
        return stripe ? qRgb(0xB2, 0xB2, 0xB2) : qRgb(0x96, 0x96, 0x96);
    return stripe ? qRgb(0x96, 0x96, 0x96) : qRgb(0x77, 0x77, 0x77);
}

QImage bitmap103()
{
    QImage image(18, 27, QImage::Format_RGB32);
    image.fill(kMaskBlue);
    for (int y = 0; y < image.height(); ++y) {
        const Run &run = kBulbRuns[y];
        for (int x = run.first; x <= run.last; ++x)
            image.setPixel(x, y, y < kGlassRows ? glass(x, y, run) : base(x, y, run));
    }
    return image;
}

// ---- icons 11 to 14, 32 x 32 with alpha ----------------------------------

constexpr int kIcon = 32;

QImage blankIcon()
{
    QImage image(kIcon, kIcon, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QRadialGradient shine(const QColor &light, const QColor &dark)
{
    QRadialGradient g(QPointF(12, 10), 20, QPointF(10, 8));
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    return g;
}

QPen roundPen(const QColor &c, double width)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QImage iconCritical()
{
    QImage image = blankIcon();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 0, 0), 1.2));
    p.setBrush(shine(QColor(255, 110, 96), QColor(192, 0, 0)));
    p.drawEllipse(QPointF(16, 16), 14.5, 14.5);
    p.setPen(roundPen(Qt::white, 3.6));
    p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
    return image;
}

// Blue speech balloon: a disc with a short tail at the lower left.
QImage iconQuestion()
{
    QImage image = blankIcon();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath balloon;
    balloon.addEllipse(QPointF(17, 14.5), 13.5, 12.5);
    QPainterPath tail;
    tail.moveTo(7, 20);
    tail.lineTo(3, 30.5);
    tail.lineTo(14, 25.5);
    tail.closeSubpath();
    p.setPen(QPen(QColor(16, 48, 128), 1.2));
    p.setBrush(shine(QColor(110, 170, 255), QColor(20, 70, 190)));
    p.drawPath(balloon.united(tail));

    QPainterPath hook;
    hook.moveTo(12.5, 10.5);
    hook.cubicTo(12.5, 5.5, 21.5, 5.5, 21.5, 10.5);
    hook.cubicTo(21.5, 14, 17, 13.5, 17, 17.5);
    p.setPen(roundPen(Qt::white, 3.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(17, 22.3), 2.0, 2.0);
    return image;
}

QImage iconExclamation()
{
    QImage image = blankIcon();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(16, 2.5);
    triangle.lineTo(30.5, 28.5);
    triangle.lineTo(1.5, 28.5);
    triangle.closeSubpath();
    QLinearGradient g(QPointF(16, 2), QPointF(16, 29));
    g.setColorAt(0, QColor(255, 240, 120));
    g.setColorAt(1, QColor(240, 190, 0));
    p.setPen(QPen(QColor(112, 80, 0), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(triangle);

    p.setPen(roundPen(Qt::black, 3.2));
    p.drawLine(QPointF(16, 10), QPointF(16, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(16, 24), 1.9, 1.9);
    return image;
}

QImage iconInformation()
{
    QImage image = blankIcon();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(16, 48, 128), 1.2));
    p.setBrush(shine(QColor(110, 170, 255), QColor(20, 70, 190)));
    p.drawEllipse(QPointF(16, 16), 14.5, 14.5);

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 8.8), 2.2, 2.2);
    QPainterPath stem;   // the "i" with a small serif on the top left and a foot
    stem.moveTo(12.5, 13);
    stem.lineTo(18, 13);
    stem.lineTo(18, 22.5);
    stem.lineTo(20, 22.5);
    stem.lineTo(20, 25);
    stem.lineTo(12, 25);
    stem.lineTo(12, 22.5);
    stem.lineTo(14, 22.5);
    stem.lineTo(14, 15.5);
    stem.lineTo(12.5, 15.5);
    stem.closeSubpath();
    p.drawPath(stem);
    return image;
}

// ---- control marker, 31 x 29: the mark on a host's design surface --------

// A small balloon with a tail and three lines of "text", drawn on whole
// pixels so that it stays crisp at its only size.
QImage marker()
{
    QImage image(31, 29, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb outline = qRgb(0, 0, 0);
    const QRgb text = qRgb(96, 96, 96);

    // Body: rows 1..19, columns 1..29, corners cut by two pixels.
    for (int y = 1; y <= 19; ++y) {
        const int inset = y == 1 || y == 19 ? 2 : y == 2 || y == 18 ? 1 : 0;
        for (int x = 1 + inset; x <= 29 - inset; ++x)
            image.setPixel(x, y, kPaleYellow);
    }
    // Tail below the body, pointing down to the left.
    for (int y = 20; y <= 26; ++y)
        for (int x = 7; x <= 7 + (26 - y); ++x)
            image.setPixel(x, y, kPaleYellow);

    Face f(image, 0);
    f.hline(0, 3, 27, outline);
    f.hline(20, 3, 6, outline);
    f.hline(20, 14, 27, outline);
    f.vline(0, 3, 17, outline);
    f.vline(30, 3, 17, outline);
    f.dot(2, 1, outline); f.dot(1, 2, outline);
    f.dot(28, 1, outline); f.dot(29, 2, outline);
    f.dot(1, 18, outline); f.dot(2, 19, outline);
    f.dot(29, 18, outline); f.dot(28, 19, outline);
    f.vline(6, 21, 27, outline);
    for (int i = 0; i <= 6; ++i)
        f.dot(14 - i, 20 + i, outline);   // the tail's slanted edge
    f.dot(7, 27, outline);

    f.hline(5, 5, 25, text);
    f.hline(9, 5, 25, text);
    f.hline(13, 5, 18, text);
    return image;
}

bool save(const QImage &image, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "draw-resources: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s  %d x %d\n", qPrintable(name), image.width(), image.height());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    const QDir dir(args.size() > 1 ? args.at(1) : QStringLiteral(WISPLET_RESOURCES_DIR));
    if (!dir.exists()) {
        std::fprintf(stderr, "draw-resources: no directory %s\n", qPrintable(dir.path()));
        return 1;
    }

    bool ok = true;
    ok &= save(bitmap101(), dir, QStringLiteral("bitmap101.png"));
    ok &= save(bitmap102(), dir, QStringLiteral("bitmap102.png"));
    ok &= save(bitmap103(), dir, QStringLiteral("bitmap103.png"));
    ok &= save(iconCritical(), dir, QStringLiteral("icon11.png"));
    ok &= save(iconQuestion(), dir, QStringLiteral("icon12.png"));
    ok &= save(iconExclamation(), dir, QStringLiteral("icon13.png"));
    ok &= save(iconInformation(), dir, QStringLiteral("icon14.png"));
    ok &= save(marker(), dir, QStringLiteral("marker.png"));
    return ok ? 0 : 1;
}
