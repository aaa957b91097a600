// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/wisplet_export.h>
#include <Wisplet/Character.h>
#include <Wisplet/Enums.h>

#include <QFont>
#include <QKeySequence>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

namespace Wisplet {

class BalloonPrivate;
class PropertyBag;
class clsFrmBalloon;

/*! \brief The control a host puts on a form to show balloons next to its character.

    All settings but Style are shared by every Balloon in the process: a
    change made through one control reaches the next balloon of any control.
    Setters store without checks and emit propertyChanged() with the
    persistence key; URL setters do nothing when the value is unchanged.
    Each getter and its setter form a Q_PROPERTY of the getter's name, which
    Qt Designer edits and form files store.
    The control's own surface is a fixed 465 x 435 twip marker.

    Two names clash with QWidget: setFont(QFont)/Font() are the shared balloon
    font (the marker keeps its widget font), and setStyle(std::int32_t) is the
    Style setter, hiding QWidget::setStyle(QStyle *); call that one through
    QWidget when you need it. */
class WISPLET_EXPORT Balloon : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(std::int32_t BalloonWidth READ BalloonWidth WRITE setBalloonWidth)
    Q_PROPERTY(QPixmap ButtonPicture READ ButtonPicture WRITE setButtonPicture)
    Q_PROPERTY(QString URLButtonPicture READ URLButtonPicture WRITE setURLButtonPicture)
    Q_PROPERTY(QPixmap OptionPicture READ OptionPicture WRITE setOptionPicture)
    Q_PROPERTY(QString URLOptionPicture READ URLOptionPicture WRITE setURLOptionPicture)
    Q_PROPERTY(QPixmap SuggestPicture READ SuggestPicture WRITE setSuggestPicture)
    Q_PROPERTY(QString URLSuggestPicture READ URLSuggestPicture WRITE setURLSuggestPicture)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    // The colours are typed QVariant for forms: one that Designer gave a colour holds a
    // QColor, which Qt converts to no integer. They read as the number.
    Q_PROPERTY(QVariant ForeColor READ ForeColorVariant WRITE setForeColorVariant)
    Q_PROPERTY(QVariant BackColor READ BackColorVariant WRITE setBackColorVariant)
    Q_PROPERTY(QVariant LineColor READ LineColorVariant WRITE setLineColorVariant)
    Q_PROPERTY(QVariant BorderColor READ BorderColorVariant WRITE setBorderColorVariant)
    Q_PROPERTY(QVariant MaskColor READ MaskColorVariant WRITE setMaskColorVariant)
    Q_PROPERTY(bool UserMove READ UserMove WRITE setUserMove)
    Q_PROPERTY(QString ButtonsCaptions READ ButtonsCaptions WRITE setButtonsCaptions)
    Q_PROPERTY(QPixmap IconPicture READ IconPicture WRITE setIconPicture)
    Q_PROPERTY(QString URLIconPicture READ URLIconPicture WRITE setURLIconPicture)
    Q_PROPERTY(bool BorderFocus READ BorderFocus WRITE setBorderFocus)
    // Style and MoveStyle carry their enumerations' types, so Designer offers the names and
    // forms store them; the getters stay 32-bit integers and any value still goes through.
    Q_PROPERTY(Wisplet::BalloonModeStyle Style READ styleProperty WRITE setStyle)
    Q_PROPERTY(QPixmap LinkMouseIcon READ LinkMouseIcon WRITE setLinkMouseIcon)
    Q_PROPERTY(QVariant TextBoxBColor READ TextBoxBColorVariant WRITE setTextBoxBColorVariant)
    Q_PROPERTY(Wisplet::MoveStyleConstants MoveStyle READ moveStyleProperty WRITE setMoveStyle)
    // Typed int for Qt Designer, whose property editor and form files take no 16-bit
    // property; the getters and setters stay 16-bit.
    Q_PROPERTY(int BalloonDistanceX READ BalloonDistanceX WRITE setBalloonDistanceX)
    Q_PROPERTY(int BalloonDistanceY READ BalloonDistanceY WRITE setBalloonDistanceY)
    Q_CLASSINFO("BalloonWidth", "Returns or sets the internal width of the balloon (pixels).")
    Q_CLASSINFO("ButtonPicture", "Sets or returns the image used in the buttons. ")
    Q_CLASSINFO("URLButtonPicture", "Sets or returns the URL of the image used in the buttons when you use the control in a .htm page.")
    Q_CLASSINFO("OptionPicture", "Sets or returns the image used in the OptionButtons of the FormBalloon.")
    Q_CLASSINFO("URLOptionPicture", "Sets or returns the URL of the Option Buttons picture of the FormBalloon when you use the control in a .htm page. ")
    Q_CLASSINFO("SuggestPicture", "Sets or returns the image used for the suggest.")
    Q_CLASSINFO("URLSuggestPicture", "Sets or returns the URL of the image used for the suggest when you use the control in a .htm page.")
    Q_CLASSINFO("Font", "Returns or sets the font object of the balloon. ")
    Q_CLASSINFO("ForeColor", "Returns or sets the foreground color of the text inside the balloon.")
    Q_CLASSINFO("BackColor", "Returns or sets the background color of the balloon.")
    Q_CLASSINFO("LineColor", "Returns or sets the color of the line between buttons and text.")
    Q_CLASSINFO("BorderColor", "Returns or sets the border color of the balloon.")
    Q_CLASSINFO("MaskColor", "Return or sets the transparent  color of the suggest picture.")
    Q_CLASSINFO("UserMove", "Returns or sets a value that indicate if the user can move the balloon manually by dragging on the balloon.")
    Q_CLASSINFO("ButtonsCaptions", "Returns or sets a string that contain the captions of the system common buttons.")
    Q_CLASSINFO("IconPicture", "Sets or returns the image used in the up/left corner of the balloon when you use a custom icon in MsgBalloon or ShowFormBalloon methods.")
    Q_CLASSINFO("URLIconPicture", "Sets or returns the URL of the image used in the up/left corner of the balloon when you use a custom icon if you use the control  in a .htm page.")
    Q_CLASSINFO("BorderFocus", "Returns or sets a value that indicate if it draws a dotted frame over the button when it  has the focus.")
    Q_CLASSINFO("Style", "Returns or sets a value that indicate if the balloon is modal (default) or \"NoFullModal\" (modeless with a loop that wait to the user click a button)")
    Q_CLASSINFO("LinkMouseIcon", "Sets or returns the cursor used in Option Buttons of FormBalloon.")
    Q_CLASSINFO("TextBoxBColor", "Returns or sets the background color of InputBalloon and FormBalloon Text Box.")
    Q_CLASSINFO("MoveStyle", "Return or sets the movement style of the balloon.")
    Q_CLASSINFO("BalloonDistanceX", "Return or sets the horizontal distance between the character an the balloon.")
    Q_CLASSINFO("BalloonDistanceY", "Return or sets the vertical distance between the character an the balloon.")

public:
    /*! \brief Creates the control, makes it the source of balloon events and sets the defaults. */
    explicit Balloon(QWidget *parent = nullptr);
    /*! \brief Closes the balloon that is up, whichever control opened it, and drops the form balloon object. */
    ~Balloon() override;

    /*! \brief Shows a message balloon and returns the pressed button (MsgBalloonResult).

        \a Buttons is a button set (0..5) plus an icon code (0, 16, 32, 48, 64, 80).
        Returns 0 at once while another message or form balloon is up, and 0
        after a failure, which is shown as "Error [MsgBalloon()]: <n> <text>". */
    std::int32_t MsgBalloon(const QString &Prompt, std::int32_t Buttons = wpOKOnly, const QString &Title = QString(),
                            std::shared_ptr<IAgentCtlCharacter> oAgent = nullptr,
                            std::shared_ptr<IAgentCharacter> oAgentSvr = nullptr);
    /*! \brief Shows an input balloon; returns the typed text when OK ended it, else an empty string. */
    QString InputBalloon(const QString &Prompt, const QString &Title = QString(), const QString &Default = QString(),
                         std::shared_ptr<IAgentCtlCharacter> oAgent = nullptr,
                         std::shared_ptr<IAgentCharacter> oAgentSvr = nullptr);
    /*! \brief Shows the form balloon that FormBalloon() describes; always returns an empty variant.

        Modal (ShowStyle wpModalForm) returns when the form has closed, modeless
        at once; the outcome arrives as OnFrmBlnOptionClick() or
        OnFrmBlnButtonClick() and in FormBalloon()'s ButtonPressed, OptionPressed
        and TBoxText. Does nothing while a message or form balloon is up; a tip
        or suggest indicator is closed first. A failure is shown as
        "Error [ShowFormBalloon()]: <n> <text>". */
    QVariant ShowFormBalloon(std::shared_ptr<IAgentCtlCharacter> oAgent = nullptr,
                             std::shared_ptr<IAgentCharacter> oAgentSvr = nullptr);

    /*! \brief Stores the character's screen position (pixels) for requests without a character object. */
    void SetCharacterPosition(std::int16_t CharacterLeft, std::int16_t CharacterTop, std::int16_t CharacterWidth);
    /*! \brief Stores a bare point (width 0) for requests without a character object. */
    void SetManualPosition(std::int16_t X, std::int16_t Y);
    /*! \brief Moves the visible balloon off the screen while the host moves the character
        (tips and suggest always; message and form balloons only with wpMoveHiding). */
    void HideBalloonToMove();
    /*! \brief Places the visible balloon beside the character again (same rule as HideBalloonToMove). */
    void MoveBalloonToCharacter();

    /*! \brief Shows a tip beside the character and returns at once.

        \a Button adds an OK button, a non-empty \a ChkBoxText a check box with
        that caption. \a TimeOut closes the tip after that many milliseconds
        (at most 65000; 0 never). \a TipWidth 0 takes BalloonWidth. A tip or
        suggest indicator that is up gives way; nothing happens while a message
        or form balloon is up. OnTipClose() reports a close by the user, not a
        time-out or a hide. A failure, such as a negative time-out, is shown
        as "Error [TipBalloon()]: <n> <text>". */
    void TipBalloon(const QString &Tip, std::int16_t IDTip = 0, bool Button = false, const QString &ChkBoxText = QString(),
                    float TimeOut = 0, std::int16_t TipWidth = 0, std::shared_ptr<IAgentCtlCharacter> oAgent = nullptr,
                    std::shared_ptr<IAgentCharacter> oAgentSvr = nullptr);
    /*! \brief Shows the suggest indicator (SuggestPicture, MaskColor cut out) beside the character.

        Does nothing while any balloon is up, another indicator included.
        \a TimeOut as for TipBalloon(). A press on the picture closes it and
        fires OnSuggestClick(\a IDSuggest). A failure is shown as
        "Error [Suggest()]: <n> <text>". */
    void Suggest(std::int16_t IDSuggest = 0, float TimeOut = 0, std::shared_ptr<IAgentCtlCharacter> oAgent = nullptr,
                 std::shared_ptr<IAgentCharacter> oAgentSvr = nullptr);
    /*! \brief Closes the tip, if there is one, without OnTipClose(). */
    void HideTipBalloon();
    /*! \brief Closes the suggest indicator, if there is one, without OnSuggestClick(). */
    void HideSuggest();

    /*! \brief Restores every shared default and this control's Style, without change notifications. */
    void ResetProperties();
    /*! \brief Shows the component's About box modally; returns when it is closed. While
        a box is up, it comes to the front instead and the call returns at once. */
    void About();
    /*! \brief Loads stored properties; throws Wisplet::Error and changes nothing when \a bag is not acceptable. */
    void ReadProperties(const PropertyBag &bag);
    /*! \brief Saves every persisted property in the published order. */
    void WriteProperties(PropertyBag &bag) const;

    /*! \brief The one form balloon object; created on first read. Dropped when a control
        ends, it stays this object for as long as a host still holds it. */
    std::shared_ptr<clsFrmBalloon> FormBalloon();
    /*! \brief Replaces the form balloon object; nullptr drops it. Emits nothing; never persisted. */
    void setFormBalloon(std::shared_ptr<clsFrmBalloon> value);

    /*! \brief Inner width in pixels of message, input and form balloons, and of a tip given no width; default 200. */
    std::int32_t BalloonWidth() const;
    /*! \brief Sets BalloonWidth(). */
    void setBalloonWidth(std::int32_t value);
    /*! \brief The three stacked 67 x 22 faces of the picture buttons; default the built-in bitmap 101. */
    QPixmap ButtonPicture() const;
    /*! \brief Sets ButtonPicture(). */
    void setButtonPicture(const QPixmap &value);
    /*! \brief URL of ButtonPicture: a new non-empty value fetches it, a failed fetch keeps the old one; default empty. */
    QString URLButtonPicture() const;
    /*! \brief Sets URLButtonPicture(). */
    void setURLButtonPicture(const QString &value);
    /*! \brief The four stacked 12 x 12 bullets of the form balloon's options; default the built-in bitmap 102. */
    QPixmap OptionPicture() const;
    /*! \brief Sets OptionPicture(). */
    void setOptionPicture(const QPixmap &value);
    /*! \brief URL of OptionPicture, fetched as URLButtonPicture's is; default empty. */
    QString URLOptionPicture() const;
    /*! \brief Sets URLOptionPicture(). */
    void setURLOptionPicture(const QString &value);
    /*! \brief The suggest indicator's picture, MaskColor drawn transparent; default the built-in bitmap 103. */
    QPixmap SuggestPicture() const;
    /*! \brief Sets SuggestPicture(). */
    void setSuggestPicture(const QPixmap &value);
    /*! \brief URL of SuggestPicture, fetched as URLButtonPicture's is; default empty. */
    QString URLSuggestPicture() const;
    /*! \brief Sets URLSuggestPicture(). */
    void setURLSuggestPicture(const QString &value);
    /*! \brief Font of the balloon texts; default the font of the control's own surface. */
    QFont Font() const;
    /*! \brief Sets Font(). */
    void setFont(const QFont &value);
    /*! \brief Text colour, 0x00BBGGRR (top bit set: a system colour); default 0x00000000, black. */
    std::uint32_t ForeColor() const;
    /*! \brief Sets ForeColor(). */
    void setForeColor(std::uint32_t value);
    /*! \brief Balloon fill colour; default 0x00E1FFFF, pale yellow. */
    std::uint32_t BackColor() const;
    /*! \brief Sets BackColor(). */
    void setBackColor(std::uint32_t value);
    /*! \brief Colour of the separator line between text and buttons; default 0x00E0E0E0, light grey. */
    std::uint32_t LineColor() const;
    /*! \brief Sets LineColor(). */
    void setLineColor(std::uint32_t value);
    /*! \brief Colour of the balloon outline; default 0x00000000, black. */
    std::uint32_t BorderColor() const;
    /*! \brief Sets BorderColor(). */
    void setBorderColor(std::uint32_t value);
    /*! \brief Colour of SuggestPicture drawn transparent; default 0x00FF0000, pure blue. */
    std::uint32_t MaskColor() const;
    /*! \brief Sets MaskColor(). */
    void setMaskColor(std::uint32_t value);
    /*! \brief Whether the user may drag balloons; default true. */
    bool UserMove() const;
    /*! \brief Sets UserMove(). */
    void setUserMove(bool value);
    /*! \brief Button captions in MsgBalloonResult order, ";"-separated, "&" marks the access key; default "&Ok;&Cancel;&Abort;&Retry;&Ignore;&Yes;&No". */
    QString ButtonsCaptions() const;
    /*! \brief Sets ButtonsCaptions(). */
    void setButtonsCaptions(const QString &value);
    /*! \brief The custom icon (wpCustom, wpIconCustom); default empty, and ResetProperties() leaves it as it is. */
    QPixmap IconPicture() const;
    /*! \brief Sets IconPicture(). */
    void setIconPicture(const QPixmap &value);
    /*! \brief URL of IconPicture, fetched as URLButtonPicture's is; default empty. */
    QString URLIconPicture() const;
    /*! \brief Sets URLIconPicture(). */
    void setURLIconPicture(const QString &value);
    /*! \brief Whether the focused button gets a dotted frame; default true. */
    bool BorderFocus() const;
    /*! \brief Sets BorderFocus(). */
    void setBorderFocus(bool value);
    /*! \brief How MsgBalloon and InputBalloon wait (BalloonModeStyle), held by each control; default wpModal. */
    std::int32_t Style() const;
    /*! \brief Sets Style(). */
    void setStyle(std::int32_t value);
    /*! \brief Mouse cursor over the form balloon's options; default empty. */
    QPixmap LinkMouseIcon() const;
    /*! \brief Sets LinkMouseIcon(). */
    void setLinkMouseIcon(const QPixmap &value);
    /*! \brief Background of the input and form text boxes; default 0x80000005, the system window colour. */
    std::uint32_t TextBoxBColor() const;
    /*! \brief Sets TextBoxBColor(). */
    void setTextBoxBColor(std::uint32_t value);
    /*! \brief How balloons react when the character moves (MoveStyleConstants); default wpMoveFollowing. */
    std::int32_t MoveStyle() const;
    /*! \brief Sets MoveStyle(). */
    void setMoveStyle(std::int32_t value);
    /*! \brief Extra horizontal distance in pixels between character and balloon; default 0. */
    std::int16_t BalloonDistanceX() const;
    /*! \brief Sets BalloonDistanceX(). */
    void setBalloonDistanceX(std::int16_t value);
    /*! \brief Extra vertical distance in pixels between character and balloon; default 0. */
    std::int16_t BalloonDistanceY() const;
    /*! \brief Sets BalloonDistanceY(). */
    void setBalloonDistanceY(std::int16_t value);

    /*! \brief The marker's fixed size: 465 x 435 twips in pixels of the control's screen. */
    QSize sizeHint() const override;

    // Beyond the published members: what a host needs that drives balloons
    // without a user at a form (the command-line tool, scripting bridges).

    /*! \brief Receives a failure report instead of the message box.

        \a message is the text the box would show ("Error [MsgBalloon()]: 6 Overflow",
        "Error [ControlarPosicion()]: 91 ..."); \a detail says what exactly went
        wrong, such as "the character window is gone", and whether the balloon
        stopped following its character; it may be empty. */
    using FailureHandler = std::function<void(const QString &message, const QString &detail)>;
    /*! \brief Sends every failure report of the process to \a handler instead of the
        message box (the default); an empty handler brings the box back.

        The reports are those the entry points and the balloon windows catch:
        a bad argument or setting, a character that cannot be read when a
        balloon is placed or while it follows; and, which the box never shows,
        a picture URL whose fetch failed ("URLIconPicture: the picture was not
        fetched", the reason as detail). Returns the previous handler. */
    static FailureHandler setFailureHandler(FailureHandler handler);

    /*! \brief The MsgBalloonResult of the button that ended the last message or
        input balloon that was shown: wpOK or wpCancel for an input balloon, so
        OK with an empty text tells apart from Cancel.

        0 when that balloon ended without a button (closeBalloon(), the window
        manager, the control's teardown) or its call failed, and before any.
        A call refused because another balloon was up leaves it as it was. */
    std::int32_t lastResult() const;

    /*! \brief Closes the balloon that is up, whichever control opened it, without
        an answer; does nothing when none is.

        A waiting MsgBalloon then returns 0 and InputBalloon an empty string,
        lastResult() reads 0, and closedWithoutAnswer() is raised. For time-outs
        and termination requests of a host that runs no form of its own. */
    void closeBalloon();

    /*! \brief The key that moves the keyboard focus into a tip or the suggest
        indicator that is up, and back to where it was (Escape goes back too).

        F6 by default, the key desktops use to move between the panes of a
        window. Only the first key of the sequence counts; an empty sequence
        switches the way in off. Shared by every control of the process, set
        by the host at run time and never stored with the properties. */
    QKeySequence lightBalloonKey() const;
    /*! \brief Sets lightBalloonKey(); a tip or indicator that is up reads it when it next appears. */
    void setLightBalloonKey(const QKeySequence &key);
    /*! \brief Whether a tip's or the indicator's time-out stands still while the
        pointer is over it or the keyboard focus is in it, and then runs on with
        the time that was left; true by default.

        Shared by every control of the process and never stored: a document
        cannot switch off what a user may need to read a balloon. */
    bool timeOutsWait() const;
    /*! \brief Sets timeOutsWait(); read when a tip or indicator appears. */
    void setTimeOutsWait(bool wait);
    /*! \brief Whether a tip with a time-out shows how much of it is left, as a
        thin bar that drains along its lower edge; false by default. Shared
        by every control of the process and never stored. */
    bool timeOutIndicator() const;
    /*! \brief Sets timeOutIndicator(); read when a tip appears. */
    void setTimeOutIndicator(bool shown);
    /*! \brief Shows the same draining bar on the message, input or form
        balloon that is up, for a time-out of \a timeOutMs the host keeps
        itself, counted from now; 0 takes it away. Does nothing when no such
        balloon is up; the bar goes with the balloon. */
    void showTimeOutIndicator(int timeOutMs);

Q_SIGNALS:
    /*! \brief The user closed tip \a IDTip; \a CheckBoxValue is wpChecked or wpUnchecked. */
    void OnTipClose(std::int16_t IDTip, std::int16_t CheckBoxValue);
    /*! \brief The user pressed the suggest indicator shown for \a IDSuggest. */
    void OnSuggestClick(std::int16_t IDSuggest);
    /*! \brief A setter stored a value; \a key is the property's persistence key. */
    void propertyChanged(const QString &key);
    /*! \brief The user chose option \a Index (from 1) of the form balloon; \a TBoxText is its text box's
        text. The form has closed and no balloon is up: a handler may show the next one. */
    void OnFrmBlnOptionClick(std::int16_t Index, QString TBoxText);
    /*! \brief The user pressed button \a Index (from 1) of the form balloon; as OnFrmBlnOptionClick(). */
    void OnFrmBlnButtonClick(std::int16_t Index, QString TBoxText);
    /*! \brief A balloon window closed without an answer from the user.

        A tip or suggest bulb that timed out, was hidden or replaced; a form
        balloon closed without an option or button; a message or input balloon
        closed without a button; any balloon the window manager closed or
        closeBalloon() ended. \a kind is its VisibleBalloon value. Raised, like
        the other events, on the control created last, once the window has
        closed: no balloon is up when a handler runs. */
    void closedWithoutAnswer(std::int32_t kind);

public Q_SLOTS:
    /*! \brief Fires OnFrmBlnOptionClick() with copies of the arguments; returns after the handlers ran. */
    void RaiseFrmBlnOptionClick(std::int16_t Index, QString TBoxText);
    /*! \brief Fires OnFrmBlnButtonClick() with copies of the arguments; returns after the handlers ran. */
    void RaiseFrmBlnButtonClick(std::int16_t Index, QString TBoxText);
    /*! \brief Fires OnTipClose() with copies of the arguments; returns after the handlers ran. */
    void RaiseTipClose(std::int16_t IDTip, std::int16_t CheckBoxValue);
    /*! \brief Fires OnSuggestClick() with a copy of the argument; returns after the handlers ran. */
    void RaiseSuggestClick(std::int16_t IDSuggest);

protected:
    /*! \brief Draws the marker. */
    void paintEvent(QPaintEvent *event) override;
    /*! \brief Keeps the marker at its fixed size. */
    void resizeEvent(QResizeEvent *event) override;

private:
    BalloonModeStyle styleProperty() const;
    MoveStyleConstants moveStyleProperty() const;
    QVariant ForeColorVariant() const;
    void setForeColorVariant(const QVariant &value);
    QVariant BackColorVariant() const;
    void setBackColorVariant(const QVariant &value);
    QVariant LineColorVariant() const;
    void setLineColorVariant(const QVariant &value);
    QVariant BorderColorVariant() const;
    void setBorderColorVariant(const QVariant &value);
    QVariant MaskColorVariant() const;
    void setMaskColorVariant(const QVariant &value);
    QVariant TextBoxBColorVariant() const;
    void setTextBoxBColorVariant(const QVariant &value);

    friend class BalloonPrivate;
    std::unique_ptr<BalloonPrivate> const d;
};

} // namespace Wisplet
