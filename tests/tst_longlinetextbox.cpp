// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include "windows/LongLineTextBox.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using namespace Wisplet;

namespace {
// A key, or text typed.
struct Step {
    // Stays Key_unknown in a step that types text, where play() does not look at it.
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    // Decides the kind of step: if it is not empty, play() types it and ignores the key.
    QString typed;
};
Step key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return {k, m, {}}; }
// The text must not be empty, or play() would take the step for a click of Key_unknown.
Step type(const QString &text) { return {Qt::Key_unknown, {}, text}; }

// Sends the steps straight to the given widget, one after another, so the same list can be played
// on both editors.
void play(QWidget *box, const QList<Step> &steps)
{
    for (const Step &step : steps) {
        if (step.typed.isEmpty())
            QTest::keyClick(box, step.key, step.modifiers);
        else
            QTest::keyClicks(box, step.typed);
    }
}

constexpr int Margin = 2;
// Small enough for both boxes to fit into the 240 x 200 window: the lower one starts at 100 and
// ends at 190.
const QSize BoxSize(220, 90);

// Qt's editor and this box one above the other, of one size, margin and text, shown.
struct SideBySide {
    // Gives both editors the same conditions before any comparison; a difference in margin or size
    // would wrap the lines elsewhere and make the results incomparable.
    explicit SideBySide(const QString &text)
    {
        // A horizontal bar would take height from Qt's editor alone.
        qt.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        qt.document()->setDocumentMargin(Margin);
        qt.setTabChangesFocus(true);
        box.setMargin(Margin);
        qt.setGeometry(QRect(QPoint(0, 0), BoxSize));
        box.setGeometry(QRect(QPoint(0, 100), BoxSize));
        window.resize(240, 200);
        window.show();
        qt.setPlainText(text);
        box.setText(text);
    }
    // Declared before the two editors because it is their parent. Members are destroyed in reverse
    // order, so the editors are gone before the window, which would otherwise try to delete
    // children that were not allocated with new.
    QWidget window;
    QPlainTextEdit qt{&window};
    LongLineTextBox box{&window};
};
} // namespace
// Lets a list of steps be a column of test data. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<Step>)

class tst_LongLineTextBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { WispletTest::failOnStrayWarnings(); }
    void editsAsQtsEditorDoes_data();
    void editsAsQtsEditorDoes();
    void showsTheLinesQtsEditorShows();
    void pointerPlacesAndSelectsAsQtsEditorDoes();
    void suitsOnlyLongLines();
    void screenReadersReadAndEditIt();
};

// Each row is a list of keys played from the start of the text. No expected result is written
// down, since Qt's own editor supplies it.
void tst_LongLineTextBox::editsAsQtsEditorDoes_data()
{
    QTest::addColumn<QList<Step>>("steps");
    const auto ctrl = Qt::ControlModifier;
    const auto shift = Qt::ShiftModifier;
    QTest::newRow("typing") << QList<Step>{type(QStringLiteral("Hello, "))};
    // Touches both ends: "!" is added after the last line, then the "S" of the first word is
    // deleted.
    QTest::newRow("at the end and back at the start")
        << QList<Step>{key(Qt::Key_End, ctrl), type(QStringLiteral("!")), key(Qt::Key_Home, ctrl), key(Qt::Key_Delete)};
    // Two steps right put the cursor after "Sa"; Backspace takes the "a" and the two Deletes take
    // "v" and "e", which leaves "S the changes".
    QTest::newRow("backspace and delete")
        << QList<Step>{key(Qt::Key_Right), key(Qt::Key_Right), key(Qt::Key_Backspace), key(Qt::Key_Delete), key(Qt::Key_Delete)};
    QTest::newRow("by words") << QList<Step>{key(Qt::Key_Right, ctrl), key(Qt::Key_Right, ctrl), key(Qt::Key_Right, ctrl),
                                             type(QStringLiteral("|")), key(Qt::Key_Left, ctrl), type(QStringLiteral("|"))};
    // Going up from the end leads through the two short lines into the wrapped long one, where End
    // and Home act on the line as wrapped, not on the whole paragraph.
    QTest::newRow("by lines at the end")
        << QList<Step>{key(Qt::Key_End, ctrl), key(Qt::Key_Up), key(Qt::Key_Up), key(Qt::Key_Up), key(Qt::Key_Up),
                       key(Qt::Key_End), type(QStringLiteral("|")), key(Qt::Key_Home), type(QStringLiteral("|"))};
    QTest::newRow("by lines") << QList<Step>{key(Qt::Key_Down), key(Qt::Key_Down), key(Qt::Key_Down), type(QStringLiteral("|")),
                                             key(Qt::Key_End), type(QStringLiteral("|")), key(Qt::Key_Home), type(QStringLiteral("|")),
                                             key(Qt::Key_Up), type(QStringLiteral("|"))};
    // The cursor goes to 5, the selection covers "th", and typing replaces it: "Save Ze changes".
    QTest::newRow("selected by keys, typed over")
        << QList<Step>{key(Qt::Key_Right, ctrl), key(Qt::Key_Right, shift), key(Qt::Key_Right, shift), type(QStringLiteral("Z"))};
    // Leaves a single character, so the box must keep working with a text far shorter than those
    // suits() accepts.
    QTest::newRow("all selected, typed over") << QList<Step>{key(Qt::Key_A, ctrl), type(QStringLiteral("x"))};
    // Splits the long line in two at position 5, with "after" in front of the rest.
    QTest::newRow("a line end") << QList<Step>{key(Qt::Key_Right, ctrl), key(Qt::Key_Return), type(QStringLiteral("after"))};
    // Moving right between "abc" and "d" keeps them apart as undo steps. The first undo takes "d",
    // the second "abc", and the redo brings "abc" back.
    QTest::newRow("undone and done again")
        << QList<Step>{type(QStringLiteral("abc")), key(Qt::Key_Right), type(QStringLiteral("d")), key(Qt::Key_Z, ctrl),
                       key(Qt::Key_Z, ctrl), key(Qt::Key_Z, ctrl | shift)};
    // Moves "Save " from the start to the very end by way of the clipboard.
    QTest::newRow("cut and pasted")
        << QList<Step>{key(Qt::Key_Right, shift | ctrl), key(Qt::Key_X, ctrl), key(Qt::Key_End, ctrl), key(Qt::Key_V, ctrl)};
}

// The same keys on Qt's editor and on this box, of the same size, font and
// text (a line of 20 KB and short ones): the same text, cursor and selection.
void tst_LongLineTextBox::editsAsQtsEditorDoes()
{
    QFETCH(QList<Step>, steps);
    // 49 characters repeated 400 times make a line of 19600, above the 16384 at which suits()
    // begins to accept a text.
    const QString text = QStringLiteral("Save the changes to the document before closing? ").repeated(400)
                         + QStringLiteral("\nA short line\nand the last");
    SideBySide both(text);
    QVERIFY(QTest::qWaitForWindowExposed(&both.window));
    QPlainTextEdit &qt = both.qt;
    LongLineTextBox &box = both.box;
    // The same width for the text: the bar is there in both.
    QCOMPARE(qt.viewport()->width(), box.viewport()->width());
    QGuiApplication::clipboard()->clear();
    qt.setFocus();
    play(&qt, steps);
    // The clipboard is shared, so it is cleared again: otherwise a cut that failed in this box
    // could go unnoticed, with the paste using what Qt's editor had left there.
    QGuiApplication::clipboard()->clear();
    box.setFocus();
    play(&box, steps);
    QCOMPARE(box.text(), qt.toPlainText());
    // Compared besides the selection's two ends, because those do not tell at which of them the
    // cursor stands.
    QCOMPARE(box.cursorPosition(), qt.textCursor().position());
    QCOMPARE(box.selectionStart(), qt.textCursor().selectionStart());
    QCOMPARE(box.selectionEnd(), qt.textCursor().selectionEnd());
}

// Scrolled to the end of 100 KB on one line, the box shows the last lines
// as Qt's editor does there, to the pixel.
void tst_LongLineTextBox::showsTheLinesQtsEditorShows()
{
    const QString text = QStringLiteral("Save the changes to the document before closing? ").repeated(2000);
    SideBySide both(text);
    QVERIFY(QTest::qWaitForWindowExposed(&both.window));
    QPlainTextEdit &qt = both.qt;
    LongLineTextBox &box = both.box;
    // The casts give the list one element type; the two classes differ.
    for (QWidget *w : {static_cast<QWidget *>(&qt), static_cast<QWidget *>(&box)}) {
        w->setFocus();
        // Moves the cursor to the end, which scrolls the last line into view.
        QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier);
    }
    // The last line's top in each (Qt scrolls by whole lines), and no cursor in either picture.
    const int qtLast = qt.cursorRect().top();
    const int boxLast = box.cursorRect().top();
    // Takes the focus from both editors so that neither paints a cursor. The cursor positions are
    // read before this.
    both.window.setFocus();
    const int lines = 3 * QFontMetrics(qt.font()).lineSpacing();
    // Three full lines must be visible above the last one, or the pictures would begin outside the
    // viewport.
    QVERIFY(qtLast >= lines && boxLast >= lines);
    // Four lines high: the three above and the last line itself. Each picture is then shifted to
    // its own editor's last line, as the two may stand at different heights.
    const QRect shown(0, 0, box.viewport()->width(), lines + QFontMetrics(qt.font()).lineSpacing());
    QCOMPARE(box.viewport()->grab(shown.translated(0, boxLast - lines)).toImage(),
             qt.viewport()->grab(shown.translated(0, qtLast - lines)).toImage());
}

// A click, a shift-click and a double click at the same points of Qt's
// editor and of this box: the same cursor and selection.
void tst_LongLineTextBox::pointerPlacesAndSelectsAsQtsEditorDoes()
{
    const QString text = QStringLiteral("Save the changes to the document before closing? ").repeated(400);
    SideBySide both(text);
    QVERIFY(QTest::qWaitForWindowExposed(&both.window));
    QPlainTextEdit &qt = both.qt;
    LongLineTextBox &box = both.box;
    // A failure in here returns from the lambda only; the test is marked as failed and goes on,
    // and the text names the gesture.
    const auto same = [&](const char *what) {
        QVERIFY2(box.cursorPosition() == qt.textCursor().position(), what);
        QVERIFY2(box.selectionStart() == qt.textCursor().selectionStart(), what);
        QVERIFY2(box.selectionEnd() == qt.textCursor().selectionEnd(), what);
    };
    // Three different lines and columns, the last one close to the left edge.
    for (const QPoint at : {QPoint(40, 10), QPoint(150, 40), QPoint(5, 70)}) {
        // Mouse events go to the viewport, which is where a scroll area receives them.
        QTest::mouseClick(qt.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, at);
        same("a click");
        // Extends the selection from the click just made, so it depends on the gesture before it;
        // both editors get each gesture before the next one follows.
        QTest::mouseClick(qt.viewport(), Qt::LeftButton, Qt::ShiftModifier, at + QPoint(30, 15));
        QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::ShiftModifier, at + QPoint(30, 15));
        same("a shift-click");
        // Back at the first point, where the word under the pointer must replace the selection
        // just made.
        QTest::mouseDClick(qt.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, at);
        same("a double click");
    }
}

void tst_LongLineTextBox::suitsOnlyLongLines()
{
    QVERIFY(!LongLineTextBox::suits(QString()));
    // The limit itself is still refused; one character more, in the next check, is accepted.
    QVERIFY(!LongLineTextBox::suits(QString(16 * 1024, u'x')));
    QVERIFY(LongLineTextBox::suits(QString(16 * 1024 + 1, u'x')));
    // Three lines of exactly 16384 characters: the length of a single line counts, not the total,
    // and the line end is not part of it.
    QVERIFY(!LongLineTextBox::suits((QString(16 * 1024, u'x') + QLatin1Char('\n')).repeated(3)));
    // One long line is enough, even between short ones.
    QVERIFY(LongLineTextBox::suits(QStringLiteral("short\n") + QString(20000, u'y') + QStringLiteral("\nshort")));
}

// An editable, multi-line text: its text, cursor and selection read, and
// changed, through the interfaces screen readers use.
void tst_LongLineTextBox::screenReadersReadAndEditIt()
{
    QWidget window;
    LongLineTextBox box(&window);
    box.setGeometry(QRect(QPoint(0, 0), BoxSize));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString text = QStringLiteral("alpha beta ").repeated(2000);
    box.setText(text);
    // Qt keeps and owns the interface, so it is not deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().editable && accessible->state().multiLine);
    QAccessibleTextInterface *reading = accessible->textInterface();
    QAccessibleEditableTextInterface *editing = accessible->editableTextInterface();
    QVERIFY(reading && editing);
    QCOMPARE(reading->characterCount(), int(text.size()));
    // The end offset is exclusive: "beta" occupies 6 to 9.
    QCOMPARE(reading->text(6, 10), QStringLiteral("beta"));
    // The first argument is the index of the selection, 0 being the first one. The result is
    // checked in the box itself and then through the interface.
    reading->setSelection(0, 6, 10);
    QCOMPARE(box.selectedText(), QStringLiteral("beta"));
    int start = 0;
    int end = 0;
    reading->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(6, 10));
    // Four characters give way to five, so the cursor, expected behind the new text, stands at 6 +
    // 5 = 11.
    editing->replaceText(6, 10, QStringLiteral("gamma"));
    QCOMPARE(box.text().left(17), QStringLiteral("alpha gamma alpha"));
    QCOMPARE(reading->cursorPosition(), 11);
    const QRect first = reading->characterRect(0);
    QVERIFY(first.isValid());
    // There and back: the centre of the first character's rectangle must lead to offset 0 again,
    // so both calls have to use the same coordinates.
    QCOMPARE(reading->offsetAtPoint(first.center()), 0);
}

QTEST_MAIN(tst_LongLineTextBox)
#include "tst_longlinetextbox.moc"
