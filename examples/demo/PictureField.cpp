// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "PictureField.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The fixed size of the preview label. setPicture() takes 4 pixels off each dimension to leave
// room for the label's frame, so the picture itself is drawn at 68 × 36 at the most.
constexpr QSize PreviewSize(72, 40);

} // namespace

PictureField::PictureField(Url url, QWidget *parent)
    : QWidget(parent)
    , m_preview(new QLabel(this))
    , m_size(new QLabel(this))
{
    m_preview->setFixedSize(PreviewSize);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    auto *file = new QPushButton(tr("File…"), this);
    auto *clear = new QPushButton(tr("None"), this);
    file->setToolTip(tr("Take the picture from a file"));
    clear->setToolTip(tr("No picture"));
    connect(file, &QPushButton::clicked, this, &PictureField::choosePictureFile);
    // setPicture() emits nothing, so the handler does both halves: it empties the preview and then
    // reports a null pixmap, which stands for "no picture".
    connect(clear, &QPushButton::clicked, this, [this] {
        setPicture(QPixmap());
        Q_EMIT pictureChosen(QPixmap());
    });

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview, 0, 0, 2, 1);
    layout->addWidget(file, 0, 1);
    layout->addWidget(clear, 0, 2);
    layout->addWidget(m_size, 0, 3);
    layout->setColumnStretch(3, 1);
    // Without an editable URL m_url stays null, and setUrl() then does nothing.
    if (url == Url::Editable) {
        m_url = new QLineEdit(this);
        m_url->setPlaceholderText(tr("URL, fetched when entered"));
        m_url->setClearButtonEnabled(true);
        connect(m_url, &QLineEdit::editingFinished, this, [this] { Q_EMIT urlChosen(m_url->text().trimmed()); });
        layout->addWidget(m_url, 1, 1, 1, 3);
    }
}

void PictureField::setPicture(const QPixmap &picture)
{
    // Polled while a URL may be fetching: only a new picture is drawn again.
    if (picture.cacheKey() == m_shownKey)
        return;
    // Stored before the null check, so an empty picture is remembered too. A null pixmap has the
    // key 0 and m_shownKey starts at -1, so the first call gets past the test above even with no
    // picture and writes "none".
    m_shownKey = picture.cacheKey();
    if (picture.isNull()) {
        m_preview->setPixmap(QPixmap());
        m_preview->setText(tr("none"));
        m_size->clear();
        return;
    }
    // Only shrinks: a 200 × 100 picture becomes 68 × 34, while a 16 × 16 one is shown as it is.
    const QPixmap shown = picture.width() > PreviewSize.width() - 4 || picture.height() > PreviewSize.height() - 4
        ? picture.scaled(PreviewSize - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : picture;
    m_preview->setPixmap(shown);
    // The size of the picture as it was given, not of the scaled preview.
    m_size->setText(QStringLiteral("%1 × %2").arg(picture.width()).arg(picture.height()));
}

void PictureField::setUrl(const QString &url)
{
    // Setting an equal text again would still move the cursor to the end.
    if (m_url && m_url->text() != url)
        m_url->setText(url);
}

void PictureField::choosePictureFile()
{
    QStringList patterns;
    const auto formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Picture"), QString(),
                                                          tr("Pictures (%1)").arg(patterns.join(QLatin1Char(' '))));
    // An empty name means the dialog was cancelled: the current picture stays.
    if (fileName.isEmpty())
        return;
    const QPixmap picture(fileName);
    if (picture.isNull()) {
        QMessageBox::warning(this, tr("Picture"),
                             tr("“%1” is not a picture this program can read.").arg(fileName));
        return;
    }
    // The preview is updated before the signal, so a refresh that the listener sets off with the
    // same pixmap finds its key already shown and draws nothing.
    setPicture(picture);
    Q_EMIT pictureChosen(picture);
}
