// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/FormBalloon.h>

#include "control/Globals_p.h"

#include <QAccessible>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace Wisplet;
using namespace WispletTest;

// What the screen reader of the desktop, Orca, speaks when each kind of
// balloon appears, shown by a host in this process and by the command-line
// tool. Runs beside a headless Orca (tests/onscreen/with-orca.sh), which logs
// every line it would speak to the file named by WISPLET_ORCA_LOG.

namespace {
// Orca hears of a window through the accessibility bus and speaks within a
// moment; a loaded machine may take much longer.
constexpr int SpeechDeadlineMs = 20000;

enum Kind { Message, Input, Form, Tip, Bulb };

// The lines Orca logged it would speak, read on from where the last read
// stopped: its debug log grows by megabytes, and is never read twice.
class SpeechLog
{
public:
    const QStringList &lines()
    {
        QFile log(qEnvironmentVariable("WISPLET_ORCA_LOG"));
        if (!log.open(QIODevice::ReadOnly) || !log.seek(m_offset))
            return m_lines;
        const QByteArray more = log.readAll();
        const qsizetype complete = more.lastIndexOf('\n') + 1;   // a line still being written waits
        m_offset += complete;
        // 09:35:37.613839 - SPEECH OUTPUT: 'notification Tip.'{'established': False}
        static const QRegularExpression line(QStringLiteral("SPEECH OUTPUT: '(.*)' ?\\{'established"));
        for (const QByteArray &raw : more.left(complete).split('\n')) {
            const QRegularExpressionMatch m = line.match(QString::fromUtf8(raw));
            if (m.hasMatch())
                m_lines.append(m.captured(1));
        }
        return m_lines;
    }

private:
    qint64 m_offset = 0;
    QStringList m_lines;
};

// True when \a expected stand in \a spoken in their order, each line whole.
bool saidInOrder(const QStringList &spoken, const QStringList &expected)
{
    qsizetype at = 0;
    for (const QString &line : expected) {
        at = spoken.indexOf(line, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

QString windowName(Kind kind)
{
    switch (kind) {
    case Message:
    case Input:
        return QStringLiteral("frmBalloon");
    case Form:
        return QStringLiteral("frmFormBalloon");
    case Tip:
        return QStringLiteral("frmTipBalloon");
    case Bulb:
        return QStringLiteral("frmSuggest");
    }
    return QString();
}

// The tool's arguments for the same balloons the host shows.
QStringList toolArguments(Kind kind)
{
    const QStringList timeOut{QStringLiteral("--timeout"), QStringLiteral("60000")};
    switch (kind) {
    case Message:
        return QStringList{QStringLiteral("msg"), QStringLiteral("Save the file?"), QStringLiteral("--title"),
                           QStringLiteral("Editor"), QStringLiteral("--buttons"), QStringLiteral("yesno")} + timeOut;
    case Input:
        return QStringList{QStringLiteral("input"), QStringLiteral("File name:"), QStringLiteral("--title"),
                           QStringLiteral("Editor")} + timeOut;
    case Form:
        return QStringList{QStringLiteral("form"), QStringLiteral("--title"), QStringLiteral("Leaving?"),
                           QStringLiteral("--message"), QStringLiteral("What now?"), QStringLiteral("--option"),
                           QStringLiteral("&Save and quit"), QStringLiteral("--button"), QStringLiteral("&Stay")} + timeOut;
    case Tip:
        return QStringList{QStringLiteral("tip"), QStringLiteral("Backups run at noon."), QStringLiteral("--checkbox"),
                           QStringLiteral("Don't tell me again"), QStringLiteral("--ok")} + timeOut;
    case Bulb:
        return QStringList{QStringLiteral("suggest")} + timeOut;
    }
    return {};
}
} // namespace

class tst_Orca : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void spokenOnAppearance_data();
    void spokenOnAppearance();
    void spokenFromTheTool_data();
    void spokenFromTheTool();

private:
    void addRows();
    void waitForSpeech(const QStringList &expected, qsizetype from);
    SpeechLog m_log;
};

void tst_Orca::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("WISPLET_ORCA_LOG"))
        QSKIP("no Orca beside this run: ctest runs it through tests/onscreen/with-orca.sh");
    // The bridge joins the bus once the event loop runs: a window shown before would never be told.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), SpeechDeadlineMs);
}

void tst_Orca::cleanup()
{
    verifyNothingLeft();
}

// What Orca says of each kind; a tip and a bulb are announced although
// they never take the focus.
void tst_Orca::addRows()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("spoken");
    QTest::newRow("message") << int(Message)
                             << QStringList{QStringLiteral("Editor dialog Save the file?"), QStringLiteral("Yes push button.")};
    QTest::newRow("input") << int(Input)
                           << QStringList{QStringLiteral("Editor dialog File name:"), QStringLiteral("File name: text.")};
    QTest::newRow("form") << int(Form)
                          << QStringList{QStringLiteral("Leaving? dialog What now?"), QStringLiteral("Stay push button.")};
    QTest::newRow("tip") << int(Tip)
                         << QStringList{QStringLiteral("notification Tip."),
                                        QStringLiteral("Backups run at noon. Don't tell me again.")};
    QTest::newRow("bulb") << int(Bulb) << QStringList{QStringLiteral("notification Suggestion.")};
}

void tst_Orca::waitForSpeech(const QStringList &expected, qsizetype from)
{
    QStringList heard;
    QTRY_VERIFY2_WITH_TIMEOUT(saidInOrder(heard = m_log.lines().mid(from), expected),
                              qPrintable(QStringLiteral("Orca said: [%1]").arg(heard.join(QStringLiteral("] [")))),
                              SpeechDeadlineMs);
}

void tst_Orca::spokenOnAppearance_data()
{
    addRows();
}

void tst_Orca::spokenOnAppearance()
{
    QFETCH(int, kind);
    QFETCH(QStringList, spoken);
    const qsizetype from = m_log.lines().size();
    Balloon balloon;
    balloon.setMoveStyle(wpMoveManual);
    balloon.SetCharacterPosition(500, 400, 100);
    bool heard = false;
    WhenVisible listen(windowName(Kind(kind)), [&](QWidget *w) {
        waitForSpeech(spoken, from);
        heard = !QTest::currentTestFailed();
        w->close();
    });
    switch (Kind(kind)) {
    case Message:
        balloon.MsgBalloon(QStringLiteral("Save the file?"), wpYesNo + wpQuestion, QStringLiteral("Editor"));
        break;
    case Input:
        balloon.InputBalloon(QStringLiteral("File name:"), QStringLiteral("Editor"));
        break;
    case Form: {
        auto form = balloon.FormBalloon();
        form->setTitle(QStringLiteral("Leaving?"));
        form->setMessage(QStringLiteral("What now?"));
        form->OptionButtons()->Add(QStringLiteral("&Save and quit"));
        form->Buttons()->Add(QStringLiteral("&Stay"));
        form->setShowStyle(wpModeless);
        balloon.ShowFormBalloon();
        break;
    }
    case Tip:
        balloon.TipBalloon(QStringLiteral("Backups run at noon."), 1, true, QStringLiteral("Don't tell me again"));
        break;
    case Bulb:
        balloon.Suggest(1);
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(listen.done(), SpeechDeadlineMs);
    QTRY_VERIFY_WITH_TIMEOUT(!visibleTopLevel(windowName(Kind(kind))), SpeechDeadlineMs);
    QVERIFY(heard);
}

void tst_Orca::spokenFromTheTool_data()
{
    addRows();
}

// The tool shows a tip or a bulb only once it is on the accessibility bus.
void tst_Orca::spokenFromTheTool()
{
    QFETCH(int, kind);
    QFETCH(QStringList, spoken);
    const qsizetype from = m_log.lines().size();
    QProcess tool;
    tool.start(QStringLiteral(WISPLET_TOOL), toolArguments(Kind(kind)));
    QVERIFY(tool.waitForStarted());
    waitForSpeech(spoken, from);
    tool.terminate();
    QVERIFY(tool.waitForFinished(SpeechDeadlineMs));
}

QTEST_MAIN(tst_Orca)
#include "tst_orca.moc"
