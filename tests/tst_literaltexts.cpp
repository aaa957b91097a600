// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Prompts, titles, messages, comments and tip texts are shown as given: an
// "&" in them is text, in every kind of balloon, on the screen and for
// screen readers alike. Only captions take access keys (tst_buttoncaptions).

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/FormBalloon.h>

#include "framework/PlainTextLabel.h"
#include "windows/TextLabels.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QTest>

using namespace WispletTest;

namespace {
enum Kind { Message, Input, Form, Tip };

// What a label shows, drawn again by a label that has no buddy and so no access key to make of an "&".
QImage asGiven(const QLabel *label, const QString &given)
{
    Wisplet::PlainTextLabel plain;
    plain.setWordWrap(true);
    plain.setTextFormat(Qt::PlainText);
    plain.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    plain.setFont(label->font());
    plain.setPalette(label->palette());
    plain.setText(given);
    plain.setAttribute(Qt::WA_TranslucentBackground, label->testAttribute(Qt::WA_TranslucentBackground));
    plain.resize(label->size());
    return plain.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString accessibleName(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

// Every text label of \a window, by name, as given, drawn as given and named so for screen readers.
void verifyShownAsGiven(QWidget *window, const QMap<QString, QString> &texts)
{
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        auto *label = window->findChild<QLabel *>(it.key());
        QVERIFY2(label && label->isVisible(), qPrintable(it.key()));
        QCOMPARE(Wisplet::TextLabels::shownText(label), it.value());
        QCOMPARE(accessibleName(label), it.value());
        QCOMPARE(label->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), asGiven(label, it.value()));
    }
}
} // namespace

class tst_LiteralTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void ampersandIsText_data();
    void ampersandIsText();
};

void tst_LiteralTexts::cleanup()
{
    verifyNothingLeft();
}

void tst_LiteralTexts::ampersandIsText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // A lone "&" before a blank and before a letter, a doubled one, one at the end.
    const QStringList texts{QStringLiteral("Tom & Jerry"), QStringLiteral("Q&A"), QStringLiteral("R&&D"),
                            QStringLiteral("fish &")};
    for (const auto &[kind, name] : {std::pair{Message, "message"}, std::pair{Input, "input"}, std::pair{Form, "form"},
                                     std::pair{Tip, "tip"}}) {
        for (const QString &text : texts)
            QTest::addRow("%s, %s", name, qPrintable(text)) << int(kind) << text;
    }
}

void tst_LiteralTexts::ampersandIsText()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    const QString title = QStringLiteral("Title: ") + text;
    const QString prompt = QStringLiteral("Prompt: ") + text;
    Wisplet::Balloon balloon;
    balloon.SetManualPosition(300, 300);
    switch (kind) {
    case Message:
    case Input: {
        WhenVisible check(MessageWindow, [&](QWidget *w) {
            verifyShownAsGiven(w, {{QStringLiteral("lblTitulo"), title}, {QStringLiteral("lblMsg"), prompt}});
            // Named by the title it shows, described by its prompt, as shown.
            QCOMPARE(accessibleName(w), title);
            QCOMPARE(w->accessibleDescription(), prompt);
            clickButton(w, 0);
        });
        if (kind == Message)
            balloon.MsgBalloon(prompt, Wisplet::wpOKOnly, title);
        else
            balloon.InputBalloon(prompt, title);
        QVERIFY(check.done());
        break;
    }
    case Form: {
        const auto form = balloon.FormBalloon();
        form->setTitle(title);
        form->setMessage(prompt);
        form->setComment(QStringLiteral("Comment: ") + text);
        form->OptionButtons()->Add(QStringLiteral("&Go"));
        form->setShowStyle(Wisplet::wpModeless);
        balloon.ShowFormBalloon();
        QWidget *w = nullptr;
        QTRY_VERIFY((w = visibleTopLevel(QStringLiteral("frmFormBalloon"))));
        verifyShownAsGiven(w, {{QStringLiteral("lblTitulo"), title},
                               {QStringLiteral("lblMsg"), prompt},
                               {QStringLiteral("lblComent"), QStringLiteral("Comment: ") + text}});
        QCOMPARE(accessibleName(w), title);
        form->Hide();
        break;
    }
    case Tip: {
        balloon.TipBalloon(prompt, 1);
        QWidget *w = nullptr;
        QTRY_VERIFY((w = visibleTopLevel(QStringLiteral("frmTipBalloon"))));
        verifyShownAsGiven(w, {{QStringLiteral("lblMsg"), prompt}});
        // A tip is named once, "Tip"; its text, as given, is its label's.
        QCOMPARE(accessibleName(w), QStringLiteral("Tip"));
        balloon.HideTipBalloon();
        break;
    }
    }
}

QTEST_MAIN(tst_LiteralTexts)
#include "tst_literaltexts.moc"
