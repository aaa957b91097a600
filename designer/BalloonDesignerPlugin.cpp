// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "BalloonDesignerPlugin.h"

#include "BalloonPropertySheet.h"
#include "BalloonTaskMenu.h"

#include <Wisplet/Balloon.h>

#include <QIcon>
#include <QMetaClassInfo>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

namespace {

// The control sizes itself to 465 x 435 twips on its screen; a form records
// it at the 15 twips per pixel of a 96 DPI screen.
constexpr int MarkerWidthTwips = 465;
constexpr int MarkerHeightTwips = 435;
// Both sizes divide without a remainder: 465 / 15 = 31 and 435 / 15 = 29, the pixels domXml()
// writes. The division is an integer one, so a size that is no multiple of 15 would be cut.
constexpr int TwipsPerPixelAt96Dpi = 15;

// Designer's tool tip for each property: the description the control publishes for it.
QString propertyToolTips()
{
    const QMetaObject &meta = Wisplet::Balloon::staticMetaObject;
    QString tips;
    // Starting at classInfoOffset() leaves out the class infos inherited from base classes.
    for (int i = meta.classInfoOffset(); i < meta.classInfoCount(); ++i) {
        const QMetaClassInfo info = meta.classInfo(i);
        // A class info whose name is no property gets no tooltip entry.
        if (meta.indexOfProperty(info.name()) < 0)
            continue;
        // One arg() call fills both places, so a percent sign in a name isn't taken for a place
        // marker. Escaping keeps an ampersand or angle bracket in a description from breaking the
        // XML of domXml().
        tips += QStringLiteral("     <tooltip name=\"%1\">%2</tooltip>\n")
                    .arg(QLatin1String(info.name()), QString::fromUtf8(info.value()).toHtmlEscaped());
    }
    return tips;
}

} // namespace

BalloonDesignerPlugin::BalloonDesignerPlugin(QObject *parent)
    : QObject(parent)
{
}

// Must stay the full class name, namespace included, as domXml() spells it in its widget and
// customwidget entries.
QString BalloonDesignerPlugin::name() const
{
    return QStringLiteral("Wisplet::Balloon");
}

QString BalloonDesignerPlugin::group() const
{
    return QStringLiteral("Wisplet");
}

QString BalloonDesignerPlugin::toolTip() const
{
    return QStringLiteral("Balloon: speech-balloon dialogs that point at a character");
}

QString BalloonDesignerPlugin::whatsThis() const
{
    return QStringLiteral(
        "The Balloon control shows message, input and form balloons beside an on-screen character. "
        "On the form it is a small marker; its properties are the balloon settings (colours, font, "
        "width, button pictures, captions, distances, move style), shared by every Balloon of the program.");
}

QString BalloonDesignerPlugin::includeFile() const
{
    return QStringLiteral("Wisplet/Balloon.h");
}

QIcon BalloonDesignerPlugin::icon() const
{
    return QIcon(QStringLiteral(":/wisplet-designer/marker.png"));
}

bool BalloonDesignerPlugin::isContainer() const
{
    return false;
}

QWidget *BalloonDesignerPlugin::createWidget(QWidget *parent)
{
    return new Wisplet::Balloon(parent);
}

QString BalloonDesignerPlugin::domXml() const
{
    // The tips go in last, because a later arg() would also replace a %1 or %2 inside a
    // description. %3 stands at the start of its line since each tip brings its own indent and
    // line end; with no tips the element is just empty.
    return QStringLiteral(R"(<ui language="c++" displayname="Balloon">
 <widget class="Wisplet::Balloon" name="balloon">
  <property name="geometry">
   <rect>
    <x>0</x>
    <y>0</y>
    <width>%1</width>
    <height>%2</height>
   </rect>
  </property>
 </widget>
 <customwidgets>
  <customwidget>
   <class>Wisplet::Balloon</class>
   <propertyspecifications>
%3   </propertyspecifications>
  </customwidget>
 </customwidgets>
</ui>
)")
        .arg(MarkerWidthTwips / TwipsPerPixelAt96Dpi)
        .arg(MarkerHeightTwips / TwipsPerPixelAt96Dpi)
        .arg(propertyToolTips());
}

bool BalloonDesignerPlugin::isInitialized() const
{
    return m_initialized;
}

void BalloonDesignerPlugin::initialize(QDesignerFormEditorInterface *core)
{
    // A second call must not register the factories again.
    if (m_initialized)
        return;
    QExtensionManager *manager = core->extensionManager();
    // The manager is the parent of both factories and deletes them with itself.
    manager->registerExtensions(new BalloonTaskMenuFactory(manager), Q_TYPEID(QDesignerTaskMenuExtension));
    manager->registerExtensions(new BalloonPropertySheetFactory(manager), Q_TYPEID(QDesignerPropertySheetExtension));
    m_initialized = true;
}
