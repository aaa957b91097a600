// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The Designer plugin as Qt Designer uses it: loaded from the built file, its
// Balloon entry, and the control on a form in Designer's own property editor.
// The suite links the shared library, as the plugin does, so both see one Balloon.

#include "NothingLeft.h"

#include <Wisplet/Balloon.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QBuffer>
#include <QPainter>
#include <QPluginLoader>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtDesigner/QDesignerWidgetFactoryInterface>
#include <QtDesigner/QFormBuilder>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <memory>

namespace {

const QString BalloonClass = QStringLiteral("Wisplet::Balloon");

// The Balloon's own properties, in declaration order.
QStringList balloonPropertyNames()
{
    const QMetaObject &meta = Wisplet::Balloon::staticMetaObject;
    QStringList names;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        names.append(QString::fromLatin1(meta.property(i).name()));
    return names;
}

// What the property editor lists under a class heading, as a user reads it.
QStringList editorRowsUnder(const QDesignerPropertyEditorInterface *editor, const QString &heading)
{
    QStringList rows;
    for (const QTreeView *view : editor->findChildren<QTreeView *>()) {
        const QAbstractItemModel *model = view->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex group = model->index(r, 0);
            if (group.data().toString() != heading)
                continue;
            for (int c = 0; c < model->rowCount(group); ++c)
                rows.append(model->index(c, 0, group).data().toString());
        }
    }
    return rows;
}

// The size a .ui fragment gives its widget's geometry.
QSize geometrySize(const QString &domXml)
{
    QXmlStreamReader xml(domXml);
    bool inGeometry = false;
    QSize size;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("property"))
            inGeometry = xml.attributes().value(QLatin1String("name")) == QLatin1String("geometry");
        else if (inGeometry && xml.isStartElement() && xml.name() == QLatin1String("width"))
            size.setWidth(xml.readElementText().toInt());
        else if (inGeometry && xml.isStartElement() && xml.name() == QLatin1String("height"))
            size.setHeight(xml.readElementText().toInt());
    }
    return xml.hasError() ? QSize() : size;
}

QString widgetClass(const QString &domXml)
{
    QXmlStreamReader xml(domXml);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("widget"))
            return xml.attributes().value(QLatin1String("class")).toString();
    }
    return {};
}

} // namespace

class tst_DesignerPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void entryDescribesTheControl();
    void entryCreatesTheControl();
    void iconIsTheMarker();
    void domXmlGivesTheMarkerSize();
    void propertyEditorShowsEveryProperty();
    void propertySetInTheEditorReachesTheProgram_data();
    void propertySetInTheEditorReachesTheProgram();
    void previewShowsTheFormsSettings();

private:
    QDesignerCustomWidgetInterface *m_entry = nullptr;
    // Designer's own parts, as Designer puts them together; the plugin comes in through QT_PLUGIN_PATH.
    std::unique_ptr<QWidget> m_designerWindow;   // holds the editor, the widget box and the form
    QDesignerFormEditorInterface *m_core = nullptr;
    QDesignerPropertyEditorInterface *m_editor = nullptr;
    QDesignerFormWindowInterface *m_formWindow = nullptr;
    Wisplet::Balloon *m_onForm = nullptr;
    QWidgetList m_designerWindows;   // Designer's top-levels once the form is up: the fixture, not a test's
};

void tst_DesignerPlugin::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_DesignerPlugin::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);   // Designer keeps its settings in the test's own folder

    QPluginLoader loader(QStringLiteral(WISPLET_DESIGNER_PLUGIN));
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    QVERIFY2(collection, "the plugin is a custom-widget collection");
    const QList<QDesignerCustomWidgetInterface *> entries = collection->customWidgets();
    for (QDesignerCustomWidgetInterface *entry : entries) {
        if (entry->name() == BalloonClass)
            m_entry = entry;
    }
    QVERIFY2(m_entry, "the collection offers Wisplet::Balloon");

    m_core = QDesignerComponents::createFormEditor(this);
    QDesignerComponents::initializeResources();
    QDesignerComponents::initializePlugins(m_core);
    m_designerWindow = std::make_unique<QWidget>();
    m_core->setWidgetBox(QDesignerComponents::createWidgetBox(m_core, m_designerWindow.get()));
    m_editor = QDesignerComponents::createPropertyEditor(m_core, m_designerWindow.get());
    m_core->setPropertyEditor(m_editor);
    m_core->setIntegration(new QDesignerIntegration(m_core, this));

    // A new form holding the entry's domXml widget, as a drop from the widget box makes it.
    m_formWindow = m_core->formWindowManager()->createFormWindow(m_designerWindow.get());
    const QString dom = m_entry->domXml();
    const qsizetype start = dom.indexOf(QStringLiteral("<widget"));
    const qsizetype end = dom.lastIndexOf(QStringLiteral("</widget>")) + int(sizeof("</widget>") - 1);
    QVERIFY(start >= 0 && end > start);
    const QString form = QStringLiteral(R"(<ui version="4.0"><class>HostForm</class>
 <widget class="QWidget" name="HostForm">
  <property name="geometry"><rect><x>0</x><y>0</y><width>240</width><height>120</height></rect></property>
  %1
 </widget>
</ui>)").arg(dom.mid(start, end - start));
    QVERIFY(m_formWindow->setContents(form));
    m_onForm = m_formWindow->mainContainer()->findChild<Wisplet::Balloon *>(QStringLiteral("balloon"));
    QVERIFY2(m_onForm, "Designer builds the real control through the plugin, not a placeholder");
    m_core->formWindowManager()->setActiveFormWindow(m_formWindow);
    m_formWindow->clearSelection(false);
    m_formWindow->selectWidget(m_onForm);
    m_editor->setObject(m_onForm);
    m_designerWindows = QApplication::topLevelWidgets();
}

void tst_DesignerPlugin::cleanupTestCase()
{
    m_designerWindow.reset();
}

void tst_DesignerPlugin::cleanup()
{
    // The plugin links the shared library, whose shared state is out of reach; Designer's own windows stay.
    WispletTest::verifyNoWindowLeft(m_designerWindows);
}

void tst_DesignerPlugin::entryDescribesTheControl()
{
    QCOMPARE(m_entry->group(), QStringLiteral("Wisplet"));
    QCOMPARE(m_entry->includeFile(), QStringLiteral("Wisplet/Balloon.h"));
    QVERIFY(!m_entry->isContainer());
    QVERIFY(!m_entry->toolTip().isEmpty());
    QVERIFY(m_entry->whatsThis().size() > m_entry->toolTip().size());
}

void tst_DesignerPlugin::entryCreatesTheControl()
{
    QWidget parent;
    std::unique_ptr<QWidget> widget(m_entry->createWidget(&parent));
    QVERIFY(qobject_cast<Wisplet::Balloon *>(widget.get()));
    QCOMPARE(widget->parentWidget(), &parent);
}

void tst_DesignerPlugin::iconIsTheMarker()
{
    // The widget box shows exactly what the control paints on the form.
    Wisplet::Balloon balloon;
    QImage painted(balloon.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    balloon.render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);

    const QImage icon = m_entry->icon().pixmap(balloon.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(icon.size(), balloon.size());
    QCOMPARE(icon, painted);
}

void tst_DesignerPlugin::domXmlGivesTheMarkerSize()
{
    const QString dom = m_entry->domXml();
    QCOMPARE(widgetClass(dom), BalloonClass);
    // Offscreen screens have 96 DPI, the resolution a form records.
    Wisplet::Balloon balloon;
    QCOMPARE(geometrySize(dom), balloon.sizeHint());
    QCOMPARE(geometrySize(dom), balloon.size());
}

void tst_DesignerPlugin::propertyEditorShowsEveryProperty()
{
    QCOMPARE(editorRowsUnder(m_editor, BalloonClass), balloonPropertyNames());
}

void tst_DesignerPlugin::propertySetInTheEditorReachesTheProgram_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("BalloonWidth") << QStringLiteral("BalloonWidth") << QVariant(321);
    QTest::newRow("BackColor") << QStringLiteral("BackColor") << QVariant(0x00FF8000u);
    QTest::newRow("ButtonsCaptions") << QStringLiteral("ButtonsCaptions") << QVariant(QStringLiteral("&Go;&Stop;a;b;c;&Si;&Non"));
    QTest::newRow("UserMove") << QStringLiteral("UserMove") << QVariant(false);
    QTest::newRow("MoveStyle") << QStringLiteral("MoveStyle") << QVariant(int(Wisplet::wpMoveHiding));
    QTest::newRow("BalloonDistanceX") << QStringLiteral("BalloonDistanceX") << QVariant(-12);
}

void tst_DesignerPlugin::propertySetInTheEditorReachesTheProgram()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    const QByteArray name = property.toLatin1();

    // What the editor reports when a user changes a value; Designer's integration applies it to the form.
    Q_EMIT m_editor->propertyChanged(property, value);
    QCOMPARE(m_onForm->property(name.constData()), value);
    const QByteArray form = m_formWindow->contents().toUtf8();
    QVERIFY2(form.contains("<property name=\"" + name + "\">"), form.constData());

    // The program loads the form: its control starts at the defaults, then takes the form's value.
    m_onForm->ResetProperties();
    QVERIFY(m_onForm->property(name.constData()) != value);
    QFormBuilder builder;
    builder.setPluginPath({QFileInfo(QStringLiteral(WISPLET_DESIGNER_PLUGIN)).absolutePath()});
    QBuffer file;
    file.setData(form);
    QVERIFY(file.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> loaded(builder.load(&file));
    QVERIFY2(loaded, qPrintable(builder.errorString()));
    auto *balloon = loaded->findChild<Wisplet::Balloon *>(QStringLiteral("balloon"));
    QVERIFY(balloon);
    QCOMPARE(balloon->property(name.constData()), value);
    m_onForm->ResetProperties();
}

// The control's context menu in Designer previews a balloon with the settings
// the form holds, beside the marker.
void tst_DesignerPlugin::previewShowsTheFormsSettings()
{
    auto *menu = qt_extension<QDesignerTaskMenuExtension *>(m_core->extensionManager(), m_onForm);
    QVERIFY2(menu, "the control has a task menu");
    const QList<QAction *> actions = menu->taskActions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first()->text(), QStringLiteral("Preview balloon\u2026"));
    QCOMPARE(menu->preferredEditAction(), actions.first());

    Q_EMIT m_editor->propertyChanged(QStringLiteral("BalloonWidth"), 321);
    QStringList failures;   // none expected; a failure would otherwise wait in a message box
    const auto previous = Wisplet::Balloon::setFailureHandler(
        [&failures](const QString &message, const QString &detail) { failures << message << detail; });
    QString shown;
    int width = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QLatin1String("frmBalloon") || !window->isVisible())
                continue;
            shown = window->findChild<QLabel *>(QStringLiteral("lblMsg"))->text();
            width = window->width();
            m_onForm->closeBalloon();
        }
    });
    watch.start(10);
    actions.first()->trigger();   // returns once the balloon is closed
    Wisplet::Balloon::setFailureHandler(previous);
    QCOMPARE(failures, QStringList());
    QCOMPARE(shown, QStringLiteral("This is how the balloons of this form look."));
    QCOMPARE(width, 321 + 55);   // the form's width, and the outline's room for the tails
    m_onForm->ResetProperties();
}

QTEST_MAIN(tst_DesignerPlugin)
#include "tst_designerplugin.moc"
