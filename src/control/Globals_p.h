#pragma once

// The process-wide shared state: every Balloon control in the process reads
// and writes these fields, and the balloon windows read the settings from here
// when they initialise. Everything runs on the UI thread; there are no locks.

#include <Wisplet/Character.h>
#include <Wisplet/Enums.h>

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace Wisplet {

class Balloon;
class clsFrmBalloon;
class frmBalloon;

// Keep in step with the defaults table of tst_Persistence.
namespace Defaults {
constexpr std::int32_t BalloonWidth = 200;
constexpr std::uint32_t ForeColor = 0x00000000;
constexpr std::uint32_t BackColor = 0x00E1FFFF;
constexpr std::uint32_t LineColor = 0x00E0E0E0;
constexpr std::uint32_t BorderColor = 0x00000000;
constexpr std::uint32_t MaskColor = 0x00FF0000;
constexpr std::uint32_t TextBoxBColor = 0x80000005;
constexpr bool UserMove = true;
constexpr bool BorderFocus = true;
constexpr std::int32_t Style = wpModal;
constexpr std::int32_t MoveStyle = wpMoveFollowing;
constexpr std::int16_t BalloonDistanceX = 0;
constexpr std::int16_t BalloonDistanceY = 0;
inline QString ButtonsCaptions() { return QStringLiteral("&Ok;&Cancel;&Abort;&Retry;&Ignore;&Yes;&No"); }
} // namespace Defaults

struct Globales {
    std::int32_t gVisibleBalloon = wpNoneVisible;
    std::int16_t gMsgResult = 0;
    QString gInputText;
    std::shared_ptr<IAgentCtlCharacter> gAgent;
    std::shared_ptr<IAgentCharacter> gAgentSvr;
    std::int16_t gCharacterLeft = 0;
    std::int16_t gCharacterTop = 0;
    std::int16_t gCharacterWidth = 0;
    QPointer<Balloon> gBalloonControl;
    std::shared_ptr<clsFrmBalloon> gFormBalloon;

    // One field per persistent property except Style, which each control holds.
    std::int32_t gBalloonWidth = 0;
    QPixmap gButtonPicture;
    QString gURLButtonPicture;
    QPixmap gOptionPicture;
    QString gURLOptionPicture;
    QPixmap gSuggestPicture;
    QString gURLSuggestPicture;
    QFont gFont;
    std::uint32_t gForeColor = 0;
    std::uint32_t gBackColor = 0;
    std::uint32_t gLineColor = 0;
    std::uint32_t gBorderColor = 0;
    std::uint32_t gMaskColor = 0;
    bool gUserMove = false;
    QString gButtonsCaptions;
    QPixmap gIconPicture;
    QString gURLIconPicture;
    bool gBorderFocus = false;
    QPixmap gLinkMouseIcon;
    std::uint32_t gTextBoxBColor = 0;
    std::int32_t gMoveStyle = 0;
    std::int16_t gBalloonDistanceX = 0;
    std::int16_t gBalloonDistanceY = 0;

    // The single window of each kind; its close handler clears the reference.
    // Callers that hold their own reference may still read the closed window.
    std::shared_ptr<frmBalloon> msgWindow;
    std::shared_ptr<QWidget> formWindow;
    std::shared_ptr<QWidget> tipWindow;
    std::shared_ptr<QWidget> suggestWindow;
};

/*! The one set of shared fields of the process, created zeroed on first use
    (lazily: pictures and fonts need the application object). */
Globales &globals();
#define basGlobales (::Wisplet::globals())

/*! Closes the window of the kind \a visible names (VisibleBalloon); its close
    handler resets the shared state. A state that names no live window is reset here. */
void closeBalloonWindow(std::int32_t visible);

/*! A colour setting (0x00BBGGRR, or a system colour when the top bit is set) as a QColor. */
QColor toQColor(std::uint32_t value);

} // namespace Wisplet
