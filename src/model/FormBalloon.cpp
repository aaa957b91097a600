#include <Wisplet/FormBalloon.h>

#include "host/Units.h"

namespace Wisplet {

clsFrmBalloon::clsFrmBalloon() = default;
clsFrmBalloon::~clsFrmBalloon() = default;

void clsFrmBalloon::setIcon(std::int32_t value)
{
    m_icon = Units::toInt16(value);
}

} // namespace Wisplet
