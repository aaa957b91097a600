// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QHash>
#include <QVariant>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionFactory>

// Designer's own sheet for a Balloon, with the colour settings shown as colours:
// the editor gets a QColor and gives one back, the control keeps its number.
// A system colour that the form sets stays a number, so the form file keeps it.
class BalloonPropertySheet : public QObject, public QDesignerPropertySheetExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerPropertySheetExtension)

public:
    BalloonPropertySheet(QObject *designerSheet, QObject *parent);

    int count() const override;
    int indexOf(const QString &name) const override;
    QString propertyName(int index) const override;
    QString propertyGroup(int index) const override;
    void setPropertyGroup(int index, const QString &group) override;
    bool hasReset(int index) const override;
    bool reset(int index) override;
    bool isVisible(int index) const override;
    void setVisible(int index, bool visible) override;
    bool isAttribute(int index) const override;
    void setAttribute(int index, bool attribute) override;
    QVariant property(int index) const override;
    void setProperty(int index, const QVariant &value) override;
    bool isChanged(int index) const override;
    void setChanged(int index, bool changed) override;
    bool isEnabled(int index) const override;

private:
    bool isColour(int index) const;

    QDesignerPropertySheetExtension *m_sheet;   // Designer's, owned by its factory
    QHash<int, QVariant> m_colourDefaults;   // by index: the numbers of a new control
};

// Puts a BalloonPropertySheet in front of the sheet Designer makes for each Balloon.
class BalloonPropertySheetFactory : public QExtensionFactory
{
    Q_OBJECT

public:
    explicit BalloonPropertySheetFactory(QExtensionManager *parent);

protected:
    QObject *createExtension(QObject *object, const QString &iid, QObject *parent) const override;

private:
    mutable bool m_askingDesigner = false;
};
