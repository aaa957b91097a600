#include <Wisplet/FormBalloon.h>

#include "core/Conversions.h"

namespace Wisplet {

clsFrmBalloon::clsFrmBalloon() = default;
clsFrmBalloon::~clsFrmBalloon() = default;

void clsFrmBalloon::setIcon(std::int32_t value)
{
    m_icon = Conversions::toInt16(value);
}

} // namespace Wisplet
