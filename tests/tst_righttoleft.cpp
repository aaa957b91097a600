// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// A host laid out right to left gets the mirror image of each balloon: every
// part reflected in the content column, the outline and tail as they are.

#include "TestSupport.h"

#include <Wisplet/Balloon.h>

#include <Wisplet/FormBalloon.h>

#include "windows/ContentMargins.h"
#include "windows/frmBalloon.h"
#include "windows/frmFormBalloon.h"
#include "windows/frmTipBalloon.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

using namespace Wisplet;

namespace {

// Only x changes; y and the size stay. The part's distance from the column's left edge becomes its
// distance from the right edge: with W = 200, a part 50 wide at TextLeft + 10 goes to 2 * TextLeft
// + 200 - (TextLeft + 10) - 50 = TextLeft + 140, which leaves 10 pixels on its right. Reflecting
// twice gives the first rectangle back.
QRect reflected(const QRect &r, int W)
{
    return QRect(2 * ContentMargins::TextLeft + W - r.x() - r.width(), r.y(), r.width(), r.height());
}

// The geometry of the window's visible, named parts, by object name.
QMap<QString, QRect> partsOf(const QWidget *window)
{
    QMap<QString, QRect> parts;
    // Direct children only, because geometry() counts from the parent: a grandchild's rectangle
    // would be in other coordinates and could not be reflected in the window's column.
    for (const QWidget *child : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !child->objectName().isEmpty())
            parts.insert(child->objectName(), child->geometry());
    }
    return parts;
}

// QCOMPARE returns from this function alone when it fails, so a caller goes on after a mismatch;
// the failure is still recorded for the running test.
void compareMirrored(const QMap<QString, QRect> &ltr, const QMap<QString, QRect> &rtl, int W)
{
    // The names come first: value() gives a null rectangle for a missing part, which would show up
    // as a wrong place instead of a missing name. QMap sorts its keys, so the order of the
    // children does not matter.
    QCOMPARE(rtl.keys(), ltr.keys());
    for (auto part = ltr.cbegin(); part != ltr.cend(); ++part)
        QCOMPARE(rtl.value(part.key()), reflected(part.value(), W));
}


// Asks for visibility as well as the name, since topLevelWidgets() also lists hidden windows.
// Gives null when there is no match.
QWidget *topLevel(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

// Copies taken while the window is up, so they outlast it. If the window never showed, the parts
// and picture stay empty and W stays 0.
struct Shown {
    QMap<QString, QRect> parts;
    QImage picture;
    int W = 0;
};

Shown showMessage(Qt::LayoutDirection direction, const QString &prompt, std::int32_t buttons, bool input)
{
    // The direction belongs to the whole application. It is set before the balloon is made and put
    // back before returning, so that the next showing starts from left to right.
    QApplication::setLayoutDirection(direction);
    Balloon balloon;
    balloon.setStyle(wpNoFullModal);
    Shown shown;
    // The callback is in place before the balloon is asked for. It copies what the comparison
    // needs first and answers with button index 0 last, because the answer ends the window's use.
    // The cast relies on the object name alone.
    WispletTest::WhenVisible look(QStringLiteral("frmBalloon"), [&shown](QWidget *w) {
        auto *window = static_cast<frmBalloon *>(w);
        shown.parts = partsOf(window);
        shown.picture = window->grab().toImage();
        shown.W = window->outlineWidth();
        window->OnButtonClick(0);
    });
    if (input)
        balloon.InputBalloon(prompt, QStringLiteral("Title"), QStringLiteral("text"));
    else
        balloon.MsgBalloon(prompt, buttons, QStringLiteral("Title"));
    QApplication::setLayoutDirection(Qt::LeftToRight);
    return shown;
}

Shown showTip(Qt::LayoutDirection direction)
{
    QApplication::setLayoutDirection(direction);
    Balloon balloon;
    Shown shown;
    // The window is looked up after the call, since a tip stays up without waiting for an answer.
    // A tip that is not found or not exposed leaves the result empty, which tipIsTheMirrorImage()
    // notices.
    balloon.TipBalloon(QStringLiteral("Backups run at noon."), 1, true, QStringLiteral("Don't tell me again"));
    auto *window = qobject_cast<frmTipBalloon *>(topLevel(QStringLiteral("frmTipBalloon")));
    if (window && QTest::qWaitForWindowExposed(window)) {
        shown.parts = partsOf(window);
        shown.picture = window->grab().toImage();
        shown.W = window->outlineWidth();
    }
    balloon.HideTipBalloon();
    QApplication::setLayoutDirection(Qt::LeftToRight);
    return shown;
}

Shown showForm(Qt::LayoutDirection direction)
{
    QApplication::setLayoutDirection(direction);
    Balloon balloon;
    const std::shared_ptr<clsFrmBalloon> form = balloon.FormBalloon();
    form->setTitle(QStringLiteral("Leaving?"));
    form->setMessage(QStringLiteral("What now?"));
    form->OptionButtons()->Add(QStringLiteral("&Save and quit"));
    form->OptionButtons()->Add(QStringLiteral("&Discard"));
    form->Buttons()->Add(QStringLiteral("&Stay"));
    form->Buttons()->Add(QStringLiteral("&Help"));
    form->setTextBox(true);
    // Modeless, so that ShowFormBalloon() returns with the form still up and the code below can
    // measure it.
    form->setShowStyle(wpModeless);
    balloon.ShowFormBalloon();
    Shown shown;
    auto *window = qobject_cast<frmFormBalloon *>(topLevel(QStringLiteral("frmFormBalloon")));
    if (window && QTest::qWaitForWindowExposed(window)) {
        shown.parts = partsOf(window);
        shown.picture = window->grab().toImage();
        shown.W = window->outlineWidth();
    }
    form->Hide();
    QApplication::setLayoutDirection(Qt::LeftToRight);
    return shown;
}

void keep(const QImage &picture, const QString &name)
{
    const QString folder = QDir::currentPath() + QStringLiteral("/artifacts/righttoleft");
    // mkpath() also succeeds when the folder is there already; a picture of the same name from an
    // earlier run is replaced.
    QDir().mkpath(folder);
    picture.save(folder + u'/' + name + QStringLiteral(".png"));
}

// Both pictures kept for review; the same window size, every part the
// reflection of its left-to-right place (a part spanning the column, such
// as the separator, is its own mirror).
void compareBothWays(const Shown &ltr, const Shown &rtl, const QString &name)
{
    // Saved before the first comparison, because a failing QCOMPARE leaves the function and the
    // pictures are most useful then.
    keep(ltr.picture, name + QStringLiteral("-ltr"));
    keep(rtl.picture, name + QStringLiteral("-rtl"));
    QCOMPARE(rtl.W, ltr.W);
    QCOMPARE(rtl.picture.size(), ltr.picture.size());
    compareMirrored(ltr.parts, rtl.parts, ltr.W);
}

} // namespace

class tst_RightToLeft : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { WispletTest::failOnStrayWarnings(); }
    void cleanup() { WispletTest::verifyNothingLeft(); }

    void messageIsTheMirrorImage_data();
    void messageIsTheMirrorImage();
    void tipIsTheMirrorImage();
    void formIsTheMirrorImage();
};

void tst_RightToLeft::messageIsTheMirrorImage_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("input");
    // The sum of the two constants is an int, as the column's type demands; a bare constant, as in
    // the input row below, has to be cast.
    QTest::newRow("question") << QStringLiteral("Save the file?") << wpYesNoCancel + wpQuestion << false;
    QTest::newRow("Arabic prompt with Latin text") << QStringLiteral("\u0627\u062d\u0641\u0638 report.txt \u061f")
                                                   << wpOKCancel + wpExclamation << false;
    QTest::newRow("input") << QStringLiteral("File name:") << int(wpOKCancel) << true;
}

void tst_RightToLeft::messageIsTheMirrorImage()
{
    QFETCH(QString, prompt);
    QFETCH(int, buttons);
    QFETCH(bool, input);
    // C++ does not fix which of the two calls runs first. That does no harm, as each sets its own
    // direction and puts left to right back. The row's name becomes part of the picture's file
    // name.
    compareBothWays(showMessage(Qt::LeftToRight, prompt, buttons, input), showMessage(Qt::RightToLeft, prompt, buttons, input),
                    QString::fromLatin1(QTest::currentDataTag()));
}

void tst_RightToLeft::tipIsTheMirrorImage()
{
    const Shown ltr = showTip(Qt::LeftToRight);
    // Without this, two showings that both failed would compare as equal: no parts, no picture,
    // width 0.
    QVERIFY(ltr.parts.contains(QStringLiteral("chkCheckBox")));
    compareBothWays(ltr, showTip(Qt::RightToLeft), QStringLiteral("tip"));
}

void tst_RightToLeft::formIsTheMirrorImage()
{
    const Shown ltr = showForm(Qt::LeftToRight);
    // Guards against two empty results as in the tip test, and shows that the text box asked for
    // takes part in the comparison.
    QVERIFY(ltr.parts.contains(QStringLiteral("txtInput")));
    compareBothWays(ltr, showForm(Qt::RightToLeft), QStringLiteral("form"));
}

QTEST_MAIN(tst_RightToLeft)
#include "tst_righttoleft.moc"
