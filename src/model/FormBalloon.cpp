// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/FormBalloon.h>

#include <Wisplet/Character.h>
#include <Wisplet/Enums.h>
#include <Wisplet/Error.h>

#include "core/Conversions.h"
#include "host/MessageBox.h"
#include "model/FormHost.h"
#include "windows/FormContent.h"

#include <algorithm>

namespace Wisplet {

// The fields in their published order, with their initial values.
class clsFrmBalloonPrivate
{
public:
    // Both collections stay null until OptionButtons() or Buttons() is called, or a setter
    // supplies one, so code here goes through the getters and not through these pointers.
    std::shared_ptr<cclsOptButtons> optionButtons;   // made on first read
    std::shared_ptr<cclsButtons> buttons;
    std::int16_t buttonPressed = 0;
    std::int16_t optionPressed = 0;
    QString title;
    QString message;
    QString comment;
    QString tBoxText;
    bool sepLine = false;
    bool textBox = false;
    std::int16_t tBoxLines = 2;
    std::int16_t icon = wpNone;   // 16 bits, as setIcon() checks
    std::int32_t showStyle = wpModalForm;
};

namespace {
// What the window shows, copied: it lays itself out from this and never sees the object.
FormContent contentOf(clsFrmBalloon &form)
{
    // The form comes in as a non-const reference because OptionButtons() and Buttons() may create
    // their collections while being read.
    FormContent c;
    // Nothing is lost in this cast: Icon() only widens a value that is stored in 16 bits.
    c.icon = std::int16_t(form.Icon());
    c.title = form.Title();
    c.message = form.Message();
    for (const std::shared_ptr<clsOptButton> &option : *form.OptionButtons())
        c.options.append({option->Caption(), option->TextColor(), option->Enabled() != 0});
    c.textBox = form.TextBox();
    c.textBoxLines = form.TBoxLines();
    c.textBoxText = form.TBoxText();
    c.comment = form.Comment();
    c.sepLine = form.SepLine();
    // A button contributes its caption alone. Options also carry a colour and an enabled state,
    // which hasAWayOut() relies on.
    for (const std::shared_ptr<clsButton> &button : form.Buttons()->NewEnum())
        c.buttons.append(button->Caption());
    return c;
}

// A modal form waits until an option or a button is clicked: without one it
// would wait for ever, with the host's window blocked behind it.
bool hasAWayOut(const FormContent &content)
{
    // FormContent has no enabled state for buttons, so a single one is enough.
    if (!content.buttons.isEmpty())
        return true;
    // Disabled options do not count: with no buttons and two disabled options the result is false.
    // An empty option list gives false as well.
    return std::any_of(content.options.cbegin(), content.options.cend(),
                       [](const FormOption &option) { return option.enabled; });
}
} // namespace

clsFrmBalloon::clsFrmBalloon()
    : d(std::make_unique<clsFrmBalloonPrivate>())
{
}

clsFrmBalloon::~clsFrmBalloon() = default;

std::shared_ptr<cclsOptButtons> clsFrmBalloon::OptionButtons()
{
    // Created once and then shared: each later call returns the same collection, so what a caller
    // adds to it is what Show() copies.
    if (!d->optionButtons)
        d->optionButtons.reset(new cclsOptButtons);
    return d->optionButtons;
}

void clsFrmBalloon::setOptionButtons(std::shared_ptr<cclsOptButtons> value)
{
    // The collection is shared with the caller, not copied. Passing null drops the current one,
    // and the next OptionButtons() call starts an empty one.
    d->optionButtons = std::move(value);
}

std::shared_ptr<cclsButtons> clsFrmBalloon::Buttons()
{
    if (!d->buttons)
        d->buttons.reset(new cclsButtons);
    return d->buttons;
}

void clsFrmBalloon::setButtons(std::shared_ptr<cclsButtons> value)
{
    d->buttons = std::move(value);
}

// UnloadForm() leaves both pressed values alone, so they can still be read once the collections
// have been emptied.
std::int16_t clsFrmBalloon::ButtonPressed() const { return d->buttonPressed; }
void clsFrmBalloon::setButtonPressed(std::int16_t value) { d->buttonPressed = value; }
std::int16_t clsFrmBalloon::OptionPressed() const { return d->optionPressed; }
void clsFrmBalloon::setOptionPressed(std::int16_t value) { d->optionPressed = value; }
QString clsFrmBalloon::Title() const { return d->title; }
void clsFrmBalloon::setTitle(const QString &value) { d->title = value; }
QString clsFrmBalloon::Message() const { return d->message; }
void clsFrmBalloon::setMessage(const QString &value) { d->message = value; }
QString clsFrmBalloon::Comment() const { return d->comment; }
void clsFrmBalloon::setComment(const QString &value) { d->comment = value; }
QString clsFrmBalloon::TBoxText() const { return d->tBoxText; }
void clsFrmBalloon::setTBoxText(const QString &value) { d->tBoxText = value; }
bool clsFrmBalloon::SepLine() const { return d->sepLine; }
void clsFrmBalloon::setSepLine(bool value) { d->sepLine = value; }
bool clsFrmBalloon::TextBox() const { return d->textBox; }
void clsFrmBalloon::setTextBox(bool value) { d->textBox = value; }
std::int16_t clsFrmBalloon::TBoxLines() const { return d->tBoxLines; }
void clsFrmBalloon::setTBoxLines(std::int16_t value) { d->tBoxLines = value; }
std::int32_t clsFrmBalloon::Icon() const { return d->icon; }

void clsFrmBalloon::setIcon(std::int32_t value)
{
    // The conversion comes before the assignment, so if it throws, the previous icon stays.
    d->icon = Conversions::toInt16(value);
}

std::int32_t clsFrmBalloon::ShowStyle() const { return d->showStyle; }
// Any value is stored here; Show() is what rejects a style other than wpModalForm or wpModeless.
void clsFrmBalloon::setShowStyle(std::int32_t value) { d->showStyle = value; }

void clsFrmBalloon::Show(std::shared_ptr<IAgentCtlCharacter>, std::shared_ptr<IAgentCharacter>)
{
    // Alive until the show is over, whatever the host lets go of meanwhile.
    const std::shared_ptr<clsFrmBalloon> self = weak_from_this().lock();
    // Fetched outside the try block because the handler needs the host too; an error raised here
    // goes to the caller.
    FormHost &host = FormHost::current();
    try {
        if (d->showStyle != wpModalForm && d->showStyle != wpModeless)
            throw Error(Error::InvalidProcedureCall);
        const bool modal = d->showStyle == wpModalForm;
        // Copied before the check below, so the check and the window work from the same snapshot.
        const FormContent content = contentOf(*this);
        if (modal && !hasAWayOut(content))
            throw Error(Error::InvalidProcedureCall,
                        QStringLiteral("A modal form balloon needs an option or a button to close it"));
        host.showForm(content, modal, weak_from_this());
    } catch (const Error &e) {
        MessageBox::reportError(QStringLiteral("Error [Show]: "), e);
        // A failed show also empties the option and button collections, so a host must fill them
        // again before its next attempt. Title, message and the other plain fields keep their
        // values.
        UnloadForm();
        host.closeForm();
        host.clearVisibleBalloon();
    }
}

void clsFrmBalloon::Hide()
{
    try {
        FormHost &host = FormHost::current();
        host.closeForm();
        // UnloadForm() handles its own Error exceptions, so one raised while emptying the
        // collections does not keep releaseCharacters() from running.
        UnloadForm();
        host.releaseCharacters();
    } catch (const Error &e) {
        MessageBox::reportError(QStringLiteral("Error [Metod Hide]: "), e);
    }
}

// This object's own collections: a host may still hold an object the
// control has let go of, and unloads what it shows.
void clsFrmBalloon::UnloadForm()
{
    try {
        const std::shared_ptr<cclsButtons> buttons = Buttons();
        // The count is read once and n only counts removals. The index is always 1, the first
        // item: with three buttons, Remove(1) runs three times. A collection that was never used
        // is created empty, and the loop does nothing.
        for (std::int32_t n = buttons->Count(); n > 0; --n)
            buttons->Remove(1);
        const std::shared_ptr<cclsOptButtons> options = OptionButtons();
        for (std::int32_t m = options->Count(); m > 0; --m)
            options->Remove(1);
    } catch (const Error &e) {
        MessageBox::reportError(QStringLiteral("Error [Metod Unload]: "), e);
    }
}

} // namespace Wisplet
