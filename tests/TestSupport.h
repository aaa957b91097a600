#pragma once

// Fixtures shared by the suites: a recorder for the message box seam and a
// helper that answers a waiting balloon from inside its wait loop.

#include "host/MessageBox.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace WispletTest {

/*! Records every message box the code under test shows, instead of blocking
    on a real one; restores the real box when it goes out of scope. */
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    QStringList texts;
    QList<Wisplet::MessageBox::Icon> icons;

private:
    Wisplet::MessageBox::Handler m_previous;
};

/*! Runs \a action once a visible top-level widget named \a objectName exists
    (polled from a timer, so it also fires inside a modal or waiting call).
    When a check in \a action fails, the window is closed, so the waiting
    call returns. done() tells whether it fired. */
class WhenVisible
{
public:
    WhenVisible(const QString &objectName, std::function<void(QWidget *)> action);
    ~WhenVisible();
    bool done() const;

private:
    struct Private;
    Private *d;
};

/*! The visible top-level widget named \a objectName, or nullptr. */
QWidget *visibleTopLevel(const QString &objectName);

} // namespace WispletTest
