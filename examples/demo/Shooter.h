// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class DemoWindow;
class QImage;

// Takes the pictures of the documentation: shows one kind of balloon beside
// the character, waits until it is on the screen, saves the screen there
// (cropped to the balloon and the character, or all of it), closes the
// balloon and ends the program, with exit code 0 once the picture is saved.
class Shooter : public QObject
{
    Q_OBJECT
public:
    enum class Area { BalloonAndCharacter, Screen };
    Shooter(DemoWindow *demo, const QString &fileName, Area area);

    // The kinds shoot() takes, in the order of the gallery.
    static QStringList kinds();
    // Starts on \a kind; false when there is no such kind.
    bool shoot(const QString &kind);
    // Whether \a picture shows nothing: null, or every pixel one colour. A
    // screen that cannot be read comes back so (black, from a compositor's
    // XWayland, whose root window holds no picture of the screen).
    static bool showsNothing(const QImage &picture);

private:
    void showKind(const QString &kind);
    void lookForBalloon();
    void grab(QWidget *balloon);
    void finish(int exitCode);

    DemoWindow *m_demo;
    QString m_fileName;
    Area m_area;
    QTimer m_poll;
    QElapsedTimer m_waited;
};
