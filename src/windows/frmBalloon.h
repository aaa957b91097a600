#pragma once

#include "framework/BalloonWindow.h"

#include <QString>
#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;

namespace Wisplet {

class PictureButtonGroup;

/*! The message and input balloon. The entry points fill the public members,
    then call InicializarForm, MoveToAgent and showAndWait; a button press
    stores the result in the shared state and closes the window. */
class frmBalloon : public BalloonWindow
{
    Q_OBJECT
public:
    /*! A fresh window, released with deleteLater so a caller's reference may
        outlive the close handler. */
    static std::shared_ptr<frmBalloon> create();
    ~frmBalloon() override;

    QString psTitulo;
    std::int16_t piButtons = 0;
    QString psMsg;
    bool pbInput = false;
    bool pbButtonPressed = false;

    void InicializarForm();
    void OnButtonClick(int Index);

    QLineEdit *txtInput() const { return m_txtInput; }
    PictureButtonGroup *buttons() const { return m_buttons; }
    int buttonCount() const { return m_buttonCount; }

protected:
    void giveInitialFocus() override;
    void redrawFocusMarks() override;
    bool endedByButton() const override { return pbButtonPressed; }
    void releaseSharedReference() override;

private:
    frmBalloon();
    void applyFontsAndColours();

    QLabel *m_imgIcono;
    QLabel *m_lblTitulo;
    QLabel *m_lblMsg;
    QLineEdit *m_txtInput;
    QWidget *m_lneLineaSep;
    PictureButtonGroup *m_buttons;
    int m_buttonCount = 0;
};

} // namespace Wisplet
