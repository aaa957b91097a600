// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/frmAbout.h"

#include "host/WindowSystem.h"
#include "resources/Resources.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Wisplet {

namespace {
const QString ProductName = QStringLiteral("Wisplet");
constexpr int MarkerScale = 2;          // the 31 x 29 marker is too small to read beside a title
constexpr qreal TitleScale = 1.5;
constexpr int Gap = 16;                 // marker to texts, texts to the button row
constexpr int LineGap = 4;              // between the lines of text, which would take Gap otherwise

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *makeTitle(QWidget *parent)
{
    QLabel *title = makeLabel(parent, QStringLiteral("lblTitle"), ProductName);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * TitleScale);
    title->setFont(font);
    return title;
}

QLabel *makeMarker(QWidget *parent)
{
    const QPixmap marker = Resources::controlMarker();
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("imgMarker"));
    // Whole pixels only: the marker is pixel art and blurs when smoothed.
    label->setPixmap(marker.scaled(marker.size() * MarkerScale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    label->setAlignment(Qt::AlignTop);
    return label;
}

QLabel *makeHomePageLink(QWidget *parent, const QString &homePage)
{
    const QString escaped = homePage.toHtmlEscaped();
    auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(escaped), parent);
    link->setObjectName(QStringLiteral("lblHomePage"));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Hands the link to QDesktopServices::openUrl.
    link->setOpenExternalLinks(true);
    return link;
}
} // namespace

QString frmAbout::configuredHomePage()
{
    return QStringLiteral(WISPLET_HOMEPAGE);
}

QString frmAbout::version()
{
    return QStringLiteral(WISPLET_VERSION_STRING);
}

frmAbout::frmAbout(const QString &homePage, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About %1").arg(ProductName));
    setWindowIcon(Resources::controlMarker());
    // A box of the control, not a task of the host.
    WindowSystem::setRole(this, WindowSystem::Role::Dialog);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(LineGap);
    texts->addWidget(makeTitle(this));
    texts->addWidget(makeLabel(this, QStringLiteral("lblVersion"), QStringLiteral("Version %1").arg(version())));
    texts->addWidget(makeLabel(this, QStringLiteral("lblLicence"), QStringLiteral("Released under the MIT licence.")));
    if (!homePage.isEmpty())
        texts->addWidget(makeHomePageLink(this, homePage));
    texts->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->setHorizontalSpacing(Gap);
    layout->setVerticalSpacing(Gap);
    layout->addWidget(makeMarker(this), 0, 0);
    layout->addLayout(texts, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
    // An information box has nothing to resize.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace Wisplet
