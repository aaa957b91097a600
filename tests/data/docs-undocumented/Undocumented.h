#pragma once

// A public header with one member left undocumented: the docs settings must refuse it.

namespace Wisplet {

/*! \brief Documented itself, with one member that is not. */
class Undocumented
{
public:
    /*! \brief Documented. */
    int answer() const;
    int lastAnswer() const;
};

} // namespace Wisplet
