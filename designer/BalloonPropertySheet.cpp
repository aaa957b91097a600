// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "BalloonPropertySheet.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/ColourSetting.h>

#include <QColor>
#include <QtDesigner/QExtensionManager>

namespace {

// Keep in step with the std::uint32_t properties of Balloon.h: every one is a colour.
const QStringList ColourProperties = {
    QStringLiteral("ForeColor"),   QStringLiteral("BackColor"), QStringLiteral("LineColor"),
    QStringLiteral("BorderColor"), QStringLiteral("MaskColor"), QStringLiteral("TextBoxBColor"),
};

} // namespace

BalloonPropertySheet::BalloonPropertySheet(QObject *designerSheet, QObject *parent)
    : QObject(parent)
    , m_sheet(qobject_cast<QDesignerPropertySheetExtension *>(designerSheet))
{
    // Both sheets go with the control.
    connect(designerSheet, &QObject::destroyed, this, &QObject::deleteLater);
    // Designer makes the sheet with the control, before a form sets anything: what it
    // holds now are the defaults, which a reset puts back as numbers. Designer's own
    // reset would take the editor's colour, and turn a system colour into today's RGB.
    for (const QString &name : ColourProperties) {
        const int index = m_sheet->indexOf(name);
        if (index >= 0)
            m_colourDefaults.insert(index, m_sheet->property(index));
    }
}

bool BalloonPropertySheet::isColour(int index) const
{
    return m_colourDefaults.contains(index);
}

int BalloonPropertySheet::count() const
{
    return m_sheet->count();
}

int BalloonPropertySheet::indexOf(const QString &name) const
{
    return m_sheet->indexOf(name);
}

QString BalloonPropertySheet::propertyName(int index) const
{
    return m_sheet->propertyName(index);
}

QString BalloonPropertySheet::propertyGroup(int index) const
{
    return m_sheet->propertyGroup(index);
}

void BalloonPropertySheet::setPropertyGroup(int index, const QString &group)
{
    m_sheet->setPropertyGroup(index, group);
}

bool BalloonPropertySheet::hasReset(int index) const
{
    return isColour(index) || m_sheet->hasReset(index);
}

bool BalloonPropertySheet::reset(int index)
{
    if (!isColour(index))
        return m_sheet->reset(index);
    m_sheet->setProperty(index, m_colourDefaults.value(index));
    m_sheet->setChanged(index, false);
    return true;
}

bool BalloonPropertySheet::isVisible(int index) const
{
    return m_sheet->isVisible(index);
}

void BalloonPropertySheet::setVisible(int index, bool visible)
{
    m_sheet->setVisible(index, visible);
}

bool BalloonPropertySheet::isAttribute(int index) const
{
    return m_sheet->isAttribute(index);
}

void BalloonPropertySheet::setAttribute(int index, bool attribute)
{
    m_sheet->setAttribute(index, attribute);
}

QVariant BalloonPropertySheet::property(int index) const
{
    const QVariant value = m_sheet->property(index);
    if (!isColour(index))
        return value;
    const auto setting = value.value<std::uint32_t>();
    // The editor's colour would be written to the form as the palette's colour of
    // today; a system colour the form sets is kept as its number instead.
    if (Wisplet::isSystemColour(setting) && m_sheet->isChanged(index))
        return value;
    return Wisplet::settingColour(setting);
}

void BalloonPropertySheet::setProperty(int index, const QVariant &value)
{
    if (isColour(index) && value.typeId() == QMetaType::QColor)
        m_sheet->setProperty(index, QVariant::fromValue(Wisplet::colourSetting(value.value<QColor>())));
    else
        m_sheet->setProperty(index, value);
}

bool BalloonPropertySheet::isChanged(int index) const
{
    return m_sheet->isChanged(index);
}

void BalloonPropertySheet::setChanged(int index, bool changed)
{
    m_sheet->setChanged(index, changed);
}

bool BalloonPropertySheet::isEnabled(int index) const
{
    return m_sheet->isEnabled(index);
}

BalloonPropertySheetFactory::BalloonPropertySheetFactory(QExtensionManager *parent)
    : QExtensionFactory(parent)
{
}

QObject *BalloonPropertySheetFactory::createExtension(QObject *object, const QString &iid, QObject *parent) const
{
    if (m_askingDesigner || !qobject_cast<Wisplet::Balloon *>(object)
        || iid != QLatin1String(Q_TYPEID(QDesignerPropertySheetExtension)))
        return nullptr;
    // Designer's own sheet comes from the factories after this one; this one stands aside meanwhile.
    m_askingDesigner = true;
    QObject *designerSheet = extensionManager()->extension(object, iid);
    m_askingDesigner = false;
    if (!qobject_cast<QDesignerPropertySheetExtension *>(designerSheet))
        return nullptr;
    return new BalloonPropertySheet(designerSheet, parent);
}
