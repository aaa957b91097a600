// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/cclsOptButtons.h>

#include "host/MessageBox.h"
#include "model/FormHost.h"
#include "model/KeyedItems_p.h"

namespace Wisplet {

// Keeps the form balloon's option links in a KeyedItems store, with no limit on their number.
// Add() fills in a new option before storing it, and the pointer it returns shares that option
// with the collection, so later changes through it show there. Lookups and removals let the
// store's errors through to the caller.
class cclsOptButtonsPrivate
{
public:
    KeyedItems<clsOptButton> items;
};

cclsOptButtons::cclsOptButtons()
    : d(std::make_unique<cclsOptButtonsPrivate>())
{
}

cclsOptButtons::~cclsOptButtons() = default;

std::shared_ptr<clsOptButton> cclsOptButtons::Add(const QString &Caption, std::uint32_t TextColor, bool Enabled,
                                                  const QString &sKey)
{
    // A dialog balloon on the screen shows the collections as they are.
    if (FormHost::current().visibleBalloon() > 0)
        return nullptr;
    try {
        std::shared_ptr<clsOptButton> item(new clsOptButton);
        item->setCaption(Caption);
        item->setTextColor(TextColor);
        item->setEnabled(Enabled ? -1 : 0);
        d->items.add(item, sKey);
        return item;
    } catch (const Error &e) {
        MessageBox::reportError(QStringLiteral("[AddOption] "), e);
        return nullptr;
    }
}

std::shared_ptr<clsOptButton> cclsOptButtons::Item(std::int32_t vIndexKey) const { return d->items.at(vIndexKey); }
std::shared_ptr<clsOptButton> cclsOptButtons::Item(const QString &vIndexKey) const { return d->items.find(vIndexKey); }
std::int32_t cclsOptButtons::Count() const { return d->items.count(); }
void cclsOptButtons::Remove(std::int32_t vIndexKey) { d->items.removeAt(vIndexKey); }
void cclsOptButtons::Remove(const QString &vIndexKey) { d->items.remove(vIndexKey); }
// The list is a copy that shares the options: a later Remove() does not shorten it, while a
// begin() walk reads the live collection.
QList<std::shared_ptr<clsOptButton>> cclsOptButtons::NewEnum() const { return d->items.items(); }

} // namespace Wisplet
