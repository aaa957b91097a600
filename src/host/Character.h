#pragma once

#include <Wisplet/wisplet_export.h>

#include <QPointer>
#include <cstdint>
#include <memory>

class QWidget;
class QWindow;

namespace Wisplet {

/*! \brief The control's character (the oAgent argument): left, top and width in screen pixels.
    A read that fails throws Wisplet::Error. */
class WISPLET_EXPORT IAgentCtlCharacter
{
public:
    virtual ~IAgentCtlCharacter() = default;
    virtual std::int16_t Left() const = 0;
    virtual std::int16_t Top() const = 0;
    virtual std::int16_t Width() const = 0;
};

/*! \brief The server's character (the oAgentSvr argument): its top-left corner in screen pixels.
    Balloons take it to be 128 pixels wide. A read that fails throws Wisplet::Error. */
class WISPLET_EXPORT IAgentCharacter
{
public:
    virtual ~IAgentCharacter() = default;
    virtual void GetPosition(std::int32_t &left, std::int32_t &top) const = 0;
};

/*! \brief A character that is a widget or window of the host: balloons point at its frame.

    Reading a widget or window that has been destroyed, or that is hidden,
    throws Wisplet::Error (91); a coordinate beyond 16 bits throws Error (6). */
class WISPLET_EXPORT WidgetCharacter : public IAgentCtlCharacter
{
public:
    explicit WidgetCharacter(QWidget *widget);
    explicit WidgetCharacter(QWindow *window);
    std::int16_t Left() const override;
    std::int16_t Top() const override;
    std::int16_t Width() const override;

private:
    QPointer<QWidget> m_widget;
    QPointer<QWindow> m_window;
    bool m_isWindow;
};

/*! \brief Any X11 window, by its id, as a character (used by the command-line tool).

    Reading a window that is gone or unmapped, or without an X11 display,
    throws Wisplet::Error (91). */
class WISPLET_EXPORT X11WindowCharacter : public IAgentCtlCharacter
{
public:
    explicit X11WindowCharacter(std::uint32_t windowId);
    ~X11WindowCharacter() override;
    std::int16_t Left() const override;
    std::int16_t Top() const override;
    std::int16_t Width() const override;

private:
    struct Geometry { int left, top, width; };
    Geometry geometry() const;
    std::uint32_t m_window;
};

} // namespace Wisplet
