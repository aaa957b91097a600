// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "DemoWindow.h"

#include "BalloonLauncher.h"
#include "CharacterWindow.h"
#include "EventLog.h"
#include "SettingsEditor.h"
#include "SettingsFile.h"

#include <Wisplet/Balloon.h>

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Translated where it is used: this is set before any translation is loaded.
const char *const SettingsFilter = QT_TRANSLATE_NOOP("DemoWindow", "Wisplet settings (*.json);;All files (*)");

// Adding the content to the layout makes the box its parent, whatever parent it was created with.
// The box then owns it.
QWidget *titled(const QString &title, QWidget *content, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

} // namespace

// The balloon must be made first because the editor and the launcher take it in their
// constructors; members are initialised in the order the header declares them. The character gets
// no parent, which makes it a separate window that the destructor has to delete.
DemoWindow::DemoWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_balloon(new Wisplet::Balloon(this))
    , m_character(new CharacterWindow)
    , m_editor(new SettingsEditor(m_balloon, this))
    , m_launcher(new BalloonLauncher(m_balloon, m_character, this))
    , m_log(new EventLog(this))
{
    setWindowTitle(tr("Wisplet workbench"));
    m_log->watch(m_balloon);
    connect(m_launcher, &BalloonLauncher::answered, m_log, &EventLog::add);
    hideBalloonWhileCharacterMoves();

    // The handler is set through a static function and is not tied to this window's lifetime. The
    // QPointer turns null when the window is gone, so a late call does nothing.
    QPointer<DemoWindow> self(this);
    Wisplet::Balloon::setFailureHandler([self](const QString &message, const QString &detail) {
        if (self)
            self->reportFailure(message, detail);
    });

    auto *top = new QSplitter(Qt::Horizontal, this);
    top->addWidget(titled(tr("Settings"), m_editor, top));
    top->addWidget(titled(tr("Balloons"), m_launcher, top));
    top->setChildrenCollapsible(false);
    auto *all = new QSplitter(Qt::Vertical, this);
    all->addWidget(top);
    all->addWidget(titled(tr("Events"), m_log, all));
    // Room for a dozen lines of events; the pages need no more than this.
    all->setSizes({400, 220});
    all->setChildrenCollapsible(false);
    setCentralWidget(all);

    createMenus();
    // Stretch 1 gives the hint the free width, while the permanent widget added next stays at the
    // right end.
    statusBar()->addWidget(new QLabel(tr("Drag the character anywhere; balloons follow it."), this), 1);
    // The control itself: the marker a host sees on its form.
    statusBar()->addPermanentWidget(m_balloon);
}

// The handler is cleared before anything is torn down, so no failure is reported to a
// half-destroyed window. The character is deleted by hand as it has no parent; the other widgets
// go with the window's children.
DemoWindow::~DemoWindow()
{
    Wisplet::Balloon::setFailureHandler({});
    delete m_character;
}

// File actions go through this window's own methods, which also log and refresh the editor.
// Balloon actions are connected straight to the control, so it must already exist when this runs.
void DemoWindow::createMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open settings…"), QKeySequence::Open, this, &DemoWindow::openSettings);
    file->addAction(tr("&Save settings…"), QKeySequence::Save, this, &DemoWindow::saveSettings);
    file->addAction(tr("&Reset settings"), this, &DemoWindow::resetSettings);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    QMenu *balloon = menuBar()->addMenu(tr("&Balloon"));
    balloon->addAction(tr("&Close the balloon that is up"), m_balloon, &Wisplet::Balloon::closeBalloon);
    balloon->addAction(tr("&Hide tip"), m_balloon, &Wisplet::Balloon::HideTipBalloon);
    balloon->addAction(tr("Hide &suggest bulb"), m_balloon, &Wisplet::Balloon::HideSuggest);
    balloon->addSeparator();
    // This and the next action make the same calls as a drag of the character does, but whatever
    // MoveStyle is set.
    balloon->addAction(tr("Move the balloon &out of the way"), QKeySequence(Qt::CTRL | Qt::Key_H), m_balloon,
                       &Wisplet::Balloon::HideBalloonToMove);
    balloon->addAction(tr("Move the balloon &back to the character"), QKeySequence(Qt::CTRL | Qt::Key_B),
                       m_balloon, &Wisplet::Balloon::MoveBalloonToCharacter);
    balloon->addSeparator();
    balloon->addAction(tr("&About Wisplet"), m_balloon, &Wisplet::Balloon::About);
}

void DemoWindow::openSettings()
{
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Open settings"), QString(), tr(SettingsFilter));
    // An empty name means the dialog was cancelled, which is neither logged nor reported.
    if (fileName.isEmpty())
        return;
    SettingsFile file(m_balloon);
    // On failure the reason goes to both the log and a box, and the method returns before the
    // success line.
    if (!file.open(fileName)) {
        m_log->add(file.errorString());
        QMessageBox::warning(this, tr("Open settings"), file.errorString());
        return;
    }
    // A load tells no one: show what the control holds now.
    m_editor->refresh();
    m_log->add(tr("Opened the settings in %1").arg(fileName));
}

// Works like openSettings() but needs no refresh of the editor, since saving is not meant to
// change what the control holds.
void DemoWindow::saveSettings()
{
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Save settings"), QStringLiteral("balloon.json"),
                                                          tr(SettingsFilter));
    if (fileName.isEmpty())
        return;
    SettingsFile file(m_balloon);
    if (!file.save(fileName)) {
        m_log->add(file.errorString());
        QMessageBox::warning(this, tr("Save settings"), file.errorString());
        return;
    }
    m_log->add(tr("Saved the settings to %1").arg(fileName));
}

void DemoWindow::resetSettings()
{
    m_balloon->ResetProperties();
    // Must come after the reset, so that the editor shows the values that result from it.
    m_editor->refresh();
    m_log->add(QStringLiteral("ResetProperties()"));
}

// Receives each failure from the handler set in the constructor. Every one is logged with its
// detail; the box shows the message alone, and not for a failed fetch.
void DemoWindow::reportFailure(const QString &message, const QString &detail)
{
    // Passing both strings to one arg() call fills the markers in a single pass, so a "%2" inside
    // the message is left as text. Message "A" with detail "B" is logged as "A (B)".
    m_log->add(detail.isEmpty() ? message : QStringLiteral("%1 (%2)").arg(message, detail));
    // The library's own box never shows a failed fetch (Balloon::setFailureHandler):
    // keep it so, and show the rest as the box would.
    if (message.endsWith(QLatin1String(": the picture was not fetched")))
        return;
    QMessageBox::warning(this, QStringLiteral("Wisplet"), message);
}

// MoveStyle is read inside the handlers, at each signal, so a changed setting counts from the next
// signal without reconnecting. The character emits moveStarted on a left press, so even a click
// without movement hides the balloon and brings it back on release. The control is the context
// object, which ends the connections when it is destroyed.
void DemoWindow::hideBalloonWhileCharacterMoves()
{
    // With wpMoveHiding the host itself hides the balloon around a move.
    connect(m_character, &CharacterWindow::moveStarted, m_balloon, [this] {
        if (m_balloon->MoveStyle() == Wisplet::wpMoveHiding)
            m_balloon->HideBalloonToMove();
    });
    connect(m_character, &CharacterWindow::moveFinished, m_balloon, [this] {
        if (m_balloon->MoveStyle() == Wisplet::wpMoveHiding)
            m_balloon->MoveBalloonToCharacter();
    });
}
