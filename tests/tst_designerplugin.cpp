// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The Designer plugin as Qt Designer uses it: loaded from the built file, its
// Balloon entry, and the control on a form in Designer's own property editor.
// The suite links the shared library, as the plugin does, so both see one Balloon.

#include "NothingLeft.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/ColourSetting.h>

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
#include <QComboBox>
#include <QToolButton>
#include <QMenu>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>
#include <QtDesigner/QDesignerWidgetFactoryInterface>
#include <QtDesigner/QFormBuilder>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <memory>

namespace {

// Loads the built Designer plugin, assembles a working form editor round it, and checks the
// Balloon entry and the control it creates. initTestCase does the costly set-up once: it finds the
// entry, puts its XML on a form, and selects the resulting control in the property editor. The
// tests then share that entry, editor, form and control, so a test that changes the control has to
// reset it. The last one follows a value the whole way, from the editor through the saved form
// into a control loaded by QFormBuilder.
const QString BalloonClass = QStringLiteral("Wisplet::Balloon");

// The Balloon's own properties, in declaration order.
QStringList balloonPropertyNames()
{
    const QMetaObject &meta = Wisplet::Balloon::staticMetaObject;
    QStringList names;
    // Starting at propertyOffset skips what the class inherits from QWidget and QObject, which the
    // editor lists under other headings.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        names.append(QString::fromLatin1(meta.property(i).name()));
    return names;
}

// What the property editor lists under a class heading, as a user reads it.
QStringList editorRowsUnder(const QDesignerPropertyEditorInterface *editor, const QString &heading)
{
    // Top-level rows of the tree are class headings and their children are properties, with the
    // name in column 0. An unknown heading gives an empty list, so a comparison with the real
    // names fails instead of being skipped.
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
    // Set anew at every property element, so a width or height inside another property, such as a
    // minimum size, is not mistaken for the geometry.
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
    // Malformed XML yields an invalid size, -1 x -1, which matches no real widget even if both
    // numbers had been read before the error.
    return xml.hasError() ? QSize() : size;
}

QString widgetClass(const QString &domXml)
{
    QXmlStreamReader xml(domXml);
    // Each call steps into the element just found, and returns false at that element's end. The
    // widget must therefore be the outermost element or the first child on the way down.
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
    void editorFitsTheProperty_data();
    void editorFitsTheProperty();
    void picturesOfferTheResourcePicker();
    void everyPropertyHasItsDescription();
    void propertySetInTheEditorReachesTheProgram_data();
    void propertySetInTheEditorReachesTheProgram();
    void previewShowsTheFormsSettings();
    void systemColourStaysInTheForm();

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
    // The editor, widget box and form in this window work through m_core, so they are destroyed
    // while it still exists; the core itself goes with the test object, its parent.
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
    // Code generated from a form includes this header, so it must be the path that users of the
    // library can include.
    QCOMPARE(m_entry->includeFile(), QStringLiteral("Wisplet/Balloon.h"));
    QVERIFY(!m_entry->isContainer());
    QVERIFY(!m_entry->toolTip().isEmpty());
    QVERIFY(m_entry->whatsThis().size() > m_entry->toolTip().size());
}

void tst_DesignerPlugin::entryCreatesTheControl()
{
    QWidget parent;
    // Declared after its parent, so the widget is destroyed first and takes itself off the
    // parent's child list; otherwise it would be deleted twice.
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
    // The flags leave out DrawWindowBackground, which render would otherwise include. Pixels the
    // control does not paint thus stay transparent, as they are in the icon.
    balloon.render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);

    // Converted to the format of the painted image, so that the comparison is about pixels and not
    // about storage.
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
    // Both the hint and the size of a new control are compared, so neither can drift from the size
    // written in the plugin's XML.
    QCOMPARE(geometrySize(dom), balloon.sizeHint());
    QCOMPARE(geometrySize(dom), balloon.size());
}

void tst_DesignerPlugin::propertyEditorShowsEveryProperty()
{
    // List equality covers order as well as content: a hidden, extra or rearranged property fails.
    QCOMPARE(editorRowsUnder(m_editor, BalloonClass), balloonPropertyNames());
}

void tst_DesignerPlugin::propertySetInTheEditorReachesTheProgram_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("edited");   // what the property editor hands over
    QTest::addColumn<QVariant>("value");    // what the control then holds

    auto same = [](const char *name, const QVariant &value) {
        QTest::newRow(name) << QString::fromLatin1(name) << value << value;
    };
    same("BalloonWidth", 321);
    same("ButtonsCaptions", QStringLiteral("&Go;&Stop;a;b;c;&Si;&Non"));
    same("UserMove", false);
    same("BalloonDistanceX", -12);
    // Colours are edited as colours and held as 0x00BBGGRR.
    QTest::newRow("BackColor") << QStringLiteral("BackColor") << QVariant(QColor(0, 128, 255)) << QVariant(0x00FF8000u);
    QTest::newRow("ForeColor, alpha dropped") << QStringLiteral("ForeColor") << QVariant(QColor(1, 2, 3, 100))
                                              << QVariant(0x00030201u);
    QTest::newRow("TextBoxBColor, system colour replaced") << QStringLiteral("TextBoxBColor")
                                                           << QVariant(QColor(255, 255, 254)) << QVariant(0x00FEFFFFu);
    // Enumerations are edited by name and held as their value.
    QTest::newRow("MoveStyle") << QStringLiteral("MoveStyle") << QVariant(int(Wisplet::wpMoveHiding))
                               << QVariant::fromValue(Wisplet::wpMoveHiding);
    QTest::newRow("Style") << QStringLiteral("Style") << QVariant(int(Wisplet::wpNoFullModal))
                           << QVariant::fromValue(Wisplet::wpNoFullModal);
}

void tst_DesignerPlugin::propertySetInTheEditorReachesTheProgram()
{
    QFETCH(QString, property);
    QFETCH(QVariant, edited);
    QFETCH(QVariant, value);
    const QByteArray name = property.toLatin1();
    const QVariant byDefault = m_onForm->property(name.constData());

    // What the editor reports when a user changes a value; Designer's integration applies it to the form.
    Q_EMIT m_editor->propertyChanged(property, edited);
    QCOMPARE(m_onForm->property(name.constData()), value);
    const QByteArray form = m_formWindow->contents().toUtf8();
    QVERIFY2(form.contains("<property name=\"" + name + "\""), form.constData());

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

    // Designer's reset puts the default back and takes the property out of the form.
    m_formWindow->cursor()->resetWidgetProperty(m_onForm, property);
    QCOMPARE(m_onForm->property(name.constData()), byDefault);   // a system colour stays one
    QVERIFY(!m_formWindow->contents().contains(QStringLiteral("<property name=\"%1\"").arg(property)));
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

namespace {

// The Balloon's rows in the property editor, by name: the name column and the value column.
QHash<QString, QPair<QModelIndex, QModelIndex>> editorRows(const QDesignerPropertyEditorInterface *editor, QTreeView **view)
{
    QHash<QString, QPair<QModelIndex, QModelIndex>> rows;
    for (QTreeView *tree : editor->findChildren<QTreeView *>()) {
        const QAbstractItemModel *model = tree->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex group = model->index(r, 0);
            if (group.data().toString() != BalloonClass)
                continue;
            *view = tree;
            for (int c = 0; c < model->rowCount(group); ++c)
                rows.insert(model->index(c, 0, group).data().toString(), {model->index(c, 0, group), model->index(c, 1, group)});
        }
    }
    return rows;
}

// The widget the property editor opens on a row, as a click on its value opens it.
QWidget *openEditor(QTreeView *view, const QModelIndex &value)
{
    view->setCurrentIndex(value);
    view->edit(value);
    return view->indexWidget(value);
}

void closeEditor(QTreeView *view)
{
    view->setCurrentIndex(QModelIndex());
}

} // namespace

void tst_DesignerPlugin::editorFitsTheProperty_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QStringList>("choices");   // the drop-down's names; empty for a colour

    // Every colour setting, the system-coloured text box included, gets the colour button.
    for (const char *colour : {"ForeColor", "BackColor", "LineColor", "BorderColor", "MaskColor", "TextBoxBColor"})
        QTest::newRow(colour) << QString::fromLatin1(colour) << QStringList();
    QTest::newRow("MoveStyle") << QStringLiteral("MoveStyle")
                               << QStringList{QStringLiteral("wpMoveManual"), QStringLiteral("wpMoveHiding"),
                                              QStringLiteral("wpMoveFollowing")};
    QTest::newRow("Style") << QStringLiteral("Style")
                           << QStringList{QStringLiteral("wpNoFullModal"), QStringLiteral("wpModal")};
}

void tst_DesignerPlugin::editorFitsTheProperty()
{
    QFETCH(QString, property);
    QFETCH(QStringList, choices);

    QTreeView *view = nullptr;
    const auto rows = editorRows(m_editor, &view);
    QVERIFY(rows.contains(property));
    const QModelIndex value = rows.value(property).second;
    QWidget *editor = openEditor(view, value);
    QVERIFY(editor);
    if (choices.isEmpty()) {
        // The colour the setting is drawn in, with Designer's colour button and its red, green, blue, alpha rows.
        const QColor colour = Wisplet::settingColour(m_onForm->property(property.toLatin1().constData()).value<std::uint32_t>());
        QCOMPARE(value.data().toString(),
                 QStringLiteral("[%1, %2, %3] (255)").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
        bool colourButton = false;
        for (const QWidget *child : editor->findChildren<QWidget *>())
            colourButton |= child->inherits("QtColorEditWidget");
        QVERIFY2(colourButton, "Designer's colour editor");
        QCOMPARE(view->model()->rowCount(rows.value(property).first), 4);
    } else {
        auto *box = editor->findChild<QComboBox *>();
        QVERIFY2(box, "a drop-down");
        QStringList names;
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
        QCOMPARE(names, choices);
        QCOMPARE(box->currentText(), value.data().toString());
    }
    closeEditor(view);
}

// Pictures come from Designer's resource picker, as Qt's own pixmap properties do.
void tst_DesignerPlugin::picturesOfferTheResourcePicker()
{
    QTreeView *view = nullptr;
    const auto rows = editorRows(m_editor, &view);
    for (const char *picture : {"ButtonPicture", "OptionPicture", "SuggestPicture", "IconPicture", "LinkMouseIcon"}) {
        QWidget *editor = openEditor(view, rows.value(QString::fromLatin1(picture)).second);
        QVERIFY2(editor, picture);
        QStringList actions;
        for (const QToolButton *button : editor->findChildren<QToolButton *>()) {
            if (button->menu()) {
                for (const QAction *action : button->menu()->actions())
                    actions << action->text();
            }
        }
        QVERIFY2(actions.contains(QStringLiteral("Choose Resource...")), qPrintable(actions.join(QLatin1Char(','))));
        closeEditor(view);
    }
}

void tst_DesignerPlugin::everyPropertyHasItsDescription()
{
    QTreeView *view = nullptr;
    const auto rows = editorRows(m_editor, &view);
    const QMetaObject &meta = Wisplet::Balloon::staticMetaObject;
    for (const QString &name : balloonPropertyNames()) {
        const int info = meta.indexOfClassInfo(name.toLatin1().constData());
        QVERIFY2(info >= 0, qPrintable(name));
        QCOMPARE(rows.value(name).first.data(Qt::ToolTipRole).toString(), QString::fromUtf8(meta.classInfo(info).value()).trimmed());   // Designer trims them
    }
}

// A form that sets a system colour keeps it: the editor shows the number, and the form
// file stores it; an untouched system colour shows its colour and is not stored.
void tst_DesignerPlugin::systemColourStaysInTheForm()
{
    auto *sheet = qt_extension<QDesignerPropertySheetExtension *>(m_core->extensionManager(), m_onForm);
    QVERIFY(sheet);
    const int textBox = sheet->indexOf(QStringLiteral("TextBoxBColor"));
    QCOMPARE(sheet->property(textBox), QVariant(Wisplet::settingColour(0x80000005u)));
    QVERIFY(!m_formWindow->contents().contains(QStringLiteral("TextBoxBColor")));

    const QString buttonFace = QString::number(0x8000000Fu);
    QString form = m_formWindow->contents();
    form.replace(QStringLiteral("<widget class=\"Wisplet::Balloon\" name=\"balloon\">"),
                 QStringLiteral("<widget class=\"Wisplet::Balloon\" name=\"balloon\"><property name=\"TextBoxBColor\" stdset=\"0\"><UInt>%1</UInt></property>").arg(buttonFace));
    QVERIFY(m_formWindow->setContents(form));
    auto *balloon = m_formWindow->mainContainer()->findChild<Wisplet::Balloon *>(QStringLiteral("balloon"));
    QVERIFY(balloon);
    QCOMPARE(balloon->TextBoxBColor(), 0x8000000Fu);
    sheet = qt_extension<QDesignerPropertySheetExtension *>(m_core->extensionManager(), balloon);
    QCOMPARE(sheet->property(textBox), QVariant(0x8000000Fu));
    QVERIFY2(m_formWindow->contents().contains(QStringLiteral("<UInt>%1</UInt>").arg(buttonFace)), qPrintable(m_formWindow->contents()));

    // Reset gives the default system colour back, not stored.
    m_formWindow->cursor()->resetWidgetProperty(balloon, QStringLiteral("TextBoxBColor"));
    QCOMPARE(balloon->TextBoxBColor(), 0x80000005u);
    QVERIFY(!m_formWindow->contents().contains(QStringLiteral("TextBoxBColor")));
    m_onForm = balloon;
    m_formWindow->clearSelection(false);
    m_formWindow->selectWidget(m_onForm);
    m_editor->setObject(m_onForm);
    m_onForm->ResetProperties();
}

QTEST_MAIN(tst_DesignerPlugin)
#include "tst_designerplugin.moc"
