#pragma once

#include <QString>
#include <functional>

namespace Wisplet::MessageBox {

enum class Icon { None, Critical };

using Handler = std::function<void(const QString &text, Icon icon)>;

/*! Shows a message box with only an OK button and the default title "Wisplet",
    and returns when the user closed it. */
void show(const QString &text, Icon icon = Icon::None);

/*! Replaces the real message box (tests record the texts instead of blocking);
    an empty handler restores the real one. Returns the previous handler. */
Handler setHandler(Handler handler);

/*! The default title of every message box of the component. */
QString defaultTitle();

} // namespace Wisplet::MessageBox
