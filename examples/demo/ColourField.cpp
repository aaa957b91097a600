// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "ColourField.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

// Lets the user view and edit one 32-bit colour value, either through the colour dialog behind the
// swatch or by typing hex. Both routes end in setValue(), which stores the number and has
// showValue() redraw the swatch and the text from it, so the two cannot drift apart. Only the
// user's routes then emit valueChosen(). A value with the top bit set has no RGB of its own here,
// so it is drawn as a hatch and cannot come from the dialog.
constexpr QSize SwatchSize(28, 16);

// Pads to eight digits, so 255 becomes "ff", then "000000ff", and is shown as 0x000000FF.
// toUpper() applies to the digits alone, which keeps the x small.
QString hexText(std::uint32_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

QIcon swatchIcon(std::uint32_t value)
{
    QPixmap pixmap(SwatchSize);
    QPainter p(&pixmap);
    if (ColourField::isSystemColour(value)) {
        // The library resolves system colours itself: show that it is one, not a guess of it.
        p.fillRect(pixmap.rect(), Qt::white);
        // The pattern brush paints only its lines, so the white fill beneath it is needed to give
        // the gaps a defined colour.
        p.fillRect(pixmap.rect(), QBrush(Qt::gray, Qt::BDiagPattern));
    } else {
        p.fillRect(pixmap.rect(), ColourField::toColor(value));
    }
    p.setPen(Qt::black);
    // A one-pixel pen draws a rectangle one pixel wider and taller than its size. Shrinking 28x16
    // to 27x15 keeps the right and bottom edges inside the pixmap.
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

ColourField::ColourField(QWidget *parent)
    : QWidget(parent)
    , m_swatch(new QToolButton(this))
    , m_hex(new QLineEdit(this))
{
    m_swatch->setIconSize(SwatchSize);
    m_swatch->setToolTip(tr("Choose a colour"));
    // At most eight digits are let in, so a typed value always fits 32 bits.
    m_hex->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("(0[xX])?[0-9a-fA-F]{1,8}")), m_hex));
    m_hex->setToolTip(tr("0x00BBGGRR; 0x800000nn is system colour nn"));
    m_hex->setMaximumWidth(m_hex->fontMetrics().horizontalAdvance(QStringLiteral("0x00000000")) + 16);
    connect(m_swatch, &QToolButton::clicked, this, &ColourField::chooseColour);
    connect(m_hex, &QLineEdit::editingFinished, this, &ColourField::takeTypedValue);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_swatch);
    layout->addWidget(m_hex);
    layout->addStretch();
    showValue();
}

void ColourField::setValue(std::uint32_t value)
{
    m_value = value;
    showValue();
}

// Red is the low byte: 0x00A04000 gives red 0, green 64, blue 160. The top byte is dropped, so
// test isSystemColour() first.
QColor ColourField::toColor(std::uint32_t value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The reverse of toColor(): red 255, green 128, blue 0 gives 0x000080FF. Alpha is dropped and the
// top byte stays zero, so the result is never a system colour.
std::uint32_t ColourField::fromColor(const QColor &color)
{
    return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 | std::uint32_t(color.blue()) << 16;
}

void ColourField::chooseColour()
{
    // The low bytes of a system colour are an index, not RGB, so the dialog starts from white
    // instead.
    const QColor initial = isSystemColour(m_value) ? QColor(Qt::white) : toColor(m_value);
    const QColor chosen = QColorDialog::getColor(initial, this);
    // A cancelled dialog returns an invalid colour; the old value then stays and nothing is
    // emitted.
    if (!chosen.isValid())
        return;
    setValue(fromColor(chosen));
    Q_EMIT valueChosen(m_value);
}

void ColourField::takeTypedValue()
{
    bool ok = false;
    QString text = m_hex->text();
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text.remove(0, 2);
    const std::uint32_t typed = text.toUInt(&ok, 16);
    // editingFinished comes on Return and again when focus leaves, so an unchanged value must not
    // be emitted twice. showValue() still runs to tidy the text: "ff" for a stored 255 becomes
    // 0x000000FF.
    if (!ok || typed == m_value) {
        showValue();
        return;
    }
    setValue(typed);
    Q_EMIT valueChosen(m_value);
}

// setText() does not raise editingFinished, so refreshing the field cannot lead back into
// takeTypedValue().
void ColourField::showValue()
{
    m_swatch->setIcon(swatchIcon(m_value));
    m_hex->setText(hexText(m_value));
}
