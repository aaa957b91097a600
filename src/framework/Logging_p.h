#pragma once

#include <QLoggingCategory>

namespace Wisplet {

// The framework's category: outline, placement, buttons, window lifecycle.
Q_DECLARE_LOGGING_CATEGORY(lcFramework)

} // namespace Wisplet
