// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

// Every way a host waits on, or leaves up, a balloon, driven through the
// public API: show one with a character, answer it as a user does, and
// check that each kind still comes up and ends afterwards. Shared by the
// fault suites offscreen and on a real display.

#include <Wisplet/Character.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QWidget;

namespace Wisplet {
class Balloon;
}

namespace WispletTest {

enum class Wait {
    ModalMessage,
    WaitingMessage,   // non-full-modal
    ModalInput,
    WaitingInput,
    ModalForm,
    ModelessForm,
    Tip,
    Bulb,
};

/*! Every Wait, in order, and its name for a table row. */
const QList<Wait> &everyWait();
const char *nameOf(Wait wait);

/*! The object name of the window that shows the balloon of \a wait. */
QString windowOf(Wait wait);
/*! True for the balloons whose call returns while they are up. */
bool returnsAtOnce(Wait wait);

/*! What a user does to answer the balloon of \a wait in \a window. */
void answer(Wait wait, QWidget *window);

/*! Shows the balloon of \a wait, with \a character; \a whileUp runs once it
    is up (inside the wait where there is one, after the call where there is
    none). Returns what the call returned, as text. */
QString show(Wisplet::Balloon &balloon, Wait wait, const std::function<void(QWidget *)> &whileUp,
             std::shared_ptr<Wisplet::IAgentCtlCharacter> character = nullptr);

/*! Nothing is stuck: each kind of balloon comes up for \a balloon and ends
    with the user's answer, and the host hears that answer. */
void verifyEveryKindWorks(Wisplet::Balloon &balloon);

/*! A "wait" column with a row for every Wait. */
void addWaits();

/*! A character whose reads can be made to fail, counting the failures. */
class FailingCharacter : public Wisplet::IAgentCtlCharacter
{
public:
    explicit FailingCharacter(std::shared_ptr<Wisplet::IAgentCtlCharacter> inner)
        : m_inner(std::move(inner))
    {
    }
    std::int16_t Left() const override { return read([this] { return m_inner->Left(); }); }
    std::int16_t Top() const override { return read([this] { return m_inner->Top(); }); }
    std::int16_t Width() const override { return read([this] { return m_inner->Width(); }); }

    bool throwing = false;
    mutable int failures = 0;

private:
    std::int16_t read(const std::function<std::int16_t()> &value) const
    {
        try {
            if (throwing)
                throw std::runtime_error("the character's host went away");
            return value();
        } catch (...) {
            ++failures;
            throw;
        }
    }
    std::shared_ptr<Wisplet::IAgentCtlCharacter> m_inner;
};

} // namespace WispletTest

Q_DECLARE_METATYPE(WispletTest::Wait)
