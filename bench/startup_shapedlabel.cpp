// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The other baseline of bench_startup: the least a Qt program does to put a
// shaped window with a text on the screen. A frameless top-most tool window
// (still managed by the window manager), its mask a rounded body with a tail
// below, one label. It waits until it is ended.

#include <QApplication>
#include <QLabel>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

namespace {
constexpr int Margin = 16;
constexpr int Radius = 12;
constexpr int TailHeight = 20;

QRegion balloonShape(const QRect &body)
{
    const int d = 2 * Radius;
    QRegion shape = QRegion(body.adjusted(Radius, 0, -Radius, 0)) + QRegion(body.adjusted(0, Radius, 0, -Radius));
    shape += QRegion(QRect(body.topLeft(), QSize(d, d)), QRegion::Ellipse);
    shape += QRegion(QRect(body.right() - d + 1, body.top(), d, d), QRegion::Ellipse);
    shape += QRegion(QRect(body.left(), body.bottom() - d + 1, d, d), QRegion::Ellipse);
    shape += QRegion(QRect(body.right() - d + 1, body.bottom() - d + 1, d, d), QRegion::Ellipse);
    const QPolygon tail{QPoint(body.left() + 2 * Radius, body.bottom()), QPoint(body.left() + 4 * Radius, body.bottom()),
                        QPoint(body.left() + Radius, body.bottom() + TailHeight)};
    return shape + QRegion(tail);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(QStringLiteral("Editor"));
    auto *label = new QLabel(QStringLiteral("Save the file?"), &window);
    label->move(Margin, Margin);
    label->adjustSize();
    const QRect body(0, 0, label->width() + 2 * Margin, label->height() + 2 * Margin);
    window.resize(body.width(), body.height() + TailHeight);
    window.setMask(balloonShape(body));
    window.move(600, 500 - window.height());
    window.show();
    return app.exec();
}
