// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QLineEdit;

// Edits one picture setting: a preview, a picture from a file, none at all,
// and for the settings that have one, the URL the control fetches it from.
class PictureField : public QWidget
{
    Q_OBJECT
public:
    enum class Url { None, Editable };
    explicit PictureField(Url url, QWidget *parent = nullptr);

    // Show the values without emitting a signal.
    void setPicture(const QPixmap &picture);
    void setUrl(const QString &url);

Q_SIGNALS:
    void pictureChosen(const QPixmap &picture);
    void urlChosen(const QString &url);

private:
    void choosePictureFile();

    QLabel *m_preview;
    QLabel *m_size;
    QLineEdit *m_url = nullptr;
    qint64 m_shownKey = -1;
};
