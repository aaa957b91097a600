// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Error.h>

namespace Wisplet {

namespace {
// Builds errors from a number, a description and an optional detail, and gives them two texts:
// what() gets all three at construction, while message() leaves the detail out. The one-argument
// constructor and withDetail() look the description up by number, then go through the
// three-argument constructor.
std::string whatText(int number, const QString &description, const QString &detail)
{
    QString text = QString::number(number) + QLatin1Char(' ') + description;
    if (!detail.isEmpty())
        text += QStringLiteral(" (") + detail + QLatin1Char(')');
    return text.toStdString();
}
} // namespace

Error::Error(int number)
    : Error(number, standardDescription(number))
{
}

// The base is initialised before the members, so the what() text is made from the parameters, not
// from m_number or m_description.
Error::Error(int number, const QString &description, const QString &detail)
    : std::runtime_error(whatText(number, description, detail))
    , m_number(number)
    , m_description(description)
    , m_detail(detail)
{
}

Error Error::withDetail(int number, const QString &detail)
{
    return Error(number, standardDescription(number), detail);
}

QString Error::message(const QString &prefix) const
{
    // The prefix brings its own separator: "Save: " with number 6 gives "Save: 6 Overflow".
    return prefix + QString::number(m_number) + QLatin1Char(' ') + m_description;
}

QString Error::standardDescription(int number)
{
    switch (number) {
    case InvalidProcedureCall:
        return QStringLiteral("Invalid procedure call or argument");
    case Overflow:
        return QStringLiteral("Overflow");
    case SubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case FileNotFound:
        return QStringLiteral("File not found");
    case PathFileAccessError:
        return QStringLiteral("Path/File access error");
    case ObjectNotSet:
        return QStringLiteral("Object variable or With block variable not set");
    case ResourceNotFound:
        return QStringLiteral("Resource not found");
    case ControlArrayElementMissing:
        return QStringLiteral("Control array element doesn't exist");
    case InvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case KeyAlreadyAssociated:
        return QStringLiteral("This key is already associated with an element of this collection");
    case InvalidPicture:
        return QStringLiteral("Invalid picture");
    }
    // An unlisted number is no failure here; its message() then ends in the space after the
    // number.
    return QString();
}

} // namespace Wisplet
