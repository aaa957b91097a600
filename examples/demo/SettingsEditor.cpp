// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "SettingsEditor.h"

#include "ColourField.h"
#include "PictureField.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Contrast.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <limits>

namespace {

using Wisplet::Balloon;

// A picture fetched from a URL arrives without a change signal: while the
// editor is shown, the fetchable pictures are read again at this pace.
constexpr int FetchPollMs = 500;

// The caption of the font button, such as "Sans, 9.5 pt".
QString fontText(const QFont &font)
{
    return QStringLiteral("%1, %2 pt").arg(font.family()).arg(font.pointSizeF());
}

// Selects \a value, adding it when it is none of the named ones: the
// properties take any 32-bit value.
void selectData(QComboBox *combo, int value)
{
    // Looks the value up in the items' data, not in their texts or positions. An unlisted 99 is
    // appended as "Other (99)" and selected as the last item; the next call with 99 finds that
    // item, so no duplicate is added.
    int index = combo->findData(value);
    if (index < 0) {
        combo->addItem(SettingsEditor::tr("Other (%1)").arg(value), value);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// "20.6 : 1", and what falls short of the level text needs says so: the
// balloons draw the colours as they are set.
QString contrastText(std::uint32_t text, std::uint32_t background)
{
    // The unrounded ratio decides, and only the display is rounded to one decimal. A ratio just
    // under the minimum can therefore read the same as the minimum and still carry the warning.
    const double ratio = Wisplet::settingsContrast(text, background);
    const QString shown = QStringLiteral("%1 : 1").arg(ratio, 0, 'f', 1);
    if (ratio >= Wisplet::MinimumTextContrast)
        return shown;
    return SettingsEditor::tr("%1, below %2 : 1: hard to read for many users (WCAG AA)")
        .arg(shown)
        .arg(Wisplet::MinimumTextContrast, 0, 'f', 1);
}

} // namespace

// The order matters: m_balloon is set first because the pages connect to it, and each page fills
// m_refreshers while it is built. Only then is propertyChanged connected and refresh() called, so
// both find every refresher in place. A new property needs a widget with a connection to its
// setter and a refresher under the property's name.
SettingsEditor::SettingsEditor(Balloon *balloon, QWidget *parent)
    : QTabWidget(parent)
    , m_balloon(balloon)
    , m_fetchPoll(new QTimer(this))
{
    setObjectName(QStringLiteral("settingsEditor"));
    addTab(createColoursPage(), tr("&Colours and font"));
    addTab(createPicturesPage(), tr("&Pictures"));
    addTab(createBehaviourPage(), tr("Beha&viour"));
    connect(m_balloon, &Balloon::propertyChanged, this, &SettingsEditor::refreshProperty);
    m_fetchPoll->setInterval(FetchPollMs);
    connect(m_fetchPoll, &QTimer::timeout, this, &SettingsEditor::refreshFetchedPictures);
    m_fetchPoll->start();
    refresh();
}

// Runs the refreshers in the order of the hash, which is unspecified, so none of them may rely on
// another having run before it. The "contrast" entry is included, although it is not a property.
void SettingsEditor::refresh()
{
    // std::as_const keeps the loop from detaching the implicitly shared hash, which would copy it.
    for (const auto &refresher : std::as_const(m_refreshers))
        refresher();
}

void SettingsEditor::refreshProperty(const QString &name)
{
    // value() returns an empty function for a name that has no refresher, and the test skips it;
    // calling an empty std::function would throw.
    if (const auto refresher = m_refreshers.value(name))
        refresher();
    // The contrast labels are derived from these three colours and have no change signal of their
    // own. The call needs no test, because createColoursPage() has inserted the entry before
    // propertyChanged is connected.
    if (name == QLatin1String("ForeColor") || name == QLatin1String("BackColor") || name == QLatin1String("TextBoxBColor"))
        m_refreshers.value(QStringLiteral("contrast"))();
}

void SettingsEditor::refreshFetchedPictures()
{
    // The timer keeps running while the editor is hidden; only the reading is skipped.
    if (!isVisible())
        return;
    // Reading an unchanged picture costs little, since PictureField::setPicture() returns early
    // when the cache key is the same. LinkMouseIcon is left out because it has no URL to be
    // fetched from.
    for (const char *name : {"ButtonPicture", "OptionPicture", "SuggestPicture", "IconPicture"})
        refreshProperty(QString::fromLatin1(name));
}

QWidget *SettingsEditor::createColoursPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    // Builds one row from a getter and setter pair. The field's signal goes straight to the
    // setter, and the refresher reads the getter whenever it runs. It captures its values by copy
    // because it outlives this function.
    auto addColour = [this, form](const QString &name, const QString &label, std::uint32_t (Balloon::*get)() const,
                                  void (Balloon::*set)(std::uint32_t)) {
        auto *field = new ColourField(form->parentWidget());
        field->setObjectName(name);
        connect(field, &ColourField::valueChosen, m_balloon, set);
        m_refreshers.insert(name, [this, field, get] { field->setValue((m_balloon->*get)()); });
        form->addRow(label, field);
    };
    addColour(QStringLiteral("ForeColor"), tr("Text:"), &Balloon::ForeColor, &Balloon::setForeColor);
    addColour(QStringLiteral("BackColor"), tr("Background:"), &Balloon::BackColor, &Balloon::setBackColor);
    addColour(QStringLiteral("BorderColor"), tr("Border:"), &Balloon::BorderColor, &Balloon::setBorderColor);
    addColour(QStringLiteral("LineColor"), tr("Separator line:"), &Balloon::LineColor, &Balloon::setLineColor);
    addColour(QStringLiteral("TextBoxBColor"), tr("Text box:"), &Balloon::TextBoxBColor,
              &Balloon::setTextBoxBColor);
    addColour(QStringLiteral("MaskColor"), tr("Bulb transparent:"), &Balloon::MaskColor, &Balloon::setMaskColor);

    // Beside the pickers: how the text stands out from what it is drawn on.
    auto *onBalloon = new QLabel(page);
    onBalloon->setObjectName(QStringLiteral("textContrast"));
    auto *inTextBox = new QLabel(page);
    inTextBox->setObjectName(QStringLiteral("textBoxContrast"));
    for (QLabel *label : {onBalloon, inTextBox})
        label->setWordWrap(true);
    // Both labels measure the same text colour, once against the balloon's background and once
    // against the text box. They read the control rather than the pickers, so they show what is
    // really set.
    m_refreshers.insert(QStringLiteral("contrast"), [this, onBalloon, inTextBox] {
        onBalloon->setText(contrastText(m_balloon->ForeColor(), m_balloon->BackColor()));
        inTextBox->setText(contrastText(m_balloon->ForeColor(), m_balloon->TextBoxBColor()));
    });
    // Row 2 is right below "Text" (0) and "Background" (1), the two colours it compares; "Border"
    // and the rows after it move down by one.
    form->insertRow(2, tr("Text contrast:"), onBalloon);
    form->addRow(tr("Text box contrast:"), inTextBox);

    auto *font = new QPushButton(page);
    font->setObjectName(QStringLiteral("Font"));
    connect(font, &QPushButton::clicked, this, [this] {
        bool ok = false;
        // The dialog starts from the control's font, and cancelling leaves ok false and the font
        // unchanged. The button's text is not touched here: the "Font" refresher writes it.
        const QFont chosen = QFontDialog::getFont(&ok, m_balloon->Font(), this, tr("Balloon font"));
        if (ok)
            m_balloon->setFont(chosen);
    });
    m_refreshers.insert(QStringLiteral("Font"), [this, font] { font->setText(fontText(m_balloon->Font())); });
    form->addRow(tr("Font:"), font);
    return page;
}

QWidget *SettingsEditor::createPicturesPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    // Like addColour, with an optional second pair for the URL. The two URL pointers must be both
    // given or both null, because only getUrl is tested before setUrl is connected.
    auto addPicture = [this, form](const QString &name, const QString &label, QPixmap (Balloon::*get)() const,
                                   void (Balloon::*set)(const QPixmap &), QString (Balloon::*getUrl)() const,
                                   void (Balloon::*setUrl)(const QString &)) {
        auto *field = new PictureField(getUrl ? PictureField::Url::Editable : PictureField::Url::None, form->parentWidget());
        field->setObjectName(name);
        connect(field, &PictureField::pictureChosen, m_balloon, set);
        m_refreshers.insert(name, [this, field, get] { field->setPicture((m_balloon->*get)()); });
        if (getUrl) {
            connect(field, &PictureField::urlChosen, m_balloon, setUrl);
            // The URL has its own entry, named as the property is: "ButtonPicture" gives
            // "URLButtonPicture". A change of the picture alone thus leaves the URL field as it
            // is.
            m_refreshers.insert(QStringLiteral("URL") + name, [this, field, getUrl] { field->setUrl((m_balloon->*getUrl)()); });
        }
        form->addRow(label, field);
    };
    addPicture(QStringLiteral("ButtonPicture"), tr("Button faces:"), &Balloon::ButtonPicture,
               &Balloon::setButtonPicture, &Balloon::URLButtonPicture, &Balloon::setURLButtonPicture);
    addPicture(QStringLiteral("OptionPicture"), tr("Option bullets:"), &Balloon::OptionPicture,
               &Balloon::setOptionPicture, &Balloon::URLOptionPicture, &Balloon::setURLOptionPicture);
    addPicture(QStringLiteral("IconPicture"), tr("Custom icon:"), &Balloon::IconPicture,
               &Balloon::setIconPicture, &Balloon::URLIconPicture, &Balloon::setURLIconPicture);
    addPicture(QStringLiteral("SuggestPicture"), tr("Suggest bulb:"), &Balloon::SuggestPicture,
               &Balloon::setSuggestPicture, &Balloon::URLSuggestPicture, &Balloon::setURLSuggestPicture);
    // No URL pair, so this field is built without a URL line and gets no "URL" refresher.
    addPicture(QStringLiteral("LinkMouseIcon"), tr("Option cursor:"), &Balloon::LinkMouseIcon,
               &Balloon::setLinkMouseIcon, nullptr, nullptr);
    return page;
}

QWidget *SettingsEditor::createBehaviourPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);

    auto *width = new QSpinBox(page);
    width->setObjectName(QStringLiteral("BalloonWidth"));
    // Past 32767 a tip without its own width fails, which is worth trying.
    width->setRange(0, 99999);
    width->setSuffix(QStringLiteral(" px"));
    // Reports a typed number when it is complete: without this, typing 250 would set the control
    // to 2, then 25, then 250.
    width->setKeyboardTracking(false);
    connect(width, &QSpinBox::valueChanged, m_balloon, &Balloon::setBalloonWidth);
    m_refreshers.insert(width->objectName(), [this, width] {
        // setValue() emits valueChanged, which would write the shown value back to the control.
        // The block also matters when the control holds a value outside the range: the box shows
        // the nearest limit, and the control keeps its own value.
        const QSignalBlocker quiet(width);
        width->setValue(m_balloon->BalloonWidth());
    });
    form->addRow(tr("Width:"), width);

    auto addDistance = [this, form, page](const QString &name, const QString &label, std::int16_t (Balloon::*get)() const,
                                          void (Balloon::*set)(std::int16_t)) {
        auto *distance = new QSpinBox(page);
        distance->setObjectName(name);
        // The range is exactly that of std::int16_t, -32768 to 32767, so the cast in the slot
        // below cannot change a value.
        distance->setRange(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
        distance->setSuffix(QStringLiteral(" px"));
        distance->setKeyboardTracking(false);
        // The spin box reports an int and the setter takes 16 bits, hence the lambda. With
        // m_balloon as the context object the connection ends when the control is destroyed.
        connect(distance, &QSpinBox::valueChanged, m_balloon, [this, set](int value) { (m_balloon->*set)(std::int16_t(value)); });
        m_refreshers.insert(name, [this, distance, get] {
            const QSignalBlocker quiet(distance);
            distance->setValue((m_balloon->*get)());
        });
        form->addRow(label, distance);
    };
    addDistance(QStringLiteral("BalloonDistanceX"), tr("Distance across:"), &Balloon::BalloonDistanceX,
                &Balloon::setBalloonDistanceX);
    addDistance(QStringLiteral("BalloonDistanceY"), tr("Distance down:"), &Balloon::BalloonDistanceY,
                &Balloon::setBalloonDistanceY);

    auto *moveStyle = new QComboBox(page);
    moveStyle->setObjectName(QStringLiteral("MoveStyle"));
    moveStyle->addItem(tr("Stay where placed"), Wisplet::wpMoveManual);
    moveStyle->addItem(tr("Hide while the character moves"), Wisplet::wpMoveHiding);
    moveStyle->addItem(tr("Follow the character"), Wisplet::wpMoveFollowing);
    // activated comes only from a choice by the user, not from setCurrentIndex(). The index is
    // turned into the item's data, because the position in the list is not the style's value; that
    // also holds for an "Other" item added by selectData().
    connect(moveStyle, &QComboBox::activated, m_balloon,
            [this, moveStyle](int index) { m_balloon->setMoveStyle(moveStyle->itemData(index).toInt()); });
    m_refreshers.insert(moveStyle->objectName(), [this, moveStyle] {
        const QSignalBlocker quiet(moveStyle);
        selectData(moveStyle, m_balloon->MoveStyle());
    });
    form->addRow(tr("Move style:"), moveStyle);

    auto *style = new QComboBox(page);
    style->setObjectName(QStringLiteral("Style"));
    style->addItem(tr("Modal"), Wisplet::wpModal);
    style->addItem(tr("Wait, the host stays usable"), Wisplet::wpNoFullModal);
    // As for the move style, the item's data is what gets set, whatever its place in the list.
    connect(style, &QComboBox::activated, m_balloon, [this, style](int index) { m_balloon->setStyle(style->itemData(index).toInt()); });
    m_refreshers.insert(style->objectName(), [this, style] {
        const QSignalBlocker quiet(style);
        selectData(style, m_balloon->Style());
    });
    form->addRow(tr("Message and input:"), style);

    // One check box for each boolean property, wired in both directions like the rows above.
    auto addSwitch = [this, form, page](const QString &name, const QString &text, bool (Balloon::*get)() const,
                                        void (Balloon::*set)(bool)) {
        auto *box = new QCheckBox(text, page);
        box->setObjectName(name);
        connect(box, &QCheckBox::toggled, m_balloon, set);
        m_refreshers.insert(name, [this, box, get] {
            // toggled is also emitted when the code checks the box, so showing a value would
            // otherwise set it on the control again.
            const QSignalBlocker quiet(box);
            box->setChecked((m_balloon->*get)());
        });
        // The empty label puts the box in the column of the fields, since the box carries its own
        // text.
        form->addRow(QString(), box);
    };
    addSwitch(QStringLiteral("UserMove"), tr("The user may drag balloons"), &Balloon::UserMove,
              &Balloon::setUserMove);
    addSwitch(QStringLiteral("BorderFocus"), tr("Dotted frame on the focused button"), &Balloon::BorderFocus,
              &Balloon::setBorderFocus);

    auto *captions = new QLineEdit(page);
    captions->setObjectName(QStringLiteral("ButtonsCaptions"));
    captions->setToolTip(tr("OK;Cancel;Abort;Retry;Ignore;Yes;No, in that order; & marks the access key"));
    // Leaving the field without a change sets nothing on the control.
    connect(captions, &QLineEdit::editingFinished, m_balloon, [this, captions] {
        if (captions->text() != m_balloon->ButtonsCaptions())
            m_balloon->setButtonsCaptions(captions->text());
    });
    m_refreshers.insert(captions->objectName(), [this, captions] {
        // An equal text is left alone, so the cursor stays where the user has it when the control
        // reports the captions just entered.
        if (captions->text() != m_balloon->ButtonsCaptions()) {
            captions->setText(m_balloon->ButtonsCaptions());
            // setText() leaves the cursor at the end, which would scroll a long list out of view;
            // from position 0 its first captions show.
            captions->setCursorPosition(0);
        }
    });
    form->addRow(tr("Button captions:"), captions);
    return page;
}
