// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/Contrast.h>

#include <QApplication>
#include <QPalette>
#include <QTest>

using namespace Wisplet;

// Text on the balloons stays readable: the contrast ratio of two colours, and
// the default colours against the level every text must reach.
class tst_Contrast : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void ratio_data();
    void ratio();
    void defaultsReachTheMinimum_data();
    void defaultsReachTheMinimum();
};

void tst_Contrast::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_Contrast::ratio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // From the definition, (L1 + 0.05) / (L2 + 0.05); 10/255 on black: 1 + 10 / 255 / 12.92 / 0.05.
    QTest::newRow("black on white: the most") << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
    QTest::newRow("white on black: the order does not matter") << QColor(255, 255, 255) << QColor(0, 0, 0) << 21.0;
    QTest::newRow("the same colour: none") << QColor(0xff, 0xff, 0xe1) << QColor(0xff, 0xff, 0xe1) << 1.0;
    QTest::newRow("#767676 on white: just enough") << QColor(0x76, 0x76, 0x76) << QColor(255, 255, 255) << 4.542224959605253;
    QTest::newRow("#777777 on white: just short") << QColor(0x77, 0x77, 0x77) << QColor(255, 255, 255) << 4.478089453577214;
    QTest::newRow("red on white: short") << QColor(255, 0, 0) << QColor(255, 255, 255) << 3.9984767707539985;
    // A channel at or under 10/255 is on the straight part of the curve.
    QTest::newRow("dark channel, straight part") << QColor(10, 10, 10) << QColor(0, 0, 0) << 1.0607053967097675;
}

void tst_Contrast::ratio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 1e-12, qPrintable(QString::number(contrastRatio(a, b), 'g', 17)));
}

void tst_Contrast::defaultsReachTheMinimum_data()
{
    QTest::addColumn<QByteArray>("text");         // property, or a system colour for the tip's box caption
    QTest::addColumn<QByteArray>("background");
    QTest::newRow("texts on the balloon") << QByteArray("ForeColor") << QByteArray("BackColor");
    QTest::newRow("text in the text box") << QByteArray("ForeColor") << QByteArray("TextBoxBColor");
    QTest::newRow("the tip's check box caption (window text)") << QByteArray("0x80000008") << QByteArray("BackColor");
}

void tst_Contrast::defaultsReachTheMinimum()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, background);
    Balloon balloon;
    balloon.ResetProperties();
    const auto value = [&balloon](const QByteArray &name) {
        return name.startsWith("0x") ? std::uint32_t(name.toUInt(nullptr, 16))
                                     : balloon.property(name.constData()).value<std::uint32_t>();
    };
    const double ratio = settingsContrast(value(text), value(background));
    QVERIFY2(ratio >= MinimumTextContrast, qPrintable(QString::number(ratio)));
}

QTEST_MAIN(tst_Contrast)
#include "tst_contrast.moc"
