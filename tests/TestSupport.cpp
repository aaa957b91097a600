#include "TestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace WispletTest {

MessageRecorder::MessageRecorder()
{
    m_previous = Wisplet::MessageBox::setHandler([this](const QString &text, Wisplet::MessageBox::Icon icon) {
        texts.append(text);
        icons.append(icon);
    });
}

MessageRecorder::~MessageRecorder()
{
    Wisplet::MessageBox::setHandler(std::move(m_previous));
}

QWidget *visibleTopLevel(const QString &objectName)
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *w : widgets) {
        if (w->objectName() == objectName && w->isVisible())
            return w;
    }
    return nullptr;
}

struct WhenVisible::Private {
    QTimer timer;
    bool done = false;
};

WhenVisible::WhenVisible(const QString &objectName, std::function<void(QWidget *)> action)
    : d(new Private)
{
    d->timer.setInterval(10);
    QObject::connect(&d->timer, &QTimer::timeout, [this, objectName, action] {
        if (QWidget *w = visibleTopLevel(objectName)) {
            d->timer.stop();
            d->done = true;
            QPointer<QWidget> window(w);
            action(w);
            // A failed check returns from the action early: close the window,
            // so the call that waits on it ends instead of hanging the suite.
            if (QTest::currentTestFailed() && window && window->isVisible())
                window->close();
        }
    });
    d->timer.start();
}

WhenVisible::~WhenVisible()
{
    delete d;
}

bool WhenVisible::done() const
{
    return d->done;
}

} // namespace WispletTest
