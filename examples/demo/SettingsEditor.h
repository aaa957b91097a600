// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QHash>
#include <QTabWidget>
#include <functional>

class QTimer;
namespace Wisplet { class Balloon; }

// A property editor for every setting of the control: what is edited is set
// on the control at once, and what the control holds is shown again after
// it changed from elsewhere (a load, a reset, another control).
class SettingsEditor : public QTabWidget
{
    Q_OBJECT
public:
    explicit SettingsEditor(Wisplet::Balloon *balloon, QWidget *parent = nullptr);

    // Shows every value the control holds now; loads and resets tell no one.
    void refresh();

private:
    QWidget *createColoursPage();
    QWidget *createPicturesPage();
    QWidget *createBehaviourPage();
    void refreshProperty(const QString &name);
    void refreshFetchedPictures();

    Wisplet::Balloon *m_balloon;
    // By property name, which is also the key propertyChanged() reports.
    QHash<QString, std::function<void()>> m_refreshers;
    QTimer *m_fetchPoll;
};
