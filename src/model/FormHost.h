// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <memory>

namespace Wisplet {

class clsFrmBalloon;
struct FormContent;

/*! What the form object and its collections need from the layer that owns
    the shared state and the windows. The control installs the one
    implementation before any form object exists; the model only calls
    through it. */
class FormHost
{
public:
    virtual ~FormHost();

    /*! The VisibleBalloon value of the process. */
    virtual std::int32_t visibleBalloon() const = 0;
    /*! Opens the form window on \a content: initialises and places it, then
        shows it modally (returning once it has closed) or modeless (returning
        at once). A click in it writes its outcome into \a form, if that still
        lives. A form window that is up gives way first. Throws Wisplet::Error. */
    virtual void showForm(const FormContent &content, bool modal, std::weak_ptr<clsFrmBalloon> form) = 0;
    /*! Closes the form window, if there is one (its close resets the visible balloon). */
    virtual void closeForm() = 0;
    /*! No balloon counts as visible any more (after a failed show). */
    virtual void clearVisibleBalloon() = 0;
    /*! Lets go of the character references of the current request, the server's first. */
    virtual void releaseCharacters() = 0;

    static FormHost &current();
    static void install(FormHost *host);
};

} // namespace Wisplet
