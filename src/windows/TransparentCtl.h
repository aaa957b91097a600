// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <cstdint>

namespace Wisplet {

class PropertyBag;

/*! A picture whose pixels of the mask colour are cut out: the control has
    the outline of what the picture draws, and Refresh() gives its container
    window the same size and outline. The suggest bulb (tntTransparent on
    frmSuggest) is its one use. Mouse events are passed on as signals. */
class TransparentCtl : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("MouseIcon", "Sets a custom mouse icon.")
    Q_CLASSINFO("MousePointer", "Returns/sets the type of mouse pointer displayed when over part of an object.")
public:
    /*! System colour 15, the colour of button faces: the default mask colour. */
    static constexpr std::uint32_t DefaultMaskColor = 0x8000000F;
    /*! The MousePointer code that shows MouseIcon. */
    static constexpr std::int16_t CustomPointer = 99;

    /*! A control on \a container, the window it shapes. */
    explicit TransparentCtl(QWidget *container);
    ~TransparentCtl() override;

    QPixmap MaskPicture() const { return m_maskPicture; }
    /*! Stores the picture (the shape follows), runs Refresh() and paints it. */
    void setMaskPicture(const QPixmap &picNew);
    std::uint32_t MaskColor() const { return m_maskColor; }
    /*! 0x00BBGGRR, or a system colour (top bit set) resolved now; runs Refresh(). */
    void setMaskColor(std::uint32_t clrMaskColor);
    QPixmap MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap &New_MouseIcon);
    std::int16_t MousePointer() const { return m_mousePointer; }
    /*! 0 the default cursor, 1 to 15 the standard ones, CustomPointer MouseIcon. */
    void setMousePointer(std::int16_t New_MousePointer);

    /*! Without a picture: the container is clipped to a rectangle 1440/2540 of
        the control's size in twips, taken as pixels, and keeps its size.
        With one: the control takes the picture's size at the container's
        top-left, and the container the control's size and shape. Throws
        Error 6 for a picture beyond the screen's 16-bit coordinates. */
    void Refresh();
    /*! A copy of the control's shape in its own coordinates; the 1 x 1
        rectangle while it has none (no picture). */
    QRegion hRgn() const;

    /*! Loads "MaskColor", "MaskPicture", "MouseIcon" through their setters and
        "MousePointer" as it is, in this order; throws Wisplet::Error before
        changing anything when the bag holds a value of another type. */
    void ReadProperties(const PropertyBag &bag);
    /*! Saves the four properties under the same keys, in the same order,
        each left out when it has its default. */
    void WriteProperties(PropertyBag &bag) const;

Q_SIGNALS:
    // Button: 1 left, 2 right, 4 middle (held buttons for MouseMove);
    // Shift: 1 Shift, 2 Ctrl, 4 Alt; X, Y in the control's pixels.
    void MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void DblClick();
    /*! A setter stored a value; \a key is the property's persistence key. */
    void propertyChanged(const QString &key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void updateShape();
    void shapeContainer(const QRegion &region);
    void applyCursor();

    QPixmap m_maskPicture;
    std::uint32_t m_maskColor = DefaultMaskColor;
    QPixmap m_mouseIcon;
    std::int16_t m_mousePointer = 0;
    QRegion m_shape;   // of the picture's pixels, valid while there is a picture
};

} // namespace Wisplet
