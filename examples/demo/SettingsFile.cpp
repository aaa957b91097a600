// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "SettingsFile.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Error.h>
#include <Wisplet/PropertyBag.h>

#include <QDir>

namespace {

// Joins the parts that are there: number 7, description "No file" and detail "a.txt" give "error
// 7, No file: a.txt". Empty parts are left out together with their separators.
QString reason(const Wisplet::Error &error)
{
    QString text = SettingsFile::tr("error %1").arg(error.number());
    if (!error.description().isEmpty())
        text += QStringLiteral(", ") + error.description();
    if (!error.detail().isEmpty())
        text += QStringLiteral(": ") + error.detail();
    return text;
}

} // namespace

SettingsFile::SettingsFile(Wisplet::Balloon *balloon)
    : m_balloon(balloon)
{
}

bool SettingsFile::save(const QString &fileName)
{
    try {
        Wisplet::PropertyBag bag;
        // The bag is filled before the file is touched, so an error thrown while collecting the
        // settings leaves an existing file as it was.
        m_balloon->WriteProperties(bag);
        bag.saveToFile(fileName);
    } catch (const Wisplet::Error &error) {
        m_errorString = tr("The settings could not be saved to “%1” (%2).")
                            .arg(QDir::toNativeSeparators(fileName), reason(error));
        return false;
    }
    // Cleared on success, so errorString() speaks of the last call only. Exceptions other than
    // Wisplet::Error are not caught here and reach the caller.
    m_errorString.clear();
    return true;
}

bool SettingsFile::open(const QString &fileName)
{
    try {
        // Both throw before anything is stored: a bad file leaves the settings as they are.
        m_balloon->ReadProperties(Wisplet::PropertyBag::loadFromFile(fileName));
    } catch (const Wisplet::Error &error) {
        m_errorString = tr("The settings in “%1” could not be opened (%2). Nothing was changed.")
                            .arg(QDir::toNativeSeparators(fileName), reason(error));
        return false;
    }
    m_errorString.clear();
    return true;
}
