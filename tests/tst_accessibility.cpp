// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/FormBalloon.h>

#include "control/Globals_p.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Wisplet;
using WispletTest::WhenVisible;

// Every balloon kind as a screen reader meets it: the window, the tree of
// its controls with their roles, names and actions, what a press does, and
// the announcement of the kinds that come up without the focus.
class tst_Accessibility : public QObject
{
    Q_OBJECT
public:
    // The kind of balloon a data row asks for. Several kinds share one window class and differ in
    // title, icon or prompt, which is what decides the window's accessible name. Q_ENUM registers
    // the type with the meta-object system, so a failed comparison can print the enumerator's
    // name.
    enum Kind { Message, MessageWithIcon, MessageUntitled, Input, Form, FormUntitled, Tip, Bulb };
    Q_ENUM(Kind)

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void treeAsRead_data();
    void treeAsRead();
    void pressAnswers_data();
    void pressAnswers();
    void announcedWithoutFocus_data();
    void announcedWithoutFocus();
    void labelledAsQtsDialogs_data();
    void labelledAsQtsDialogs();
    void optionIsOneNode();
    void arrowKeysMoveTheFocus_data();
    void arrowKeysMoveTheFocus();
};

namespace {
QString windowName(tst_Accessibility::Kind kind)
{
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // without a window name. The return after the switch covers values outside the enumeration.
    switch (kind) {
    case tst_Accessibility::Message:
    case tst_Accessibility::MessageWithIcon:
    case tst_Accessibility::MessageUntitled:
    case tst_Accessibility::Input:
        return QStringLiteral("frmBalloon");
    case tst_Accessibility::Form:
    case tst_Accessibility::FormUntitled:
        return QStringLiteral("frmFormBalloon");
    case tst_Accessibility::Tip:
        return QStringLiteral("frmTipBalloon");
    case tst_Accessibility::Bulb:
        return QStringLiteral("frmSuggest");
    }
    return QString();
}

// Options with access keys, the second disabled; a text box; two buttons.
void fillForm(clsFrmBalloon &form, const QString &title)
{
    // The untitled form goes without an icon too. A message balloon with an icon and no title
    // shows "Wisplet" as its title, while the FormUntitled row expects the prompt to name the
    // window.
    form.setIcon(title.isEmpty() ? wpNone : wpIconQuestion);
    form.setTitle(title);
    form.setMessage(QStringLiteral("Which &colour?"));
    form.OptionButtons()->Add(QStringLiteral("&Red"));
    // The disabled option sits between two enabled ones, and several tests rely on that: it is
    // listed without a press action, pressing it does nothing, and the arrow keys go from option 0
    // straight to option 2 and back.
    form.OptionButtons()->Add(QStringLiteral("&Green"), 0, false);
    form.OptionButtons()->Add(QStringLiteral("&Blue"));
    form.setTextBox(true);
    // This text comes back as the second argument of the form's click signals, so "Layer 1" ends
    // the expected outcomes in pressAnswers_data().
    form.setTBoxText(QStringLiteral("Layer 1"));
    form.Buttons()->Add(QStringLiteral("&Create"));
    form.Buttons()->Add(QStringLiteral("&Skip"));
}

// Shows a balloon of \a kind, runs \a act on its window once it is up, then
// closes it unless \a act ended it. What a waiting call returned goes to
// \a returned ("MsgBalloon N", "InputBalloon text").
void whileUp(Balloon &balloon, tst_Accessibility::Kind kind, const std::function<void(QWidget *)> &act,
             QStringList *returned = nullptr)
{
    const QString name = windowName(kind);
    // Ends a window left open by a failed check, so a waiting call returns.
    const auto actAndEnd = [&act](QWidget *w) {
        // The callback may press a button that ends the balloon and deletes its window. The guard
        // is null in that case, so w is not touched again after the callback.
        QPointer<QWidget> guard(w);
        act(w);
        if (guard && guard->isVisible())
            guard->close();
    };
    switch (kind) {
    case tst_Accessibility::Message:
    case tst_Accessibility::MessageWithIcon:
    case tst_Accessibility::MessageUntitled: {
        // MsgBalloon() does not return until the balloon is answered or closed, so the watcher
        // must exist before the call. The callback therefore runs inside the call, and the result
        // is appended only after the callback has finished.
        WhenVisible up(name, actAndEnd);
        // Three variants: a title with three buttons, an icon without a title, and neither icon
        // nor title. The last prompt holds an "&", which the tree test expects to be read as
        // shown.
        const std::int32_t result = kind == tst_Accessibility::Message
                ? balloon.MsgBalloon(QStringLiteral("Save the changes?"), wpYesNoCancel, QStringLiteral("Unsaved work"))
                : kind == tst_Accessibility::MessageWithIcon
                ? balloon.MsgBalloon(QStringLiteral("Printer out of paper."), wpOKOnly + wpExclamation)
                : balloon.MsgBalloon(QStringLiteral("Delete the &file?"), wpOKCancel);
        QVERIFY2(up.done(), "the message balloon never showed");
        if (returned)
            returned->append(QStringLiteral("MsgBalloon %1").arg(result));
        return;
    }
    case tst_Accessibility::Input: {
        WhenVisible up(name, actAndEnd);
        // "Ann" is the preset text. No test types into the box, so pressing Ok hands the same text
        // back and the outcome reads "InputBalloon Ann".
        const QString text = balloon.InputBalloon(QStringLiteral("Your &name?"), QStringLiteral("Sign in"),
                                                  QStringLiteral("Ann"));
        QVERIFY2(up.done(), "the input balloon never showed");
        if (returned)
            returned->append(QStringLiteral("InputBalloon %1").arg(text));
        return;
    }
    case tst_Accessibility::Form:
    case tst_Accessibility::FormUntitled:
        // The form is filled before it is shown. Modeless style lets ShowFormBalloon() return with
        // the balloon still up, so the callback can be run directly below instead of through a
        // watcher.
        fillForm(*balloon.FormBalloon(), kind == tst_Accessibility::Form ? QStringLiteral("New layer") : QString());
        balloon.FormBalloon()->setShowStyle(wpModeless);
        balloon.ShowFormBalloon();
        break;
    case tst_Accessibility::Tip:
        // The 4 is the id that OnTipClose reports back, as in the expected "OnTipClose 4" followed
        // by the state of the check box.
        balloon.TipBalloon(QStringLiteral("Save often."), 4, true, QStringLiteral("Don't remind me"));
        break;
    case tst_Accessibility::Bulb:
        // The id 6 comes back through OnSuggestClick, giving the expected "OnSuggestClick 6".
        balloon.Suggest(6);
        break;
    }
    // Only the kinds whose call returns at once get here; message and input balloons have returned
    // above. Their window must already be visible at this point, as nothing here waits for it.
    QWidget *w = WispletTest::visibleTopLevel(name);
    QVERIFY2(w, "the balloon is not up");
    actAndEnd(w);
}

// The object names of what labels \a node, as a reader finds them.
QStringList labelledBy(QAccessibleInterface *node)
{
    // A labelling node without an object is written as "?", so it still shows up as a difference
    // in the comparison instead of being dropped.
    QStringList names;
    for (const auto &relation : node->relations(QAccessible::Label))
        names.append(relation.first->object() ? relation.first->object()->objectName() : QStringLiteral("?"));
    return names;
}

QString roleName(QAccessible::Role role)
{
    // Gives the enumerator's own name, such as "Button" or "EditableText". The expected strings in
    // treeAsRead_data() are spelled with these names.
    return QLatin1String(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// The controls a screen reader offers, in its order: role, name and the
// press or toggle action when there is one. Labels, pictures and hidden
// widgets are left out. Checks on the way that each child knows its parent
// and its place, as a reader walking the tree up and down relies on.
void readControls(QAccessibleInterface *node, QStringList &controls)
{
    // Walks depth first, a node before its children, so the list follows the order of the tree. A
    // failed check returns from the current level only and the levels above continue, which is why
    // treeAsRead() asks for currentTestFailed() before it compares the list.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        QVERIFY(child);
        QCOMPARE(child->parent(), node);
        QCOMPARE(node->indexOfChild(child), i);
        // Skips the whole branch, since the recursion comes further down. The parent and index
        // checks above have already been made for the invisible node itself.
        if (child->state().invisible)
            continue;
        const QAccessible::Role role = child->role();
        if (role == QAccessible::Button || role == QAccessible::Link || role == QAccessible::EditableText
            || role == QAccessible::CheckBox) {
            QString entry = QStringLiteral("%1 \"%2\"").arg(roleName(role), child->text(QAccessible::Name));
            // A control without an action interface, or with neither of the two actions, is listed
            // by role and name alone. The disabled option thus reads Link "Green", while an
            // enabled one reads Link "Red" Press.
            const QStringList actions = child->actionInterface() ? child->actionInterface()->actionNames() : QStringList();
            for (const QString &action :
                 {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
                if (actions.contains(action))
                    entry += QLatin1Char(' ') + action;
            }
            controls.append(entry);
        }
        readControls(child, controls);
    }
}

// Searches depth first below the given node and returns the first match, or null if there is none.
// The node itself is not compared: the bulb's window and its button are both named "Suggestion",
// and starting from the window this finds the button.
QAccessibleInterface *findControl(QAccessibleInterface *node, const QString &name)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        // Static text is passed over so that a label with the same wording is not taken for the
        // control. Its children are still searched. Unlike readControls(), this does not leave out
        // invisible nodes.
        if (child->role() != QAccessible::StaticText && child->text(QAccessible::Name) == name)
            return child;
        if (QAccessibleInterface *found = findControl(child, name))
            return found;
    }
    return nullptr;
}

// Sees the events Qt hands to assistive technology, for as long as it lives.
class UpdateRecorder
{
public:
    // The instance pointer is set before the handler is installed, because record() follows it
    // without a null check. The events are recorded and not passed on to the previous handler. Use
    // one recorder at a time: a second would take over the shared pointer and clear it when it
    // ends.
    UpdateRecorder() { s_instance = this; m_previous = QAccessible::installUpdateHandler(record); }
    ~UpdateRecorder()
    {
        // The previous handler goes back first, so that record() can no longer be called once the
        // pointer is cleared.
        QAccessible::installUpdateHandler(m_previous);
        s_instance = nullptr;
    }
    // Object and event type in order of arrival. The object is kept as an address for comparison
    // and must not be followed, since it may have been deleted by the time the list is read.
    QList<QPair<QObject *, QAccessible::Event>> seen;

private:
    static void record(QAccessibleEvent *event) { s_instance->seen.append({event->object(), event->type()}); }
    // Qt takes a plain function pointer as its update handler, with no room for an object, so the
    // static record() finds its recorder through this pointer.
    static inline UpdateRecorder *s_instance = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
};
} // namespace

void tst_Accessibility::initTestCase()
{
    // A run meant to have a bridge must get one: it connects once the loop runs.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        QTRY_VERIFY(QAccessible::isActive());
}

void tst_Accessibility::init()
{
    WispletTest::failOnStrayWarnings();
    // A balloon still counted as visible would upset the next test. Qt Test does not run the test
    // function when init() fails, so the fault is reported here and not as a confusing failure
    // later.
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
    // Set afresh before every data row, as init() runs for each of them, so a row does not depend
    // on the values an earlier one left behind.
    basGlobales.gCharacterLeft = 300;
    basGlobales.gCharacterTop = 400;
    basGlobales.gCharacterWidth = 128;
}

void tst_Accessibility::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_Accessibility::treeAsRead_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("controls");
    // What takes the focus is read as a dialog; what comes up without it is announced as a notification.
    QTest::addColumn<QAccessible::Role>("role");

    // The leading space matches the one readControls() puts before an action, so the pieces join
    // to Button "Yes" Press.
    const QString press = QStringLiteral(" Press");
    QTest::newRow("message: its title names it") << Message << QStringLiteral("Unsaved work") << QStringLiteral("Save the changes?")
                                                 << QStringList{QStringLiteral("Button \"Yes\"") + press,
                                                                QStringLiteral("Button \"No\"") + press,
                                                                QStringLiteral("Button \"Cancel\"") + press}
            << QAccessible::Dialog;
    // The title the window shows in place of an empty one beside an icon.
    QTest::newRow("message: icon without title") << MessageWithIcon << QStringLiteral("Wisplet")
                                                 << QStringLiteral("Printer out of paper.")
                                                 << QStringList{QStringLiteral("Button \"Ok\"") + press}
            << QAccessible::Dialog;
    // A prompt is no control: its "&" is text, read as shown.
    QTest::newRow("message: the prompt names it, its \"&\" as shown")
            << MessageUntitled << QStringLiteral("Delete the &file?") << QStringLiteral("Delete the &file?")
            << QStringList{QStringLiteral("Button \"Ok\"") + press, QStringLiteral("Button \"Cancel\"") + press}
            << QAccessible::Dialog;
    // The text box takes the prompt as its name, "&" included, and is listed without an action.
    QTest::newRow("input: the prompt names the text box")
            << Input << QStringLiteral("Sign in") << QStringLiteral("Your &name?")
            << QStringList{QStringLiteral("EditableText \"Your &name?\""), QStringLiteral("Button \"Ok\"") + press,
                           QStringLiteral("Button \"Cancel\"") + press}
            << QAccessible::Dialog;
    // Links in the order they stand, the disabled one without a press.
    const QStringList formControls{QStringLiteral("Link \"Red\"") + press, QStringLiteral("Link \"Green\""),
                                   QStringLiteral("Link \"Blue\"") + press, QStringLiteral("EditableText \"Which &colour?\""),
                                   QStringLiteral("Button \"Create\"") + press, QStringLiteral("Button \"Skip\"") + press};
    // Captions and the prompt treat "&" differently: the button "&Create" marks an access key and
    // reads "Create", while the prompt keeps its "&" both as the window's description and as the
    // text box's name.
    QTest::newRow("form: title, links, text box, buttons") << Form << QStringLiteral("New layer") << QStringLiteral("Which &colour?")
                                                           << formControls
            << QAccessible::Dialog;
    QTest::newRow("form: the prompt names it") << FormUntitled << QStringLiteral("Which &colour?")
                                               << QStringLiteral("Which &colour?") << formControls
            << QAccessible::Dialog;
    // The description is expected to be empty, so the tip's text is not read a second time with
    // the window. The check box offers Toggle where buttons offer Press.
    QTest::newRow("tip: named once, its text in its label") << Tip << QStringLiteral("Tip") << QString()
                                            << QStringList{QStringLiteral("CheckBox \"Don't remind me\" Toggle"),
                                                           QStringLiteral("Button \"Ok\"") + press}
            << QAccessible::Notification;
    QTest::newRow("bulb: one button") << Bulb << QStringLiteral("Suggestion") << QString()
                                      << QStringList{QStringLiteral("Button \"Suggestion\"") + press}
            << QAccessible::Notification;
}

void tst_Accessibility::treeAsRead()
{
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QStringList, controls);
    QFETCH(QAccessible::Role, role);

    Balloon balloon;
    // A failed check inside the callback returns from the callback only. This flag is set on its
    // last line, so the check after whileUp() also fails when the callback stopped early or did
    // not run at all.
    bool checked = false;
    whileUp(balloon, kind, [&](QWidget *w) {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(w);
        QVERIFY(window);
        QCOMPARE(window->role(), role);
        QCOMPARE(window->text(QAccessible::Name), name);
        QCOMPARE(window->text(QAccessible::Description), description);
        QStringList seen;
        readControls(window, seen);
        // readControls() may have stopped part of the way, leaving a short list. Comparing it
        // would add a second, misleading failure to the real one.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(seen, controls);
        checked = true;
    });
    QVERIFY(checked);
}

void tst_Accessibility::pressAnswers_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("presses");   // controls by name: press, or toggle a check box
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QStringList>("outcome");

    QTest::newRow("message: No") << Message << QStringList{QStringLiteral("No")} << true
                                 << QStringList{QStringLiteral("MsgBalloon %1").arg(wpNo)};
    QTest::newRow("message: Cancel") << Message << QStringList{QStringLiteral("Cancel")} << true
                                     << QStringList{QStringLiteral("MsgBalloon %1").arg(wpCancel)};
    QTest::newRow("input: Ok hands back the text") << Input << QStringList{QStringLiteral("Ok")} << true
                                                   << QStringList{QStringLiteral("InputBalloon Ann")};
    QTest::newRow("form: second button") << Form << QStringList{QStringLiteral("Skip")} << true
                                         << QStringList{QStringLiteral("OnFrmBlnButtonClick 2 Layer 1")};
    // The index counts from one and includes the disabled option: Red is 1, Green 2 and Blue 3.
    QTest::newRow("form: third option") << Form << QStringList{QStringLiteral("Blue")} << true
                                        << QStringList{QStringLiteral("OnFrmBlnOptionClick 3 Layer 1")};
    // The balloon has to stay up after this press. whileUp() then closes it, and that must not
    // report a click either, as the expected outcome is empty.
    QTest::newRow("form: a disabled option does nothing") << Form << QStringList{QStringLiteral("Green")} << false
                                                          << QStringList{};
    QTest::newRow("tip: Ok") << Tip << QStringList{QStringLiteral("Ok")} << true
                             << QStringList{QStringLiteral("OnTipClose 4 %1").arg(wpUnchecked)};
    // The first press ticks the box and must leave the balloon up, because the loop checks for a
    // visible window before each press. The second ends it, and the signal carries wpChecked where
    // the row above expects wpUnchecked.
    QTest::newRow("tip: box ticked, then Ok") << Tip << QStringList{QStringLiteral("Don't remind me"), QStringLiteral("Ok")}
                                              << true << QStringList{QStringLiteral("OnTipClose 4 %1").arg(wpChecked)};
    QTest::newRow("bulb") << Bulb << QStringList{QStringLiteral("Suggestion")} << true
                          << QStringList{QStringLiteral("OnSuggestClick 6")};
}

void tst_Accessibility::pressAnswers()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, presses);
    QFETCH(bool, ends);
    QFETCH(QStringList, outcome);

    Balloon balloon;
    // Signals and return values are written into one list in a common form, so a single comparison
    // covers what was reported, with which arguments, in which order, and that nothing else came.
    QStringList seen;
    connect(&balloon, &Balloon::OnFrmBlnButtonClick, this, [&seen](std::int16_t index, const QString &text) {
        seen.append(QStringLiteral("OnFrmBlnButtonClick %1 %2").arg(index).arg(text));
    });
    connect(&balloon, &Balloon::OnFrmBlnOptionClick, this, [&seen](std::int16_t index, const QString &text) {
        seen.append(QStringLiteral("OnFrmBlnOptionClick %1 %2").arg(index).arg(text));
    });
    connect(&balloon, &Balloon::OnTipClose, this, [&seen](std::int16_t id, std::int16_t value) {
        seen.append(QStringLiteral("OnTipClose %1 %2").arg(id).arg(value));
    });
    connect(&balloon, &Balloon::OnSuggestClick, this, [&seen](std::int16_t id) {
        seen.append(QStringLiteral("OnSuggestClick %1").arg(id));
    });
    bool endedByPress = false;
    whileUp(balloon, kind, [&](QWidget *w) {
        QPointer<QWidget> window(w);
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(w);
        for (const QString &name : std::as_const(presses)) {
            // Checked before every press, since an earlier one may have ended the balloon. The
            // root interface belongs to the window and may only be used while the window exists.
            QVERIFY(window && window->isVisible());
            QAccessibleInterface *control = findControl(root, name);
            QVERIFY2(control, qPrintable(name));
            QAccessibleActionInterface *actions = control->actionInterface();
            QVERIFY(actions);
            // What a reader offers: a check box toggles, the rest are pressed.
            actions->doAction(actions->actionNames().contains(QAccessibleActionInterface::toggleAction())
                                      ? QAccessibleActionInterface::toggleAction()
                                      : QAccessibleActionInterface::pressAction());
        }
        // Read inside the callback, before whileUp() closes a window that is still open.
        // Afterwards every balloon is gone and the two cases could not be told apart.
        endedByPress = !window || !window->isVisible();
    }, &seen);
    QCOMPARE(endedByPress, ends);
    // For these kinds the result was appended before whileUp() returned, so the list is complete.
    // The other kinds report through signals that may need the event loop, hence the comparison
    // that keeps trying.
    if (kind == Message || kind == Input) {
        QCOMPARE(seen, outcome);
    } else {
        // Anything a click reports afterwards would be seen here too.
        QTRY_COMPARE(seen, outcome);
    }
}

void tst_Accessibility::announcedWithoutFocus_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("announced");

    QTest::newRow("tip") << Tip << true;
    QTest::newRow("bulb") << Bulb << true;
    // The kinds that take the focus are read as the focus arrives.
    QTest::newRow("message") << Message << false;
    QTest::newRow("form") << Form << false;
}

void tst_Accessibility::announcedWithoutFocus()
{
    QFETCH(Kind, kind);
    QFETCH(bool, announced);

    // Qt passes events on only while assistive technology listens, which
    // takes a platform bridge: the on-screen run has one (with its bus).
    if (!QAccessible::isActive())
        QSKIP("no accessibility bridge on this platform; tst_accessibility_atspi checks this");
    // Installed before the balloon is shown, because the alert is sent as it comes up and would
    // otherwise be missed.
    UpdateRecorder recorder;
    Balloon balloon;
    // Only the address is kept. whileUp() closes the window before returning, so the pointer
    // serves for comparison and must not be followed.
    QObject *window = nullptr;
    whileUp(balloon, kind, [&window](QWidget *w) { window = w; });
    QVERIFY(window);
    const QPair<QObject *, QAccessible::Event> alert{window, QAccessible::Alert};
    // The count is exact: a balloon announced twice fails just as one not announced at all. Alerts
    // from other objects do not count, as the pair includes the window.
    QCOMPARE(recorder.seen.count(alert), announced ? 1 : 0);
}




void tst_Accessibility::labelledAsQtsDialogs_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("control");       // object name
    QTest::addColumn<QStringList>("labels");    // what labels it
    QTest::addColumn<bool>("defaultButton");    // focused on activation, it is the default
    // Read as "Editor Yes push button" when the title labelled it.
    QTest::newRow("message: a button is its caption alone") << Message << QStringLiteral("pctBoton_0") << QStringList() << true;
    QTest::newRow("message: the second button too") << Message << QStringLiteral("pctBoton_1") << QStringList() << false;
    // The label is given by object name, as labelledBy() returns it. The list is compared whole,
    // so a title that also labelled the text box would fail this row.
    QTest::newRow("input: only the prompt labels the text box")
        << Input << QStringLiteral("txtInput") << QStringList{QStringLiteral("lblMsg")} << false;
    QTest::newRow("input: the OK button is its caption alone") << Input << QStringLiteral("pctBoton_0") << QStringList() << false;
    QTest::newRow("form: the first option, without title and message")
        << Form << QStringLiteral("pctOptPicture_0") << QStringList() << false;
}

void tst_Accessibility::labelledAsQtsDialogs()
{
    QFETCH(Kind, kind);
    QFETCH(QString, control);
    QFETCH(QStringList, labels);
    QFETCH(bool, defaultButton);
    Balloon balloon;
    bool checked = false;
    whileUp(balloon, kind, [&](QWidget *w) {
        // Activates the window from within the application, without waiting for a window manager.
        // The first row depends on it, as its button is the default only once activation has given
        // it the focus.
        QApplication::setActiveWindow(w);
        auto *part = w->findChild<QWidget *>(control);
        QVERIFY(part);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(part);
        QVERIFY(node);
        QCOMPARE(labelledBy(node), labels);
        // The state flags are bit fields, so the cast gives QCOMPARE two operands of type bool.
        QCOMPARE(bool(node->state().defaultButton), defaultButton);
        checked = true;
    });
    QVERIFY(checked);
}

// An option is read once: its bullet, named by its caption, standing where
// both stand; the caption is no node a reader stops at.
void tst_Accessibility::optionIsOneNode()
{
    Balloon balloon;
    bool checked = false;
    whileUp(balloon, Form, [&](QWidget *w) {
        auto *bullet = w->findChild<QWidget *>(QStringLiteral("pctOptPicture_0"));
        auto *caption = w->findChild<QWidget *>(QStringLiteral("lblOptCaption_0"));
        QVERIFY(bullet && caption);
        QAccessibleInterface *option = QAccessible::queryAccessibleInterface(bullet);
        QCOMPARE(option->role(), QAccessible::Link);
        QCOMPARE(option->text(QAccessible::Name), QStringLiteral("Red"));
        QVERIFY(option->state().focusable);
        // An accessible rect is in screen coordinates, so the widgets' own rectangles are mapped
        // to global positions first. The option must cover both its caption and its bullet.
        QVERIFY(option->rect().contains(QRect(caption->mapToGlobal(QPoint(0, 0)), caption->size())));
        QVERIFY(option->rect().contains(QRect(bullet->mapToGlobal(QPoint(0, 0)), bullet->size())));
        QAccessibleInterface *label = QAccessible::queryAccessibleInterface(caption);
        // The invisible state is what makes readControls() pass over the caption. Its name is
        // empty too, so the text is not offered a second time.
        QVERIFY(label->state().invisible);
        QCOMPARE(label->text(QAccessible::Name), QString());
        QStringList seen;
        readControls(QAccessible::queryAccessibleInterface(w), seen);
        // Exactly one entry in the whole tree: none would mean the option is lost to a reader, two
        // that it is read twice.
        QCOMPARE(seen.count(QStringLiteral("Link \"Red\" Press")), 1);
        checked = true;
    });
    QVERIFY(checked);
}

void tst_Accessibility::arrowKeysMoveTheFocus_data()
{
    QTest::addColumn<Kind>("kind");
    // The "from" and "to" columns hold object names, whose number counts from zero: pctBoton_0 is
    // the first button. Equal names mean that the key must leave the focus where it is.
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("message: Right to the next button") << Message << QStringLiteral("pctBoton_0") << int(Qt::Key_Right)
                                                       << QStringLiteral("pctBoton_1");
    QTest::newRow("message: Left back") << Message << QStringLiteral("pctBoton_1") << int(Qt::Key_Left)
                                        << QStringLiteral("pctBoton_0");
    // The focus does not wrap round at either end, which this row and the next check for the
    // buttons.
    QTest::newRow("message: Left at the first stays") << Message << QStringLiteral("pctBoton_0") << int(Qt::Key_Left)
                                                      << QStringLiteral("pctBoton_0");
    QTest::newRow("message: Right at the last stays") << Message << QStringLiteral("pctBoton_2") << int(Qt::Key_Right)
                                                      << QStringLiteral("pctBoton_2");
    QTest::newRow("message: Down is no button key") << Message << QStringLiteral("pctBoton_0") << int(Qt::Key_Down)
                                                    << QStringLiteral("pctBoton_0");
    // Option 1 is the disabled one from fillForm(), so a single Down leads from 0 to 2.
    QTest::newRow("form: Down skips the disabled option") << Form << QStringLiteral("pctOptPicture_0") << int(Qt::Key_Down)
                                                          << QStringLiteral("pctOptPicture_2");
    QTest::newRow("form: Up back over it") << Form << QStringLiteral("pctOptPicture_2") << int(Qt::Key_Up)
                                           << QStringLiteral("pctOptPicture_0");
    QTest::newRow("form: Down at the last option stays") << Form << QStringLiteral("pctOptPicture_2") << int(Qt::Key_Down)
                                                         << QStringLiteral("pctOptPicture_2");
    QTest::newRow("form: Right between its buttons") << Form << QStringLiteral("pctBoton_0") << int(Qt::Key_Right)
                                                     << QStringLiteral("pctBoton_1");
}

// As in Qt's and GTK's dialogs; the balloon stays up, nothing is pressed.
void tst_Accessibility::arrowKeysMoveTheFocus()
{
    QFETCH(Kind, kind);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    Balloon balloon;
    // Both spies are set up before the balloon is shown, and their sum must be zero at the end: a
    // key that moved the focus and also pressed the option or button would be counted.
    QSignalSpy options(&balloon, &Balloon::OnFrmBlnOptionClick);
    QSignalSpy buttons(&balloon, &Balloon::OnFrmBlnButtonClick);
    bool checked = false;
    whileUp(balloon, kind, [&](QWidget *w) {
        QApplication::setActiveWindow(w);
        auto *start = w->findChild<QWidget *>(from);
        QVERIFY(start);
        start->setFocus(Qt::TabFocusReason);
        // The key is sent only once the starting control really has the focus; otherwise the
        // result would say nothing about where the arrow key leads from there.
        QTRY_COMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(start, Qt::Key(key));
        // Compared by object name, so a failure tells which control got the focus instead.
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        QVERIFY(w->isVisible());
        checked = true;
    });
    QVERIFY(checked);
    QCOMPARE(options.size() + buttons.size(), 0);
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
