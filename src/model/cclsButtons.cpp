// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/cclsButtons.h>

#include "host/MessageBox.h"
#include "model/FormHost.h"
#include "model/KeyedItems_p.h"

namespace Wisplet {

// Keeps the form balloon's buttons, leaving order and key rules to KeyedItems. Add() first asks
// FormHost whether a balloon is up, then checks the limit, and only then makes and stores a
// button. Its refusals end in nullptr, whereas lookups and removals let the store's errors through
// to the caller.
class cclsButtonsPrivate
{
public:
    KeyedItems<clsButton> items;
};

cclsButtons::cclsButtons()
    : d(std::make_unique<cclsButtonsPrivate>())
{
}

cclsButtons::~cclsButtons() = default;

std::shared_ptr<clsButton> cclsButtons::Add(const QString &Caption, const QString &sKey)
{
    if (FormHost::current().visibleBalloon() > 0)
        return nullptr;
    // The limit counts this collection's own buttons: the form window has four boxes.
    if (Count() >= MaxButtons) {
        MessageBox::reportFailure(QStringLiteral("FormBalloon cannot add more than ") + QString::number(MaxButtons)
                                      + QStringLiteral(" buttons."),
                                  QString(), MessageBox::Icon::Critical);
        return nullptr;
    }
    try {
        // The constructor is private and open to this class as a friend, so std::make_shared could
        // not call it.
        std::shared_ptr<clsButton> item(new clsButton);
        item->setCaption(Caption);
        // A duplicate key throws before anything is appended: with "ok" in use, "OK" leaves the
        // list unchanged and the new button is freed.
        d->items.add(item, sKey);
        return item;
    } catch (const Error &e) {
        MessageBox::reportError(QStringLiteral("[AddButton] "), e);
        return nullptr;
    }
}

std::shared_ptr<clsButton> cclsButtons::Item(std::int32_t vIndexKey) const { return d->items.at(vIndexKey); }
std::shared_ptr<clsButton> cclsButtons::Item(const QString &vIndexKey) const { return d->items.find(vIndexKey); }
std::int32_t cclsButtons::Count() const { return d->items.count(); }
void cclsButtons::Remove(std::int32_t vIndexKey) { d->items.removeAt(vIndexKey); }
void cclsButtons::Remove(const QString &vIndexKey) { d->items.remove(vIndexKey); }
QList<std::shared_ptr<clsButton>> cclsButtons::NewEnum() const { return d->items.items(); }

} // namespace Wisplet
