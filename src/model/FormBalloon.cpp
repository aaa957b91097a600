#include <Wisplet/FormBalloon.h>

#include <Wisplet/Enums.h>

#include "core/Conversions.h"

namespace Wisplet {

// The fields in their published order, with their initial values. The option
// and button collections go here too: adding them leaves the public class as it is.
class clsFrmBalloonPrivate
{
public:
    std::int16_t buttonPressed = 0;
    std::int16_t optionPressed = 0;
    QString title;
    QString message;
    QString comment;
    QString tBoxText;
    bool sepLine = false;
    bool textBox = false;
    std::int16_t tBoxLines = 2;
    std::int16_t icon = wpNone;   // 16 bits, as setIcon() checks
    std::int32_t showStyle = wpModalForm;
};

clsFrmBalloon::clsFrmBalloon()
    : d(std::make_unique<clsFrmBalloonPrivate>())
{
}

clsFrmBalloon::~clsFrmBalloon() = default;

std::int16_t clsFrmBalloon::ButtonPressed() const { return d->buttonPressed; }
void clsFrmBalloon::setButtonPressed(std::int16_t value) { d->buttonPressed = value; }
std::int16_t clsFrmBalloon::OptionPressed() const { return d->optionPressed; }
void clsFrmBalloon::setOptionPressed(std::int16_t value) { d->optionPressed = value; }
QString clsFrmBalloon::Title() const { return d->title; }
void clsFrmBalloon::setTitle(const QString &value) { d->title = value; }
QString clsFrmBalloon::Message() const { return d->message; }
void clsFrmBalloon::setMessage(const QString &value) { d->message = value; }
QString clsFrmBalloon::Comment() const { return d->comment; }
void clsFrmBalloon::setComment(const QString &value) { d->comment = value; }
QString clsFrmBalloon::TBoxText() const { return d->tBoxText; }
void clsFrmBalloon::setTBoxText(const QString &value) { d->tBoxText = value; }
bool clsFrmBalloon::SepLine() const { return d->sepLine; }
void clsFrmBalloon::setSepLine(bool value) { d->sepLine = value; }
bool clsFrmBalloon::TextBox() const { return d->textBox; }
void clsFrmBalloon::setTextBox(bool value) { d->textBox = value; }
std::int16_t clsFrmBalloon::TBoxLines() const { return d->tBoxLines; }
void clsFrmBalloon::setTBoxLines(std::int16_t value) { d->tBoxLines = value; }
std::int32_t clsFrmBalloon::Icon() const { return d->icon; }

void clsFrmBalloon::setIcon(std::int32_t value)
{
    d->icon = Conversions::toInt16(value);
}

std::int32_t clsFrmBalloon::ShowStyle() const { return d->showStyle; }
void clsFrmBalloon::setShowStyle(std::int32_t value) { d->showStyle = value; }

} // namespace Wisplet
