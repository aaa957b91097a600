// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>

#include "control/Globals_p.h"
#include "windows/frmAbout.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace Wisplet;
using WispletTest::WhenVisible;

namespace {
const QString AboutWindow = QStringLiteral("frmAbout");

// A missing label and a hidden one both come back as an empty string, so a comparison with the
// expected text fails without a null pointer being followed.
QString labelText(QWidget *window, const QString &name)
{
    const auto *label = window->findChild<QLabel *>(name);
    return label && label->isVisible() ? label->text() : QString();
}

// A picture of the box for a reader to look at, when the run asks for one.
void saveForReview(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("WISPLET_ARTIFACT_DIR");
    if (dir.isEmpty())
        return;
    // QVERIFY returns from this helper only. A failure is recorded against the running test, but
    // the caller carries on with its next line.
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(window->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Stands in for the desktop's browser: QDesktopServices hands it the links it opens.
class LinkRecorder : public QObject
{
    Q_OBJECT
public:
    // The handler is called by slot name, so open() has to stay a slot taking a QUrl. The scheme
    // is kept because the destructor must unregister the same one.
    explicit LinkRecorder(const QString &scheme)
        : m_scheme(scheme)
    {
        QDesktopServices::setUrlHandler(m_scheme, this, "open");
    }
    // The registration holds for the whole application, so it is withdrawn here to give the scheme
    // back its normal handling.
    ~LinkRecorder() override { QDesktopServices::unsetUrlHandler(m_scheme); }
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }

private:
    QString m_scheme;
};
} // namespace

// Drives the box in two ways: through Balloon::About(), which returns only once the box is closed,
// so the checks run from a WhenVisible callback; and as a frmAbout built directly with a chosen
// home page, which needs no callback.
class tst_About : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void showsModalBoxWithVersionAndLicence();
    void closingEndsTheCall_data();
    void closingEndsTheCall();
    void homePageIsALinkOnlyWhenSet_data();
    void homePageIsALinkOnlyWhenSet();
};

void tst_About::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_About::cleanup()
{
    // The box is gone once About() returns; it is no balloon and leaves the balloon state alone.
    WispletTest::verifyNothingLeft();
}

void tst_About::showsModalBoxWithVersionAndLicence()
{
    Balloon balloon;
    // Set up before About() is called, because nothing after that call runs while the box is up.
    // The callback closes the box to let the call return, and done() then shows that it ran.
    WhenVisible check(AboutWindow, [](QWidget *w) {
        QCOMPARE(QApplication::activeModalWidget(), w);
        QCOMPARE(labelText(w, QStringLiteral("lblTitle")), QStringLiteral("Wisplet"));
        QVERIFY(w->findChild<QLabel *>(QStringLiteral("lblTitle"))->font().bold());
        QCOMPARE(labelText(w, QStringLiteral("lblVersion")), QStringLiteral("Version 6.5"));
        QCOMPARE(labelText(w, QStringLiteral("lblLicence")), QStringLiteral("Released under the MIT licence."));
        // Compared with configuredHomePage() and not a fixed value, so the test holds with or
        // without a home page configured.
        QCOMPARE(bool(w->findChild<QLabel *>(QStringLiteral("lblHomePage"))), !frmAbout::configuredHomePage().isEmpty());
        saveForReview(w, QStringLiteral("about"));
        w->close();
    });
    balloon.About();
    QVERIFY(check.done());
}

void tst_About::closingEndsTheCall_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Esc") << false;
    QTest::newRow("Close button") << true;
}

void tst_About::closingEndsTheCall()
{
    QFETCH(bool, byButton);
    Balloon balloon;
    // A QPointer turns null when its widget is destroyed, so the last check proves the box was
    // deleted and not merely hidden.
    QPointer<QWidget> shown;
    WhenVisible close(AboutWindow, [&shown, byButton](QWidget *w) {
        shown = w;
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (byButton) {
            auto *box = w->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            QVERIFY(box);
            QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton);
        } else {
            // From whatever has the focus, as the user's key arrives.
            QVERIFY(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        // Checked here: a box that stays up would keep About() waiting.
        QTRY_VERIFY(!w->isVisible());
    });
    balloon.About();
    QVERIFY(close.done());
    QVERIFY(!shown);
}

void tst_About::homePageIsALinkOnlyWhenSet_data()
{
    QTest::addColumn<QString>("homePage");
    QTest::newRow("no home page") << QString();
    // The & in the query is escaped in the label's markup but must arrive plain in the opened
    // address, so this row tells the two forms apart.
    QTest::newRow("home page") << QStringLiteral("https://example.org/wisplet?lang=en&v=6");
}

void tst_About::homePageIsALinkOnlyWhenSet()
{
    QFETCH(QString, homePage);
    LinkRecorder browser(QStringLiteral("https"));
    frmAbout about(homePage);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto *link = about.findChild<QLabel *>(QStringLiteral("lblHomePage"));
    if (homePage.isEmpty()) {
        QVERIFY(!link);
        return;
    }
    QVERIFY(link && link->isVisible());
    QVERIFY(link->text().contains(homePage.toHtmlEscaped()));
    saveForReview(&about, QStringLiteral("about-homepage"));
    // Inside the link text, which starts at the label's left edge.
    const QPoint onText(link->contentsRect().left() + link->fontMetrics().averageCharWidth(), link->height() / 2);
    // The click lands half the label's height down and one average character in, because a click
    // beside the text would not activate the link.
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, onText);
    QTRY_COMPARE(browser.opened, QList<QUrl>{QUrl(homePage)});
}

QTEST_MAIN(tst_About)
#include "tst_about.moc"
