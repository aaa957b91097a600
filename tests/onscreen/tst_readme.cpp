// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The README's examples as a reader runs them: its shell examples, copied
// out of README.md as they stand and run by bash, and its C++ snippets'
// program, each answered with real keys.

#include "OnScreenSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace WispletTest;

namespace {
constexpr std::uint32_t Return = 0xff0d;

// The paragraphs of the README's first sh block under "## Shell scripts", each one example.
QStringList shellExamples()
{
    QFile file(QStringLiteral(WISPLET_README));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString readme = QString::fromUtf8(file.readAll());
    const qsizetype section = readme.indexOf(QStringLiteral("\n## Shell scripts\n"));
    const qsizetype start = readme.indexOf(QStringLiteral("```sh\n"), section);
    const qsizetype end = readme.indexOf(QStringLiteral("\n```"), start + 6);
    if (section < 0 || start < 0 || end < 0)
        return {};
    return readme.mid(start + 6, end - start - 6).split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
}

struct Key {
    std::uint32_t keysym = 0;   // 0: no key, the example ends by itself
    bool alt = false;
};
} // namespace

class tst_Readme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void shellExamplesAsWritten_data();
    void shellExamplesAsWritten();
    void snippetsShowTheirBalloonsBesideTheCharacter();
    void settingsSnippetKeepsTheSettings();

private:
    std::uint32_t waitForFocusedWindow(const QByteArray &windowClass);
    XClient m_x;
    QStringList m_examples;
};

void tst_Readme::initTestCase()
{
    m_examples = shellExamples();
    QVERIFY2(m_examples.size() == 5, qPrintable(m_examples.join(QStringLiteral("\n----\n"))));
}

void tst_Readme::cleanup()
{
    QTRY_COMPARE(m_x.findViewableWindow("wisplet"), 0u);
    verifyNothingLeft();
}

std::uint32_t tst_Readme::waitForFocusedWindow(const QByteArray &windowClass)
{
    std::uint32_t window = 0;
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT((window = m_x.findViewableWindow(windowClass)) != 0, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(m_x.inputFocus(), window, 10000);
    }();
    return QTest::currentTestFailed() ? 0 : window;
}

void tst_Readme::shellExamplesAsWritten_data()
{
    QTest::addColumn<int>("example");
    QTest::addColumn<std::uint32_t>("keysym");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("check");   // run after the example, in the same shell
    QTest::addColumn<QString>("out");
    QTest::newRow("yes/no: Yes by Enter copies the file") << 0 << Return << false
                                                           << QStringLiteral("cat report.txt") << QStringLiteral("yes\nnew\n");
    QTest::newRow("input: OK by Alt+O takes the default") << 1 << std::uint32_t('o') << true
                                                          << QStringLiteral("printf '%s\\n' \"$name\"") << QStringLiteral("ada\n");
    QTest::newRow("JSON: OK by Enter") << 2 << Return << false << QStringLiteral(":")
                                       << QStringLiteral("{\"button\":\"ok\",\"kind\":\"msg\",\"result\":1}\n");
    QTest::newRow("form: an option by its access key") << 3 << std::uint32_t('s') << true
                                                       << QStringLiteral("printf '%s|%s\\n' \"$choice\" \"$reason\"")
                                                       << QStringLiteral("Save and quit|no reason\n");
    // Nobody answers: five seconds later it has gone, and nothing was touched.
    QTest::newRow("tip: timed out") << 4 << std::uint32_t(0) << false
                                    << QStringLiteral("printf '[%s] %s\\n' \"$state\" \"$(ls -A \"$HOME\")\"")
                                    << QStringLiteral("[] \n");
}

void tst_Readme::shellExamplesAsWritten()
{
    QFETCH(int, example);
    QFETCH(std::uint32_t, keysym);
    QFETCH(bool, alt);
    QFETCH(QString, check);
    QTemporaryDir dir;
    QTemporaryDir home;
    QVERIFY(dir.isValid() && home.isValid());
    QFile newFile(dir.filePath(QStringLiteral("new.txt")));
    QVERIFY(newFile.open(QIODevice::WriteOnly));
    newFile.write("new\n");
    newFile.close();

    // The active window the examples ask xdotool for: a program's own window.
    SolidWindow active(QRect(200, 200, 300, 200), QColor(0x40, 0x40, 0x90));
    active.show();
    active.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&active));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(WISPLET_TOOL)).absolutePath() + QLatin1Char(':')
                                                   + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("USER"), QStringLiteral("ada"));
    environment.insert(QStringLiteral("HOME"), home.path());
    QProcess shell;
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(dir.path());
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), m_examples.at(example) + QLatin1Char('\n') + check});
    QVERIFY(shell.waitForStarted());
    if (keysym) {
        QVERIFY(waitForFocusedWindow("wisplet"));
        if (alt)
            m_x.tapKeyWithAlt(keysym);
        else
            m_x.tapKey(keysym);
    }
    QVERIFY(shell.waitForFinished(30000));
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    QVERIFY2(!err.contains(QLatin1String("wisplet: ")), qPrintable(err));
    QTEST(QString::fromUtf8(shell.readAllStandardOutput()), "out");
}

void tst_Readme::snippetsShowTheirBalloonsBesideTheCharacter()
{
    QProcess snippet;
    snippet.start(QStringLiteral(WISPLET_SNIPPET_MESSAGE), QStringList());
    QVERIFY(snippet.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(snippet.canReadLine(), 20000);
    const QStringList at = QString::fromUtf8(snippet.readLine()).split(QLatin1Char(' '));
    QCOMPARE(at.size(), 8);
    const QRect character(at.at(1).toInt(), at.at(2).toInt(), at.at(3).toInt(), at.at(4).toInt());
    const QList<std::uint32_t> hostWindows{at.at(6).toUInt(), at.at(7).trimmed().toUInt()};
    // The question, then the input: each beside the character, its tail reaching it.
    for (const auto &[keysym, alt] : {std::pair{Return, false}, std::pair{std::uint32_t('o'), true}}) {
        // The balloon takes the focus from the snippet's own windows; then it stands beside the
        // character (one at the screen's corner would not reach it).
        // The first window seen so is the balloon (a retry would read the focus again).
        std::uint32_t balloon = 0;
        QVERIFY(QTest::qWaitFor([&] {
            balloon = m_x.inputFocus();
            return balloon > 1 && !hostWindows.contains(balloon) && m_x.hasWindowClass(balloon, "wisplet-snippet-messageballoon");
        }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return m_x.geometryOf(balloon).adjusted(-8, -8, 8, 8).intersects(character); },
                                LoadMarginMs));
        if (alt)
            m_x.tapKeyWithAlt(keysym);
        else
            m_x.tapKey(keysym);
        QTRY_VERIFY(m_x.inputFocus() != balloon);
    }
    const bool finished = snippet.state() == QProcess::NotRunning || snippet.waitForFinished(30000);
    if (!finished)
        snippet.kill();
    QCOMPARE(QString::fromUtf8(snippet.readAllStandardOutput()), QStringLiteral("saved\nas notes.txt\n"));
    QVERIFY(finished);
    QCOMPARE(snippet.exitCode(), 0);
}

void tst_Readme::settingsSnippetKeepsTheSettings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("settings.json"));
    QProcess snippet;
    snippet.start(QStringLiteral(WISPLET_SNIPPET_SETTINGS), {file});
    QVERIFY(snippet.waitForFinished(30000));
    QCOMPARE(snippet.exitCode(), 0);
    // Saved, and read back into the control.
    QCOMPARE(QString::fromUtf8(snippet.readAllStandardOutput()), QStringLiteral("BalloonWidth 260\n"));
    QVERIFY(QFile::exists(file));
}

QTEST_MAIN(tst_Readme)
#include "tst_readme.moc"
