#pragma once

#include <cstdint>

namespace Wisplet {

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
    /*! Closes the form window, if there is one (its close resets the visible balloon). */
    virtual void closeForm() = 0;
    /*! Lets go of the character references of the current request, the server's first. */
    virtual void releaseCharacters() = 0;

    static FormHost &current();
    static void install(FormHost *host);
};

} // namespace Wisplet
