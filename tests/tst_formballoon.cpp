// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Error.h>
#include <Wisplet/FormBalloon.h>

#include "control/Balloon_p.h"
#include "control/Globals_p.h"
#include "model/FormHost.h"

#include <QApplication>
#include <QTest>
#include <functional>

using namespace Wisplet;
using WispletTest::FixedServerCharacter;
using WispletTest::FixedCharacter;
using WispletTest::MessageRecorder;
using WispletTest::WhenVisible;

namespace {
// Stored as an int in the "kind" column of the data tables and cast back with Kind(kind), so that
// a row can name the collection it runs on.
enum Kind { Options, Buttons };

// Either collection behind one face, so that the rules both share run as
// one table over both.
struct Collection {
    // Add refuses an item by returning a null pointer, not by throwing, so a refusal arrives here
    // as false.
    std::function<bool(const QString &caption, const QString &key)> add;   // true when an item came back
    std::function<QString(std::int32_t)> captionAt;
    std::function<QString(const QString &)> captionOf;
    std::function<void(std::int32_t)> removeAt;
    std::function<void(const QString &)> removeKey;
    std::function<std::int32_t()> count;
    // Start of the message box text for a used key. It is the one part of that text that differs
    // between options and buttons.
    QString addPrefix;
};

// Each function captures the shared pointer by value. The returned Collection therefore keeps its
// object alive and goes on working with it, even if the form is given another collection later.
// Errors thrown by Item or Remove pass through to the caller, where errorOf can catch them.
Collection collectionOf(clsFrmBalloon &form, Kind kind)
{
    if (kind == Options) {
        const std::shared_ptr<cclsOptButtons> c = form.OptionButtons();
        // Options also take a colour and an enabled flag. 0 and true match what an option gets
        // when it is added by caption alone, as optionFields checks, so the shared tests work on
        // an ordinary option.
        return {[c](const QString &caption, const QString &key) { return c->Add(caption, 0, true, key) != nullptr; },
                [c](std::int32_t i) { return c->Item(i)->Caption(); },
                [c](const QString &key) { return c->Item(key)->Caption(); },
                [c](std::int32_t i) { c->Remove(i); },
                [c](const QString &key) { c->Remove(key); },
                [c] { return c->Count(); },
                QStringLiteral("[AddOption] ")};
    }
    const std::shared_ptr<cclsButtons> c = form.Buttons();
    // The members are filled by position, so both lists must keep the order in which Collection
    // declares them.
    return {[c](const QString &caption, const QString &key) { return c->Add(caption, key) != nullptr; },
            [c](std::int32_t i) { return c->Item(i)->Caption(); },
            [c](const QString &key) { return c->Item(key)->Caption(); },
            [c](std::int32_t i) { c->Remove(i); },
            [c](const QString &key) { c->Remove(key); },
            [c] { return c->Count(); },
            QStringLiteral("[AddButton] ")};
}

// Positions start at 1 and Count is the last valid one, so an empty collection gives an empty
// list. Comparing the result checks content and order at once.
QStringList captionsOf(const Collection &c)
{
    QStringList captions;
    for (std::int32_t i = 1; i <= c.count(); ++i)
        captions.append(c.captionAt(i));
    return captions;
}

// Turns the outcome of a call into a number that QCOMPARE can check: 0 when it returned normally,
// the error's number when it threw a Wisplet Error. Exceptions of other types are not caught here.
int errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Error &error) {
        return error.number();
    }
    return 0;
}

// Three items, keyed "first", "Second" and none.
void fillThree(const Collection &c)
{
    // A failed QVERIFY returns from this helper only. The test is marked as failed, but the
    // caller's next lines still run, with fewer items than they expect.
    QVERIFY(c.add(QStringLiteral("One"), QStringLiteral("first")));
    QVERIFY(c.add(QStringLiteral("Two"), QStringLiteral("Second")));
    // An item added with an empty key is reached by position only; looking up an empty key is an
    // error.
    QVERIFY(c.add(QStringLiteral("Three"), QString()));
}

// The rows of a table once per collection, tagged "options: ..." and "buttons: ...".
void addForBoth(const std::function<void(const std::function<QTestData &(const QString &)> &)> &rows)
{
    // The kind goes into the row first, so a table built this way must declare its "kind" column
    // before all others. The prefix keeps the tags of the two halves apart: one row "same key"
    // becomes "options: same key" and "buttons: same key".
    for (const Kind kind : {Options, Buttons}) {
        const QString prefix = kind == Options ? QStringLiteral("options: ") : QStringLiteral("buttons: ");
        // The return type has to be spelled out. A deduced one would drop the reference, and a row
        // cannot be copied; the caller streams its remaining columns into the very row that was
        // made here.
        rows([kind, prefix](const QString &tag) -> QTestData & {
            return QTest::newRow(qPrintable(prefix + tag)) << int(kind);
        });
    }
}

// The control's host, except that closing the form window fails: no real
// window fails to close, yet Hide must report it if one ever does.
class FailingCloseHost : public FormHost
{
public:
    // The host is replaced for as long as this object lives. The destructor puts the shared one
    // back even when a failed check leaves the scope early, so later tests can close their windows
    // again.
    FailingCloseHost() { FormHost::install(this); }
    ~FailingCloseHost() override { FormHost::install(&sharedFormHost()); }
    std::int32_t visibleBalloon() const override { return sharedFormHost().visibleBalloon(); }
    void showForm(const FormContent &content, bool modal, std::weak_ptr<clsFrmBalloon> form) override
    {
        sharedFormHost().showForm(content, modal, std::move(form));
    }
    // The number of this error is 5, which failingHideIsReported expects in the text of the
    // message box.
    void closeForm() override { throw Error(Error::InvalidProcedureCall); }
    void clearVisibleBalloon() override { sharedFormHost().clearVisibleBalloon(); }
    void releaseCharacters() override { sharedFormHost().releaseCharacters(); }
};

} // namespace

// Qt Test runs the private slots as tests, once per row where a slot with the suffix _data
// supplies a table, with init before and cleanup after each run. The tests share state that
// belongs to the process: basGlobales and the one form balloon object in it. Each test makes its
// own local Balloon, whose teardown drops that object, so the next test starts with empty
// collections.
class tst_FormBalloon : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newCollectionsAreEmpty_data() { addCollectionRows(); }
    void newCollectionsAreEmpty();
    void removalClosesUp_data();
    void removalClosesUp();
    void keysIgnoreLetterCase_data();
    void keysIgnoreLetterCase();
    void outOfRangeAndUnknownKeysFail_data();
    void outOfRangeAndUnknownKeysFail();
    void usedKeyIsRefusedWithABox_data();
    void usedKeyIsRefusedWithABox();
    void addIsRefusedWhileADialogBalloonIsUp_data();
    void addIsRefusedWhileADialogBalloonIsUp();
    void fifthButtonIsRefused();
    void optionFields_data();
    void optionFields();
    void optionCollectionIsCallableAndIterable();
    void iterationSurvivesRemoval();
    void hideAndUnloadEmptyBothCollections_data() { addCollectionRows(); }
    void hideAndUnloadEmptyBothCollections();
    void failingHideIsReported();
    void collectionsAreSetByReference_data() { addCollectionRows(); }
    void collectionsAreSetByReference();
    void keptObjectOutlivesTheControl_data() { addCollectionRows(); }
    void keptObjectOutlivesTheControl();
    void oneObjectPerProcess();

private:
    // Kept out of the slots section, since Qt Test would otherwise run it as a test of its own. It
    // serves the tests whose table has no column besides "kind".
    void addCollectionRows();
};

void tst_FormBalloon::init()
{
    WispletTest::failOnStrayWarnings();
    // Add looks at this state and refuses items while a message balloon is up. A value left by an
    // earlier test would make unrelated tests fail, so it is checked before each run.
    QCOMPARE(basGlobales.gVisibleBalloon, std::int32_t(wpNoneVisible));
}

// Called after failed runs too. The locals of the test are destroyed by then, its Balloon among
// them, so what is still there at this point has really been left behind.
void tst_FormBalloon::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_FormBalloon::addCollectionRows()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("options") << int(Options);
    QTest::newRow("buttons") << int(Buttons);
}

void tst_FormBalloon::newCollectionsAreEmpty()
{
    QFETCH(int, kind);
    Balloon balloon;
    // The pointer from FormBalloon lasts only to the end of this statement. The collection can
    // still be used afterwards because c holds a shared pointer to it.
    const Collection c = collectionOf(*balloon.FormBalloon(), Kind(kind));
    QCOMPARE(c.count(), 0);
    // Both collections are checked in both rows; the row only decides which of them is made first.
    QVERIFY(balloon.FormBalloon()->OptionButtons()->NewEnum().isEmpty());
    QVERIFY(balloon.FormBalloon()->Buttons()->NewEnum().isEmpty());
    // The getter makes the collection once and keeps it.
    QCOMPARE(balloon.FormBalloon()->OptionButtons(), balloon.FormBalloon()->OptionButtons());
    QCOMPARE(balloon.FormBalloon()->Buttons(), balloon.FormBalloon()->Buttons());
}

void tst_FormBalloon::removalClosesUp_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("position");   // 0: remove by the key below
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("left");
    addForBoth([](const auto &row) {
        row(QStringLiteral("first")) << 1 << QString() << QStringList{QStringLiteral("Two"), QStringLiteral("Three")};
        row(QStringLiteral("middle")) << 2 << QString() << QStringList{QStringLiteral("One"), QStringLiteral("Three")};
        row(QStringLiteral("last")) << 3 << QString() << QStringList{QStringLiteral("One"), QStringLiteral("Two")};
        // Position 0 sends this row to removeKey. "SECOND" matches the key "Second", so Two goes
        // and Three moves up from position 3 to 2.
        row(QStringLiteral("by key, other case")) << 0 << QStringLiteral("SECOND")
                                                  << QStringList{QStringLiteral("One"), QStringLiteral("Three")};
    });
}

void tst_FormBalloon::removalClosesUp()
{
    QFETCH(int, kind);
    QFETCH(int, position);
    QFETCH(QString, key);
    QFETCH(QStringList, left);
    Balloon balloon;
    const Collection c = collectionOf(*balloon.FormBalloon(), Kind(kind));
    fillThree(c);
    if (position)
        c.removeAt(position);
    else
        c.removeKey(key);
    QCOMPARE(c.count(), 2);
    // The captions are read by position from 1 to Count, so a gap left by the removal would show
    // up here as an error or a wrong list.
    QCOMPARE(captionsOf(c), left);
    // The keys of the items left still find them; a removed key is free again.
    if (left.contains(QStringLiteral("One")))
        QCOMPARE(c.captionOf(QStringLiteral("first")), QStringLiteral("One"));
    // Two was added under "Second", and a key that differs only in letter case counts as used.
    // This add can therefore succeed only if the removal freed the key. The row "last" keeps Two
    // and skips the check.
    if (!left.contains(QStringLiteral("Two")))
        QVERIFY(c.add(QStringLiteral("Two again"), QStringLiteral("second")));
}

void tst_FormBalloon::keysIgnoreLetterCase_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");   // empty: no such key
    addForBoth([](const auto &row) {
        row(QStringLiteral("as added")) << QStringLiteral("Second") << QStringLiteral("Two");
        row(QStringLiteral("lower case")) << QStringLiteral("second") << QStringLiteral("Two");
        row(QStringLiteral("upper case")) << QStringLiteral("FIRST") << QStringLiteral("One");
        // Accented letters are folded as well: this key has to find "été", which the test adds
        // after the usual three items.
        row(QStringLiteral("beyond ASCII")) << QStringLiteral("ÉTÉ") << QStringLiteral("Summer");
        row(QStringLiteral("a prefix is no key")) << QStringLiteral("sec") << QString();
        // Three was added without a key, yet an empty key must not find it.
        row(QStringLiteral("empty is no key")) << QString() << QString();
        // Text is not converted to a position. No item has the key "1", so the lookup fails
        // although there is a first item.
        row(QStringLiteral("a position written as text is a key")) << QStringLiteral("1") << QString();
    });
}

void tst_FormBalloon::keysIgnoreLetterCase()
{
    QFETCH(int, kind);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    Balloon balloon;
    const Collection c = collectionOf(*balloon.FormBalloon(), Kind(kind));
    fillThree(c);
    QVERIFY(c.add(QStringLiteral("Summer"), QStringLiteral("été")));
    if (caption.isEmpty()) {
        QCOMPARE(errorOf([&] { c.captionOf(key); }), int(Error::InvalidProcedureCall));
    } else {
        QCOMPARE(c.captionOf(key), caption);
    }
}

void tst_FormBalloon::outOfRangeAndUnknownKeysFail_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("error");
    addForBoth([](const auto &row) {
        row(QStringLiteral("position 0")) << 0 << QString() << int(Error::SubscriptOutOfRange);
        row(QStringLiteral("negative position")) << -1 << QString() << int(Error::SubscriptOutOfRange);
        // Three items occupy the positions 1 to 3, so 4 is the first one past the end.
        row(QStringLiteral("one past the end")) << 4 << QString() << int(Error::SubscriptOutOfRange);
        // The position is not used in this row, because a key that is not empty selects the key
        // branch. An unknown key gives a different error number from a bad position.
        row(QStringLiteral("unknown key")) << 0 << QStringLiteral("third") << int(Error::InvalidProcedureCall);
    });
}

void tst_FormBalloon::outOfRangeAndUnknownKeysFail()
{
    QFETCH(int, kind);
    QFETCH(int, position);
    QFETCH(QString, key);
    QFETCH(int, error);
    Balloon balloon;
    const Collection c = collectionOf(*balloon.FormBalloon(), Kind(kind));
    fillThree(c);
    MessageRecorder messages;
    if (key.isEmpty()) {
        // Reading and removing have to fail with the same number, so each row tries both.
        QCOMPARE(errorOf([&] { c.captionAt(position); }), error);
        QCOMPARE(errorOf([&] { c.removeAt(position); }), error);
    } else {
        QCOMPARE(errorOf([&] { c.captionOf(key); }), error);
        QCOMPARE(errorOf([&] { c.removeKey(key); }), error);
    }
    // Passed to the host, not shown; nothing changed.
    QVERIFY(messages.texts.isEmpty());
    QCOMPARE(c.count(), 3);
}

void tst_FormBalloon::usedKeyIsRefusedWithABox_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    addForBoth([](const auto &row) {
        row(QStringLiteral("same key")) << QStringLiteral("first");
        row(QStringLiteral("differs in letter case only")) << QStringLiteral("FiRsT");
    });
}

// A used key is not handled like a bad position or an unknown key: Add shows a message box and
// returns null instead of throwing.
void tst_FormBalloon::usedKeyIsRefusedWithABox()
{
    QFETCH(int, kind);
    QFETCH(QString, key);
    Balloon balloon;
    const Collection c = collectionOf(*balloon.FormBalloon(), Kind(kind));
    QVERIFY(c.add(QStringLiteral("One"), QStringLiteral("first")));
    MessageRecorder messages;
    QVERIFY(!c.add(QStringLiteral("Again"), key));
    // The box shows prefix, error number and error text in one line, for example "[AddOption] 457
    // This key is ...".
    QCOMPARE(messages.texts,
             QStringList{c.addPrefix + QStringLiteral("457 This key is already associated with an element of this collection")});
    QCOMPARE(messages.icons, QList<MessageBox::Icon>{MessageBox::Icon::None});
    // The refused item must not stay behind in the collection without its key.
    QCOMPARE(captionsOf(c), QStringList{QStringLiteral("One")});
    // Items without a key never clash.
    QVERIFY(c.add(QStringLiteral("Two"), QString()));
    QVERIFY(c.add(QStringLiteral("Three"), QString()));
    // Still the one box from the refused key: the two adds without a key showed nothing.
    QCOMPARE(messages.texts.size(), 1);
}

void tst_FormBalloon::addIsRefusedWhileADialogBalloonIsUp_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("visible");
    QTest::addColumn<bool>("added");
    addForBoth([](const auto &row) {
        row(QStringLiteral("message balloon up")) << int(wpMsgBalloonVisible) << false;
        row(QStringLiteral("tip up")) << int(wpTipBalloonVisible) << true;
        row(QStringLiteral("suggest up")) << int(wpSuggestVisible) << true;
    });
}

void tst_FormBalloon::addIsRefusedWhileADialogBalloonIsUp()
{
    QFETCH(int, kind);
    QFETCH(int, visible);
    QFETCH(bool, added);
    Balloon balloon;
    const Collection c = collectionOf(*balloon.FormBalloon(), Kind(kind));
    MessageRecorder messages;
    // Starts as the opposite of what is expected, so the comparison below fails if the add inside
    // the callback never ran.
    bool result = !added;
    if (visible == wpMsgBalloonVisible) {
        // A real message balloon, waiting for its answer.
        WhenVisible answer(QStringLiteral("frmBalloon"), [&](QWidget *w) {
            // The add has to come before the close. Closing the window answers the message balloon
            // and lets MsgBalloon return, and after that no balloon would be up.
            result = c.add(QStringLiteral("While up"), QString());
            w->close();
        });
        balloon.MsgBalloon(QStringLiteral("Busy"));
        QVERIFY(answer.done());
    } else {
        // Only the state is read: the light balloon's window plays no part.
        basGlobales.gVisibleBalloon = visible;
        result = c.add(QStringLiteral("While up"), QString());
        // Put back before the checks below: a failed check leaves the test at once, and the next
        // init would then find a balloon marked as visible.
        basGlobales.gVisibleBalloon = wpNoneVisible;
    }
    QCOMPARE(result, added);
    QCOMPARE(c.count(), added ? 1 : 0);
    // This refusal is silent. The caller learns of it only from the null pointer, unlike the used
    // key and the fifth button, which each show a box.
    QVERIFY(messages.texts.isEmpty());
}

void tst_FormBalloon::fifthButtonIsRefused()
{
    Balloon balloon;
    const std::shared_ptr<cclsButtons> buttons = balloon.FormBalloon()->Buttons();
    for (int i = 1; i <= 4; ++i)
        QVERIFY(buttons->Add(QString::number(i)));
    MessageRecorder messages;
    // The limit is reported with the Critical icon and without the "[AddButton] " prefix, unlike a
    // used key.
    QCOMPARE(buttons->Add(QStringLiteral("5"), QStringLiteral("five")), nullptr);
    QCOMPARE(messages.texts, QStringList{QStringLiteral("FormBalloon cannot add more than 4 buttons.")});
    QCOMPARE(messages.icons, QList<MessageBox::Icon>{MessageBox::Icon::Critical});
    QCOMPARE(buttons->Count(), 4);
    // The refused key was not taken; room made is room to add.
    buttons->Remove(1);
    // Three buttons are left after the removal, so this one is the fourth again. It takes the key
    // that was refused a moment ago, which works only if the refusal did not store it.
    QVERIFY(buttons->Add(QStringLiteral("5"), QStringLiteral("five")));
    QCOMPARE(buttons->Item(QStringLiteral("Five"))->Caption(), QStringLiteral("5"));
    QCOMPARE(messages.texts.size(), 1);
    // As many options as a host likes.
    const std::shared_ptr<cclsOptButtons> options = balloon.FormBalloon()->OptionButtons();
    // Well past the four that buttons stop at, to show that the limit does not apply to options.
    for (int i = 1; i <= 50; ++i)
        QVERIFY(options->Add(QString::number(i)));
    QCOMPARE(options->Count(), 50);
}

// Enabled is a 16-bit flag in which true reads as -1, whatever nonzero value was set. -32768 has
// only its highest bit set, so code that looked at the low byte alone would take it for false.
void tst_FormBalloon::optionFields_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("read");
    QTest::newRow("5 reads as true") << 5 << -1;
    QTest::newRow("1 reads as true") << 1 << -1;
    QTest::newRow("-1 stays") << -1 << -1;
    QTest::newRow("the lowest value is true") << -32768 << -1;
    QTest::newRow("0 is false") << 0 << 0;
}

void tst_FormBalloon::optionFields()
{
    QFETCH(int, set);
    Balloon balloon;
    const std::shared_ptr<cclsOptButtons> options = balloon.FormBalloon()->OptionButtons();
    const auto plain = options->Add(QStringLiteral("&Plain"));
    const auto greyed = options->Add(QStringLiteral("Greyed"), 0x000000FF, false, QStringLiteral("k"));
    QCOMPARE(plain->Caption(), QStringLiteral("&Plain"));
    QCOMPARE(plain->TextColor(), 0u);
    // An option added by caption alone has colour 0 and is enabled; the bool passed to Add reads
    // back as -1 or 0 as well.
    QCOMPARE(plain->Enabled(), std::int16_t(-1));
    QCOMPARE(greyed->TextColor(), 0x000000FFu);
    QCOMPARE(greyed->Enabled(), std::int16_t(0));
    plain->setEnabled(std::int16_t(set));
    QTEST(int(plain->Enabled()), "read");
    // Items are the collection's own objects, not copies.
    plain->setCaption(QStringLiteral("Changed"));
    QCOMPARE(options->Item(1)->Caption(), QStringLiteral("Changed"));
}

void tst_FormBalloon::optionCollectionIsCallableAndIterable()
{
    Balloon balloon;
    const std::shared_ptr<clsFrmBalloon> form = balloon.FormBalloon();
    fillThree(collectionOf(*form, Options));
    // The reference outlives the temporary pointer it came from. It stays valid because the form
    // holds the collection, and form is kept to the end of the test.
    const cclsOptButtons &options = *form->OptionButtons();
    QCOMPARE(options(2), options.Item(2));
    QCOMPARE(options(2)->Caption(), QStringLiteral("Two"));
    // The call operator takes a position or a key, and letter case does not matter here either.
    QCOMPARE((*form->OptionButtons())(QStringLiteral("FIRST"))->Caption(), QStringLiteral("One"));
    QStringList walked;
    for (const std::shared_ptr<clsOptButton> &option : options)
        walked.append(option->Caption());
    QCOMPARE(walked, (QStringList{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}));
    const QList<std::shared_ptr<clsOptButton>> enumerated = options.NewEnum();
    QCOMPARE(enumerated.size(), 3);
    // The list counts from 0 and Item from 1, so entry i belongs to Item(i + 1). Comparing
    // pointers shows that both give the same objects.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(enumerated.at(i), options.Item(i + 1));
    // Filling the options must leave the form's other collection empty.
    QCOMPARE(form->Buttons()->NewEnum().size(), 0);
}

// A host that removes options while it walks them ends the walk early
// instead of reading past the end.
void tst_FormBalloon::iterationSurvivesRemoval()
{
    Balloon balloon;
    const std::shared_ptr<cclsOptButtons> options = balloon.FormBalloon()->OptionButtons();
    for (const char *caption : {"a", "b", "c", "d"})
        options->Add(QLatin1String(caption));
    QStringList walked;
    for (const std::shared_ptr<clsOptButton> &option : *options) {
        walked.append(option->Caption());
        // The walk goes by position. After "a" is removed, "b" is first and the step to position 2
        // gives "c". Removing "b" leaves two items, and position 3 is past the end, so "b" and "d"
        // are never visited.
        options->Remove(1);
    }
    QCOMPARE(walked, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    QCOMPARE(options->Count(), 2);
    // The list holds shared pointers of its own to "c" and "d", so emptying the collection
    // afterwards neither shortens it nor destroys the items.
    const QList<std::shared_ptr<clsOptButton>> snapshot = options->NewEnum();
    options->Remove(1);
    options->Remove(1);
    QCOMPARE(snapshot.size(), 2);   // what was enumerated stays readable
    QCOMPARE(snapshot.at(1)->Caption(), QStringLiteral("d"));
}

void tst_FormBalloon::hideAndUnloadEmptyBothCollections()
{
    QFETCH(int, kind);
    Balloon balloon;
    const std::shared_ptr<clsFrmBalloon> form = balloon.FormBalloon();
    fillThree(collectionOf(*form, Kind(kind)));
    // The other collection is filled too. The row's kind only decides which one is filled first
    // and which one is refilled before Hide.
    fillThree(collectionOf(*form, Kind(kind == Options ? Buttons : Options)));
    form->setTitle(QStringLiteral("Kept"));
    form->setTBoxText(QStringLiteral("typed"));
    form->setTextBox(true);
    form->setButtonPressed(2);
    const auto character = std::make_shared<FixedCharacter>();
    const auto server = std::make_shared<FixedServerCharacter>();
    // The locals keep both objects alive, so that the pointer can still be compared after the
    // calls below.
    basGlobales.gAgent = character;
    basGlobales.gAgentSvr = server;

    MessageRecorder messages;
    form->UnloadForm();
    QCOMPARE(form->OptionButtons()->Count(), 0);
    QCOMPARE(form->Buttons()->Count(), 0);
    QCOMPARE(basGlobales.gAgent, character);   // unloading lets go of nothing else

    fillThree(collectionOf(*form, Kind(kind)));
    // Hide goes further than UnloadForm: besides emptying the collections it releases the
    // character and its server.
    form->Hide();
    QCOMPARE(collectionOf(*form, Kind(kind)).count(), 0);
    QVERIFY(!basGlobales.gAgent);
    QVERIFY(!basGlobales.gAgentSvr);
    // Texts, flags and results carry over to the next form balloon.
    QCOMPARE(form->Title(), QStringLiteral("Kept"));
    QCOMPARE(form->TBoxText(), QStringLiteral("typed"));
    QVERIFY(form->TextBox());
    QCOMPARE(form->ButtonPressed(), std::int16_t(2));
    QVERIFY(messages.texts.isEmpty());
    // Neither needs anything to be there.
    form->setOptionButtons(nullptr);
    // With the options set to null and everything already released, both calls must still run
    // through without reporting an error.
    form->UnloadForm();
    form->Hide();
    QVERIFY(messages.texts.isEmpty());
}

void tst_FormBalloon::failingHideIsReported()
{
    Balloon balloon;
    const std::shared_ptr<clsFrmBalloon> form = balloon.FormBalloon();
    form->OptionButtons()->Add(QStringLiteral("kept"));
    const auto character = std::make_shared<FixedCharacter>();
    basGlobales.gAgent = character;
    MessageRecorder messages;
    {
        // The failing host is in place for this one call. Leaving the block restores the shared
        // host before any check can end the test.
        FailingCloseHost failing;
        form->Hide();
    }
    QCOMPARE(messages.texts, QStringList{QStringLiteral("Error [Metod Hide]: 5 Invalid procedure call or argument")});
    QCOMPARE(messages.icons, QList<MessageBox::Icon>{MessageBox::Icon::None});
    // Nothing after the failure is done.
    QCOMPARE(form->OptionButtons()->Count(), 1);
    QCOMPARE(basGlobales.gAgent, character);
    // Hide stopped before releasing the character, so the test clears the global itself.
    basGlobales.gAgent.reset();
}

void tst_FormBalloon::collectionsAreSetByReference()
{
    QFETCH(int, kind);
    Balloon balloon;
    const std::shared_ptr<clsFrmBalloon> form = balloon.FormBalloon();
    if (kind == Options) {
        const std::shared_ptr<cclsOptButtons> mine = form->OptionButtons();
        mine->Add(QStringLiteral("x"));
        form->setOptionButtons(nullptr);
        // After null is set, the next read makes a new, empty collection; it does not return null.
        QCOMPARE(form->OptionButtons()->Count(), 0);
        form->setOptionButtons(mine);
        // The very same object comes back, with the item it had, so the setter stores the pointer
        // and copies nothing.
        QCOMPARE(form->OptionButtons(), mine);
        QCOMPARE(form->OptionButtons()->Count(), 1);
    } else {
        const std::shared_ptr<cclsButtons> mine = form->Buttons();
        mine->Add(QStringLiteral("x"));
        form->setButtons(nullptr);
        QCOMPARE(form->Buttons()->Count(), 0);
        form->setButtons(mine);
        QCOMPARE(form->Buttons(), mine);
        QCOMPARE(form->Buttons()->Count(), 1);
    }
}

// A host may keep the object, and its collections, after the control is
// gone: they stay usable, and the button limit still counts each
// collection's own buttons.
void tst_FormBalloon::keptObjectOutlivesTheControl()
{
    QFETCH(int, kind);
    std::shared_ptr<clsFrmBalloon> kept;
    {
        Balloon balloon;
        kept = balloon.FormBalloon();
        collectionOf(*kept, Kind(kind)).add(QStringLiteral("before"), QString());
    }
    // The control's teardown clears only the global pointer. The object lives on because kept
    // holds it.
    QVERIFY(!basGlobales.gFormBalloon);
    MessageRecorder messages;
    const Collection c = collectionOf(*kept, Kind(kind));
    QVERIFY(c.add(QStringLiteral("after"), QString()));
    QCOMPARE(captionsOf(c), (QStringList{QStringLiteral("before"), QStringLiteral("after")}));
    kept->Hide();
    // c was taken before Hide and holds its own pointer. A count of 0 here shows that Hide empties
    // the collection itself instead of putting a new one in its place.
    QCOMPARE(c.count(), 0);
    QVERIFY(messages.texts.isEmpty());
}

void tst_FormBalloon::oneObjectPerProcess()
{
    // Made with new so that it can be deleted while the second control is still alive.
    auto *first = new Balloon;
    Balloon second;
    const std::shared_ptr<clsFrmBalloon> form = first->FormBalloon();
    QCOMPARE(second.FormBalloon(), form);
    QCOMPARE(basGlobales.gFormBalloon, form);
    // Any control's teardown drops it; the next read makes a fresh one.
    delete first;
    QVERIFY(!basGlobales.gFormBalloon);
    // form still holds the old object, so a new one cannot have the same address and the
    // comparison means what it says.
    QVERIFY(second.FormBalloon() != form);
    // The old object can be put back, and the control then returns it instead of the fresh one.
    second.setFormBalloon(form);
    QCOMPARE(second.FormBalloon(), form);
}

// The tests open real windows, so they need the application object that this macro creates.
QTEST_MAIN(tst_FormBalloon)
#include "tst_formballoon.moc"
