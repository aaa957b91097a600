// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Balloon.h>

#include <Wisplet/Error.h>
#include <Wisplet/FormBalloon.h>

#include "control/Balloon_p.h"
#include "control/Globals_p.h"
#include "core/Conversions.h"
#include "host/ColourSetting.h"
#include "host/MessageBox.h"
#include "host/PictureFetcher.h"
#include "host/Units.h"
#include "host/WindowSystem.h"
#include "resources/Resources.h"

#include <QPainter>
#include <QPointer>
#include <utility>

namespace Wisplet {

namespace {
// The control's surface is a fixed marker, whatever size the host asks for.
constexpr double MarkerWidthTwips = 465;
// At 15 twips to the pixel (96 dpi) the two come to 31 by 29 pixels, the size at which the marker
// picture is drawn.
constexpr double MarkerHeightTwips = 435;

// A fetch is asked under a name of its own, which names the URL setting in failures.
QString requestNameOf(const QString &urlKey)
{
#define WISPLET_REQUEST_OF(Url, Request, Picture)                                                                   \
    if (urlKey == QLatin1String(#Url))                                                                               \
        return QStringLiteral(Request);
    WISPLET_PICTURE_FETCHES(WISPLET_REQUEST_OF)
#undef WISPLET_REQUEST_OF
    return QString();
}

QString urlKeyOf(const QString &requestName)
{
#define WISPLET_URL_OF(Url, Request, Picture)                                                                       \
    if (requestName == QLatin1String(Request))                                                                       \
        return QStringLiteral(#Url);
    WISPLET_PICTURE_FETCHES(WISPLET_URL_OF)
#undef WISPLET_URL_OF
    return requestName;
}

template<class T>
void resetTo(T &, KeepOnReset)
{
}

template<class T, class Default>
void resetTo(T &field, const Default &value)
{
    field = T(value);
}
} // namespace

// A light balloon (suggest, then tip) gives way to a dialog balloon or a new tip.
void closeLightBalloons()
{
    // With a dialog balloon visible neither test matches and it stays open. The second test reads
    // gVisibleBalloon afresh, after the first close has had its chance to change it.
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
    BalloonPrivate *const d = this;
    const QWidget &control = *q;
#define WISPLET_SET_DEFAULT(Owner, Kind, Type, Name, Default, Window) \
    resetTo(WISPLET_SETTING_STORAGE_##Owner(Name), Default);
    WISPLET_SETTINGS(WISPLET_SET_DEFAULT)
#undef WISPLET_SET_DEFAULT
}

// Callers store the value first, so a handler that reads the property back sees the new one.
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
            MessageBox::reportToReceiver(QStringLiteral("%1: the picture was not fetched").arg(urlKeyOf(name)), reason);
        });
    }
    return fetcher;
}

void BalloonPrivate::setUrl(QString &field, const QString &value, const QString &key)
{
    if (field == value)
        return;
    field = value;
    notify(key);
    const QString requestName = requestNameOf(key);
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
#define WISPLET_STORE_FETCHED(Url, Request, Picture)                                                                \
    if (requestName == QLatin1String(Request)) {                                                                     \
        basGlobales.g##Picture = picture;                                                                            \
        return;                                                                                                      \
    }
    WISPLET_PICTURE_FETCHES(WISPLET_STORE_FETCHED)
#undef WISPLET_STORE_FETCHED
}

Balloon::Balloon(QWidget *parent)
    : QWidget(parent)
    , d(new BalloonPrivate(this))
{
    setObjectName(QStringLiteral("Balloon"));
    setFixedSize(sizeHint());
    // The newest control takes over this pointer, and the defaults set next overwrite the shared
    // properties, including values a host gave through an earlier control.
    basGlobales.gBalloonControl = this;
    d->setDefaults();
}

Balloon::~Balloon()
{
    // A control that goes raises no more events: a host's handler would call into it half destroyed.
    if (basGlobales.gBalloonControl == this)
        basGlobales.gBalloonControl = nullptr;
    basGlobales.gFormBalloonLetGo = std::exchange(basGlobales.gFormBalloon, nullptr);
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
    // setFixedSize() brings another resize event; the comparison ends the cycle, since the size
    // then matches.
    if (size() != sizeHint())
        setFixedSize(sizeHint());
}

void Balloon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Drawing into rect() scales the pixmap to the control when the two sizes differ.
    painter.drawPixmap(rect(), Resources::controlMarker());
}

void Balloon::SetCharacterPosition(std::int16_t CharacterLeft, std::int16_t CharacterTop, std::int16_t CharacterWidth)
{
    // The numbers are only stored; a balloon already on screen stays put until it is placed again.
    basGlobales.gCharacterLeft = CharacterLeft;
    basGlobales.gCharacterTop = CharacterTop;
    basGlobales.gCharacterWidth = CharacterWidth;
}

void Balloon::SetManualPosition(std::int16_t X, std::int16_t Y)
{
    // A width of 0 reduces the character to a single point.
    SetCharacterPosition(X, Y, 0);
}

namespace {
// Tips and the suggest bulb always make way; dialog balloons only in the hiding style.
bool movesWithHost()
{
    const Globales &g = basGlobales;
    return hidesWhileMoving(g) || g.gVisibleBalloon == wpSuggestVisible
        || g.gVisibleBalloon == wpTipBalloonVisible;
}

// May return null, which both callers check.
LifecycleWindow *visibleWindow()
{
    return basGlobales.windows.find(basGlobales.gVisibleBalloon);
}
} // namespace

void Balloon::HideBalloonToMove()
{
    if (!movesWithHost())
        return;
    if (LifecycleWindow *window = visibleWindow())
        window->moveOutOfSight();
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
    // The character position is not among the defaults and survives a reset.
    d->setDefaults();
}

std::shared_ptr<clsFrmBalloon> Balloon::FormBalloon()
{
    Globales &g = basGlobales;
    if (!g.gFormBalloon)
        g.gFormBalloon = g.gFormBalloonLetGo.lock();
    if (!g.gFormBalloon)
        g.gFormBalloon.reset(new clsFrmBalloon);   // hosts cannot make one
    g.gFormBalloonLetGo.reset();
    return g.gFormBalloon;
}

void Balloon::setFormBalloon(std::shared_ptr<clsFrmBalloon> value)
{
    basGlobales.gFormBalloon = std::move(value);
    basGlobales.gFormBalloonLetGo.reset();   // the host chose: nullptr means a fresh object next
}

BalloonModeStyle Balloon::styleProperty() const
{
    return BalloonModeStyle(Style());
}

MoveStyleConstants Balloon::moveStyleProperty() const
{
    return MoveStyleConstants(MoveStyle());
}

#define WISPLET_SETTING_ACCESSORS(Owner, Kind, Type, Name, Default, Window)                                        \
    Type Balloon::Name() const { return WISPLET_SETTING_STORAGE_##Owner(Name); }                                       \
    void Balloon::set##Name(SettingParameter<Type> value)                                                              \
    {                                                                                                                  \
        d->store<SettingKind::Kind, Type>(WISPLET_SETTING_STORAGE_##Owner(Name), value, QStringLiteral(#Name));       \
    }
WISPLET_SETTINGS(WISPLET_SETTING_ACCESSORS)
#undef WISPLET_SETTING_ACCESSORS

// What uic and Qt's form loaders set for a colour: a QColor from a form that Designer
// gave one, a number from a form that stores it so.
#define WISPLET_COLOUR_VARIANT(Name)                                                                               \
    QVariant Balloon::Name##Variant() const { return QVariant::fromValue(Name()); }                                  \
    void Balloon::set##Name##Variant(const QVariant &value)                                                            \
    {                                                                                                                  \
        if (value.typeId() == QMetaType::QColor)                                                                       \
            set##Name(colourSetting(value.value<QColor>()));                                                           \
        else if (value.canConvert<std::uint32_t>())                                                                    \
            set##Name(value.value<std::uint32_t>());                                                                   \
    }
WISPLET_COLOUR_VARIANT(ForeColor)
WISPLET_COLOUR_VARIANT(BackColor)
WISPLET_COLOUR_VARIANT(LineColor)
WISPLET_COLOUR_VARIANT(BorderColor)
WISPLET_COLOUR_VARIANT(MaskColor)
WISPLET_COLOUR_VARIANT(TextBoxBColor)
#undef WISPLET_COLOUR_VARIANT

} // namespace Wisplet
