#pragma once

#include <Wisplet/wisplet_export.h>

#include <QString>
#include <cstdint>
#include <memory>

namespace Wisplet {

class clsFrmBalloonPrivate;

/*! \brief The one form balloon object of the process, reached through Balloon::FormBalloon().

    Hosts cannot create it; the control creates it on first use. Plain fields
    are stored without checks and read by the form window when it opens. */
class WISPLET_EXPORT clsFrmBalloon
{
public:
    /*! \brief An object with the initial values listed on each field below. */
    clsFrmBalloon();
    ~clsFrmBalloon();   // out of line: clsFrmBalloonPrivate is complete only in FormBalloon.cpp
    clsFrmBalloon(const clsFrmBalloon &) = delete;
    clsFrmBalloon &operator=(const clsFrmBalloon &) = delete;

    /*! \brief Number (from 1) of the button that ended the last form balloon, 0 when an option did; default 0. */
    std::int16_t ButtonPressed() const;
    /*! \brief Sets ButtonPressed(). */
    void setButtonPressed(std::int16_t value);
    /*! \brief Number (from 1) of the option that ended the last form balloon, 0 when a button did; default 0. */
    std::int16_t OptionPressed() const;
    /*! \brief Sets OptionPressed(). */
    void setOptionPressed(std::int16_t value);
    /*! \brief Title line; default empty. */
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
    /*! \brief ShowStyleConstants: modal or modeless display, any value accepted; default 1 (wpModalForm). */
    std::int32_t ShowStyle() const;
    /*! \brief Sets ShowStyle(). */
    void setShowStyle(std::int32_t value);

private:
    std::unique_ptr<clsFrmBalloonPrivate> const d;
};

} // namespace Wisplet
