#pragma once

#include <Wisplet/wisplet_export.h>

#include <QString>
#include <cstdint>
#include <memory>

namespace Wisplet {

/*! \brief The one form balloon object of the process, reached through Balloon::FormBalloon().

    Hosts cannot create it; the control creates it on first use. Plain fields
    are stored without checks and read by the form window when it opens. */
class WISPLET_EXPORT clsFrmBalloon
{
public:
    clsFrmBalloon();
    ~clsFrmBalloon();
    clsFrmBalloon(const clsFrmBalloon &) = delete;
    clsFrmBalloon &operator=(const clsFrmBalloon &) = delete;

    std::int16_t ButtonPressed() const { return m_buttonPressed; }
    void setButtonPressed(std::int16_t value) { m_buttonPressed = value; }
    std::int16_t OptionPressed() const { return m_optionPressed; }
    void setOptionPressed(std::int16_t value) { m_optionPressed = value; }
    QString Title() const { return m_title; }
    void setTitle(const QString &value) { m_title = value; }
    QString Message() const { return m_message; }
    void setMessage(const QString &value) { m_message = value; }
    QString Comment() const { return m_comment; }
    void setComment(const QString &value) { m_comment = value; }
    QString TBoxText() const { return m_tBoxText; }
    void setTBoxText(const QString &value) { m_tBoxText = value; }
    bool SepLine() const { return m_sepLine; }
    void setSepLine(bool value) { m_sepLine = value; }
    bool TextBox() const { return m_textBox; }
    void setTextBox(bool value) { m_textBox = value; }
    std::int16_t TBoxLines() const { return m_tBoxLines; }
    void setTBoxLines(std::int16_t value) { m_tBoxLines = value; }
    /*! \brief The IconConstants value, widened with its sign. */
    std::int32_t Icon() const { return m_icon; }
    /*! \brief Stores \a value as 16 bits; throws Wisplet::Error (6) outside -32768..32767. */
    void setIcon(std::int32_t value);
    std::int32_t ShowStyle() const { return m_showStyle; }
    void setShowStyle(std::int32_t value) { m_showStyle = value; }

private:
    std::int16_t m_buttonPressed = 0;
    std::int16_t m_optionPressed = 0;
    QString m_title;
    QString m_message;
    QString m_comment;
    QString m_tBoxText;
    bool m_sepLine = false;
    bool m_textBox = false;
    std::int16_t m_tBoxLines = 2;
    std::int16_t m_icon = 0;
    std::int32_t m_showStyle = 1;
};

} // namespace Wisplet
