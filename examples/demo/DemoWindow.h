#pragma once

#include <QWidget>

class CharacterWindow;
class QComboBox;
class QLabel;
namespace Wisplet { class Balloon; }

// The host form: the Balloon control on it, and buttons that ask the
// character questions.
class DemoWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DemoWindow(QWidget *parent = nullptr);
    ~DemoWindow() override;

    Wisplet::Balloon *balloon() const { return m_balloon; }
    CharacterWindow *character() const { return m_character; }
    void showMessage();
    void askName();

private:
    Wisplet::Balloon *m_balloon;
    CharacterWindow *m_character;
    QComboBox *m_buttons;
    QComboBox *m_style;
    QLabel *m_answer;
};
