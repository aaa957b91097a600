// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/wisplet_export.h>
#include <Wisplet/cclsButtons.h>
#include <Wisplet/cclsOptButtons.h>
#include <Wisplet/clsButton.h>
#include <Wisplet/clsOptButton.h>

#include <QString>
#include <cstdint>
#include <memory>

namespace Wisplet {

class Balloon;
class IAgentCharacter;
class IAgentCtlCharacter;
class clsFrmBalloonPrivate;

/*! \brief The one form balloon object of the process, reached through Balloon::FormBalloon().

    Hosts cannot create it; the control creates it on first use and drops it
    when a control is torn down. A reference the host keeps stays valid, and
    while it is kept it stays the object FormBalloon() returns.
    Plain fields are stored without checks and read by the form window when
    it opens. Texts and flags carry over from one form balloon to the next;
    the options and buttons are emptied when a form balloon ends. */
class WISPLET_EXPORT clsFrmBalloon : public std::enable_shared_from_this<clsFrmBalloon>
{
public:
    ~clsFrmBalloon();   // out of line: clsFrmBalloonPrivate is complete only in FormBalloon.cpp
    clsFrmBalloon(const clsFrmBalloon &) = delete;
    clsFrmBalloon &operator=(const clsFrmBalloon &) = delete;

    /*! \brief The option links; an empty collection is made on first read. */
    std::shared_ptr<cclsOptButtons> OptionButtons();
    /*! \brief Replaces the option collection; nullptr makes the next read start a new one. */
    void setOptionButtons(std::shared_ptr<cclsOptButtons> value);
    /*! \brief The buttons, at most four; an empty collection is made on first read. */
    std::shared_ptr<cclsButtons> Buttons();
    /*! \brief Replaces the button collection; nullptr makes the next read start a new one. */
    void setButtons(std::shared_ptr<cclsButtons> value);

    /*! \brief Number (from 1) of the button that ended the last form balloon, 0 when an option did; default 0. */
    std::int16_t ButtonPressed() const;
    /*! \brief Sets ButtonPressed(). */
    void setButtonPressed(std::int16_t value);
    /*! \brief Number (from 1) of the option that ended the last form balloon, 0 when a button did; default 0. */
    std::int16_t OptionPressed() const;
    /*! \brief Sets OptionPressed(). */
    void setOptionPressed(std::int16_t value);
    /*! \brief Title line; default empty. An icon shown beside an empty title sets it to "Wisplet". */
    QString Title() const;
    /*! \brief Sets Title(). */
    void setTitle(const QString &value);
    /*! \brief Message text; default empty. */
    QString Message() const;
    /*! \brief Sets Message(). */
    void setMessage(const QString &value);
    /*! \brief Comment line; default empty. */
    QString Comment() const;
    /*! \brief Sets Comment(). */
    void setComment(const QString &value);
    /*! \brief Text box contents: shown when the balloon opens, the typed text after a click closed it; default empty. */
    QString TBoxText() const;
    /*! \brief Sets TBoxText(). */
    void setTBoxText(const QString &value);
    /*! \brief Whether the separator line is shown; default false. */
    bool SepLine() const;
    /*! \brief Sets SepLine(). */
    void setSepLine(bool value);
    /*! \brief Whether the text box is shown; default false. */
    bool TextBox() const;
    /*! \brief Sets TextBox(). */
    void setTextBox(bool value);
    /*! \brief Number of text lines of the text box, any value accepted; default 2. */
    std::int16_t TBoxLines() const;
    /*! \brief Sets TBoxLines(). */
    void setTBoxLines(std::int16_t value);
    /*! \brief The IconConstants value, widened with its sign; default 0 (wpNone). */
    std::int32_t Icon() const;
    /*! \brief Stores \a value as 16 bits; throws Wisplet::Error (6) outside -32768..32767. */
    void setIcon(std::int32_t value);
    /*! \brief ShowStyleConstants: modal or modeless display; default 1 (wpModalForm). Any value is
        stored; Show() refuses one that is neither with "Error [Show]: 5 ...". */
    std::int32_t ShowStyle() const;
    /*! \brief Sets ShowStyle(). */
    void setShowStyle(std::int32_t value);

    /*! \brief Shows the form balloon for the character the control's request stored.

        Modal (wpModalForm) returns when the form has closed; modeless
        (wpModeless) returns at once. A modal form without an option or a
        button to close it fails at once ("Error [Show]: 5 ..."). The
        arguments are accepted and not used.
        A failure is shown as "Error [Show]: <n> <text>" and empties both
        collections. Unlike Balloon::ShowFormBalloon() it does not look at the
        balloon that is up. */
    void Show(std::shared_ptr<IAgentCtlCharacter> oAgent = nullptr, std::shared_ptr<IAgentCharacter> oAgentSvr = nullptr);
    /*! \brief Closes the form balloon without an event, empties both collections and
        lets go of the characters; a failure is shown as "Error [Metod Hide]: <n> <text>". */
    void Hide();
    /*! \brief Empties both collections; a failure is shown as "Error [Metod Unload]: <n> <text>". */
    void UnloadForm();

private:
    friend class Balloon;
    clsFrmBalloon();
    std::unique_ptr<clsFrmBalloonPrivate> const d;
};

} // namespace Wisplet
