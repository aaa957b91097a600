// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The wisplet tool's own arithmetic, exactly: --timeout's seconds and
// milliseconds, one-line plain answers, and button labels in the captions list.

#include "Answer.h"
#include "ButtonLabels.h"
#include "Numbers.h"

#include <QTest>

using namespace WispletTool;

// Three table-driven tests, each fed by the _data slot that shares its name. Qt Test calls that
// slot first to build the rows, then runs the test slot once per row. The class has no fields, so
// nothing carries over from one row to the next. The declaration below makes std::optional<int>
// known to QMetaType, so that a column can carry it.
Q_DECLARE_METATYPE(std::optional<int>)

class tst_ToolParts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void timeout_data();
    void timeout();
    void escapedLine_data();
    void escapedLine();
    void labelsInTheCaptionsList_data();
    void labelsInTheCaptionsList();
};

void tst_ToolParts::timeout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("ms");
    // Holds no value: rows that must be refused expect an empty optional, which is not the same as
    // 0.
    const std::optional<int> refused;
    QTest::newRow("seconds") << QStringLiteral("10") << std::optional<int>(10000);
    QTest::newRow("a decimal") << QStringLiteral("2.5") << std::optional<int>(2500);
    QTest::newRow("thousandths") << QStringLiteral("0.001") << std::optional<int>(1);
    // Rounds to the nearest millisecond, halves up: 1000.5 gives 1001, while 1000.4 in the next
    // row gives 1000.
    QTest::newRow("finer, rounded up") << QStringLiteral("1.0005") << std::optional<int>(1001);
    QTest::newRow("finer, rounded down") << QStringLiteral("1.0004") << std::optional<int>(1000);
    QTest::newRow("milliseconds") << QStringLiteral("1500ms") << std::optional<int>(1500);
    QTest::newRow("leading zeros") << QStringLiteral("007") << std::optional<int>(7000);
    // 2147483 s times 1000 is 2147483000, just under the largest 32-bit int, 2147483647. One
    // millisecond more is refused in either spelling, although 2147483001 would still fit.
    QTest::newRow("the longest") << QStringLiteral("2147483") << std::optional<int>(2147483000);
    QTest::newRow("the longest in ms") << QStringLiteral("2147483000ms") << std::optional<int>(2147483000);
    QTest::newRow("past the longest") << QStringLiteral("2147483.001") << refused;
    QTest::newRow("past the longest in ms") << QStringLiteral("2147483001ms") << refused;
    // Twenty digits overflow even a 64-bit integer, so the answer has to be a refusal and not a
    // wrapped number.
    QTest::newRow("many digits") << QStringLiteral("99999999999999999999") << refused;
    QTest::newRow("zero") << QStringLiteral("0") << refused;
    // Zero is judged after rounding: 0.4 ms becomes 0 and is refused, while 0.5 ms in the next row
    // becomes 1 and passes.
    QTest::newRow("under a millisecond") << QStringLiteral("0.0004") << refused;
    QTest::newRow("half a millisecond, rounded up") << QStringLiteral("0.0005") << std::optional<int>(1);
    QTest::newRow("a fraction of ms") << QStringLiteral("1.5ms") << refused;
    QTest::newRow("a unit of s") << QStringLiteral("5s") << refused;
    QTest::newRow("a sign") << QStringLiteral("-1") << refused;
}

void tst_ToolParts::timeout()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int>, ms);
    QCOMPARE(parseTimeout(text), ms);
}

void tst_ToolParts::escapedLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << QStringLiteral("ada") << QStringLiteral("ada");
    QTest::newRow("a line end") << QStringLiteral("one\ntwo") << QStringLiteral("one\\ntwo");
    QTest::newRow("a carriage return") << QStringLiteral("a\r\nb") << QStringLiteral("a\\r\\nb");
    // A backslash doubled first: "\n" typed as two characters stays apart from a line end.
    QTest::newRow("a backslash and an n") << QStringLiteral("C:\\new") << QStringLiteral("C:\\\\new");
    QTest::newRow("a tab as it is") << QStringLiteral("a\tb") << QStringLiteral("a\tb");
    // A null QString compares equal to an empty one, so this row does not tell the two apart.
    QTest::newRow("empty") << QString() << QString();
}

void tst_ToolParts::escapedLine()
{
    QFETCH(QString, text);
    // The qualifier is needed: inside the class, the slot escapedLine() hides the function under
    // test. QTEST fetches the expected "line" column itself.
    QTEST(WispletTool::escapedLine(text), "line");
}

void tst_ToolParts::labelsInTheCaptionsList_data()
{
    QTest::addColumn<QString>("captions");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("result");
    // Seven captions split by semicolons; the OK label takes the first place and the No label the
    // seventh.
    const QString builtIn = QStringLiteral("&Ok;&Cancel;&Abort;&Retry;&Ignore;&Yes;&No");
    QTest::newRow("OK and No in their places") << builtIn << QStringLiteral("&Send") << QStringLiteral("N&ever")
                                               << QStringLiteral("&Send;&Cancel;&Abort;&Retry;&Ignore;&Yes;N&ever");
    QTest::newRow("a settings document's list kept but for the label")
        << QStringLiteral("&Si;&Annulla;&Interrompi;&Riprova;&Ignora;&Sì;&No") << QString() << QStringLiteral("&Mai")
        << QStringLiteral("&Si;&Annulla;&Interrompi;&Riprova;&Ignora;&Sì;&Mai");
    // One caption is given, so places two to seven come from the built-in list before "&Nope"
    // replaces the last. "&Go" stays, as no OK label is set.
    QTest::newRow("a short list filled up first") << QStringLiteral("&Go") << QString() << QStringLiteral("&Nope")
                                                  << QStringLiteral("&Go;&Cancel;&Abort;&Retry;&Ignore;&Yes;&Nope");
}

void tst_ToolParts::labelsInTheCaptionsList()
{
    QFETCH(QString, captions);
    QFETCH(QString, ok);
    QFETCH(QString, no);
    ButtonLabels labels;
    // An empty column means the label was not given: the field keeps its default instead of being
    // assigned an empty string.
    if (!ok.isEmpty())
        labels.ok = ok;
    if (!no.isEmpty())
        labels.no = no;
    QTEST(withLabels(captions, labels), "result");
}

QTEST_MAIN(tst_ToolParts)
#include "tst_toolparts.moc"
