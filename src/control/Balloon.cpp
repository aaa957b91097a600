// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Balloon.h>

#include <Wisplet/Error.h>
#include <Wisplet/FormBalloon.h>

#include "control/Balloon_p.h"
#include "control/Globals_p.h"
#include "core/Conversions.h"
#include "host/MessageBox.h"
#include "host/PictureFetcher.h"
#include "host/Units.h"
#include "host/WindowSystem.h"
#include "resources/Resources.h"

#include <QPainter>
#include <QPointer>

namespace Wisplet {

namespace {
// The control's surface is a fixed marker, whatever size the host asks for.
constexpr double MarkerWidthTwips = 465;
constexpr double MarkerHeightTwips = 435;

const QString UrlButPct = QStringLiteral("UrlButPct");
const QString UrlOptPct = QStringLiteral("UrlOptPct");
const QString UrlIcoPct = QStringLiteral("UrlIcoPct");
const QString UrlSugPct = QStringLiteral("UrlSugPct");

QString urlPropertyOf(const QString &requestName)
{
    if (requestName == UrlButPct)
        return QStringLiteral("URLButtonPicture");
    if (requestName == UrlOptPct)
        return QStringLiteral("URLOptionPicture");
    if (requestName == UrlIcoPct)
        return QStringLiteral("URLIconPicture");
    return QStringLiteral("URLSuggestPicture");
}
} // namespace

// A light balloon (suggest, then tip) gives way to a dialog balloon or a new tip.
void closeLightBalloons()
{
    if (basGlobales.gVisibleBalloon == wpSuggestVisible)
        basGlobales.windows.close(wpSuggestVisible);
    if (basGlobales.gVisibleBalloon == wpTipBalloonVisible)
        basGlobales.windows.close(wpTipBalloonVisible);
}

BalloonPrivate::BalloonPrivate(Balloon *q)
    : q(q)
{
}

void BalloonPrivate::setDefaults()
{
    Globales &g = basGlobales;
    g.gBalloonWidth = Defaults::BalloonWidth;
    g.gFont = q->QWidget::font();
    g.gButtonPicture = Resources::bitmap(101);
    g.gOptionPicture = Resources::bitmap(102);
    g.gSuggestPicture = Resources::bitmap(103);
    g.gLinkMouseIcon = QPixmap();
    g.gURLButtonPicture.clear();
    g.gURLOptionPicture.clear();
    g.gURLIconPicture.clear();
    g.gURLSuggestPicture.clear();
    g.gForeColor = Defaults::ForeColor;
    g.gBorderColor = Defaults::BorderColor;
    g.gBackColor = Defaults::BackColor;
    g.gLineColor = Defaults::LineColor;
    g.gTextBoxBColor = Defaults::TextBoxBColor;
    g.gMaskColor = Defaults::MaskColor;
    g.gUserMove = Defaults::UserMove;
    g.gButtonsCaptions = Defaults::ButtonsCaptions();
    g.gBorderFocus = Defaults::BorderFocus;
    style = Defaults::Style;
    g.gMoveStyle = Defaults::MoveStyle;
    g.gBalloonDistanceX = Defaults::BalloonDistanceX;
    g.gBalloonDistanceY = Defaults::BalloonDistanceY;
}

void BalloonPrivate::notify(const QString &key)
{
    Q_EMIT q->propertyChanged(key);
}

PictureFetcher *BalloonPrivate::ensureFetcher()
{
    if (!fetcher) {
        fetcher = new PictureFetcher(q);
        QObject::connect(fetcher, &PictureFetcher::finished, q,
                         [this](const QString &name, const QPixmap &picture) { onPictureFetched(name, picture); });
        // No box for these (the picture just stays as it was); a host's failure handler hears of them.
        QObject::connect(fetcher, &PictureFetcher::failed, q, [](const QString &name, const QString &reason) {
            MessageBox::reportToReceiver(QStringLiteral("%1: the picture was not fetched").arg(urlPropertyOf(name)), reason);
        });
    }
    return fetcher;
}

void BalloonPrivate::setUrl(QString &field, const QString &value, const QString &key, const QString &requestName)
{
    if (field == value)
        return;
    field = value;
    notify(key);
    // A request that cannot start ends the setter silently; the string stays stored.
    // Clearing the URL asks too: any request, even a refused one, gives up the
    // fetch still running for the name, whose picture would otherwise land later.
    if (!value.isEmpty())
        ensureFetcher()->fetch(value, requestName);
    else if (fetcher)
        fetcher->fetch(value, requestName);
}

void BalloonPrivate::onPictureFetched(const QString &requestName, const QPixmap &picture)
{
    // A failed download never arrives here: the picture stays as it was.
    Globales &g = basGlobales;
    if (requestName == UrlButPct)
        g.gButtonPicture = picture;
    else if (requestName == UrlOptPct)
        g.gOptionPicture = picture;
    else if (requestName == UrlIcoPct)
        g.gIconPicture = picture;
    else if (requestName == UrlSugPct)
        g.gSuggestPicture = picture;
}

Balloon::Balloon(QWidget *parent)
    : QWidget(parent)
    , d(new BalloonPrivate(this))
{
    setObjectName(QStringLiteral("Balloon"));
    setFixedSize(sizeHint());
    basGlobales.gBalloonControl = this;
    d->setDefaults();
}

Balloon::~Balloon()
{
    // A control that goes raises no more events: a host's handler would call into it half destroyed.
    if (basGlobales.gBalloonControl == this)
        basGlobales.gBalloonControl = nullptr;
    setFormBalloon(nullptr);
    basGlobales.windows.close(basGlobales.gVisibleBalloon);
}

QSize Balloon::sizeHint() const
{
    const QScreen *s = screen();
    return QSize(Conversions::roundHalfEvenToInt(MarkerWidthTwips / Units::twipsPerPixelX(s)),
                 Conversions::roundHalfEvenToInt(MarkerHeightTwips / Units::twipsPerPixelY(s)));
}

void Balloon::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (size() != sizeHint())
        setFixedSize(sizeHint());
}

void Balloon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), Resources::controlMarker());
}

void Balloon::SetCharacterPosition(std::int16_t CharacterLeft, std::int16_t CharacterTop, std::int16_t CharacterWidth)
{
    basGlobales.gCharacterLeft = CharacterLeft;
    basGlobales.gCharacterTop = CharacterTop;
    basGlobales.gCharacterWidth = CharacterWidth;
}

void Balloon::SetManualPosition(std::int16_t X, std::int16_t Y)
{
    SetCharacterPosition(X, Y, 0);
}

namespace {
// Tips and the suggest bulb always make way; dialog balloons only in the hiding style.
bool movesWithHost()
{
    const Globales &g = basGlobales;
    return g.gMoveStyle == wpMoveHiding || g.gVisibleBalloon == wpSuggestVisible
        || g.gVisibleBalloon == wpTipBalloonVisible;
}

LifecycleWindow *visibleWindow()
{
    return basGlobales.windows.find(basGlobales.gVisibleBalloon);
}
} // namespace

void Balloon::HideBalloonToMove()
{
    if (!movesWithHost())
        return;
    if (QWidget *window = visibleWindow())
        WindowSystem::moveOffScreen(window);
}

void Balloon::MoveBalloonToCharacter()
{
    if (basGlobales.gVisibleBalloon == wpNoneVisible || !movesWithHost())
        return;
    if (LifecycleWindow *window = visibleWindow())
        window->MoveToAgent();
}

void Balloon::ResetProperties()
{
    d->setDefaults();
}

std::shared_ptr<clsFrmBalloon> Balloon::FormBalloon()
{
    if (!basGlobales.gFormBalloon)
        basGlobales.gFormBalloon.reset(new clsFrmBalloon);   // hosts cannot make one
    return basGlobales.gFormBalloon;
}

void Balloon::setFormBalloon(std::shared_ptr<clsFrmBalloon> value)
{
    basGlobales.gFormBalloon = std::move(value);
}

#define WISPLET_SHARED_PROPERTY(Type, Name)                                                                  \
    Type Balloon::Name() const { return basGlobales.g##Name; }                                                 \
    void Balloon::set##Name(Type value)                                                                        \
    {                                                                                                          \
        basGlobales.g##Name = value;                                                                           \
        d->notify(QStringLiteral(#Name));                                                                      \
    }

#define WISPLET_SHARED_OBJECT_PROPERTY(Type, Name)                                                           \
    Type Balloon::Name() const { return basGlobales.g##Name; }                                                 \
    void Balloon::set##Name(const Type &value)                                                                 \
    {                                                                                                          \
        basGlobales.g##Name = value;                                                                           \
        d->notify(QStringLiteral(#Name));                                                                      \
    }

#define WISPLET_URL_PROPERTY(Name, RequestName)                                                              \
    QString Balloon::Name() const { return basGlobales.g##Name; }                                              \
    void Balloon::set##Name(const QString &value)                                                              \
    {                                                                                                          \
        d->setUrl(basGlobales.g##Name, value, QStringLiteral(#Name), RequestName);                             \
    }

WISPLET_SHARED_PROPERTY(std::int32_t, BalloonWidth)
WISPLET_SHARED_OBJECT_PROPERTY(QPixmap, ButtonPicture)
WISPLET_URL_PROPERTY(URLButtonPicture, UrlButPct)
WISPLET_SHARED_OBJECT_PROPERTY(QPixmap, OptionPicture)
WISPLET_URL_PROPERTY(URLOptionPicture, UrlOptPct)
WISPLET_SHARED_OBJECT_PROPERTY(QPixmap, SuggestPicture)
WISPLET_URL_PROPERTY(URLSuggestPicture, UrlSugPct)
WISPLET_SHARED_OBJECT_PROPERTY(QFont, Font)
WISPLET_SHARED_PROPERTY(std::uint32_t, ForeColor)
WISPLET_SHARED_PROPERTY(std::uint32_t, BackColor)
WISPLET_SHARED_PROPERTY(std::uint32_t, LineColor)
WISPLET_SHARED_PROPERTY(std::uint32_t, BorderColor)
WISPLET_SHARED_PROPERTY(std::uint32_t, MaskColor)
WISPLET_SHARED_PROPERTY(bool, UserMove)
WISPLET_SHARED_OBJECT_PROPERTY(QString, ButtonsCaptions)
WISPLET_SHARED_OBJECT_PROPERTY(QPixmap, IconPicture)
WISPLET_URL_PROPERTY(URLIconPicture, UrlIcoPct)
WISPLET_SHARED_PROPERTY(bool, BorderFocus)
WISPLET_SHARED_OBJECT_PROPERTY(QPixmap, LinkMouseIcon)
WISPLET_SHARED_PROPERTY(std::uint32_t, TextBoxBColor)
WISPLET_SHARED_PROPERTY(std::int32_t, MoveStyle)
WISPLET_SHARED_PROPERTY(std::int16_t, BalloonDistanceX)
WISPLET_SHARED_PROPERTY(std::int16_t, BalloonDistanceY)

std::int32_t Balloon::Style() const
{
    return d->style;
}

void Balloon::setStyle(std::int32_t value)
{
    d->style = value;
    d->notify(QStringLiteral("Style"));
}

} // namespace Wisplet
