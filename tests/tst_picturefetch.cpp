// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include "host/FetchModule.h"
#include "host/PictureFetcher.h"

#include <Wisplet/Balloon.h>
#include <Wisplet/PropertyBag.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QLoggingCategory>
#include <QNetworkProxy>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QtEndian>
#include <dlfcn.h>
#include <memory>

using Wisplet::PictureFetcher;
using WispletTest::LoopbackHttpServer;

namespace {

// Opaque, so the pixmap round trip is exact; noisy, so the PNG is not tiny.
QImage samplePicture(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFFu));
    return image;
}

QImage plainPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

quint32 crc32(const char *data, qsizetype size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A well-formed PNG of a few dozen bytes whose header declares width x height.
QByteArray declaringPng(quint32 width, quint32 height)
{
    QByteArray png = pngBytes(plainPicture(QSize(1, 1)));
    // Layout: 8-byte signature, then IHDR: length(4) "IHDR" width(4) height(4) ... crc(4).
    auto put = [&png](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = char(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    put(29, crc32(png.constData() + 12, 17));
    return png;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray length(4, Qt::Uninitialized);
    qToBigEndian(quint32(data.size()), length.data());
    QByteArray crc(4, Qt::Uninitialized);
    const QByteArray covered = type + data;
    qToBigEndian(crc32(covered.constData(), covered.size()), crc.data());
    return length + covered + crc;
}

// Transparent black at 16 bits a channel, 8 bytes a pixel once decoded.
// Written by hand: Qt's encoder takes well over a second at the pixel limit.
QByteArray deepPng(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 16;   // bits a channel
    header[9] = 6;    // RGBA
    // Each row is a filter byte (none) and its pixels; qCompress puts the length first.
    const QByteArray rows(qsizetype(height) * (1 + 8 * qsizetype(width)), '\0');
    const QByteArray zlib = qCompress(rows, 1).mid(4);
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) + pngChunk("IDAT", zlib) + pngChunk("IEND", {});
}

QImage comparable(const QPixmap &picture)
{
    return picture.toImage().convertToFormat(QImage::Format_RGB32);
}

QString dataUrl(const QByteArray &bytes)
{
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QStringList names(const QSignalSpy &spy)
{
    QStringList result;
    for (const QList<QVariant> &arguments : spy)
        result.append(arguments.at(0).toString());
    return result;
}

struct Spies {
    explicit Spies(PictureFetcher *fetcher)
        : finished(fetcher, &PictureFetcher::finished)
        , failed(fetcher, &PictureFetcher::failed)
    {
    }
    QSignalSpy finished;
    QSignalSpy failed;
};

const QString Marker = QStringLiteral("marker");

// Outcomes are delivered from the event queue in order, and a data: fetch
// takes several turns of it: once this marker has landed, anything an earlier
// call could still emit has been emitted.
bool drainThrough(PictureFetcher &fetcher)
{
    QSignalSpy done(&fetcher, &PictureFetcher::finished);
    if (!fetcher.fetch(dataUrl(pngBytes(plainPicture(QSize(2, 2)))), Marker))
        return false;
    return QTest::qWaitFor([&done] { return !done.isEmpty(); }, 5000);
}

// A fetch that fails says so in the log, once, naming the request.
void expectFailureLogged(const QString &requestName, const QString &reason = QString())
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^fetching %1 from .* failed: .*%2")
                                                              .arg(requestName, QRegularExpression::escape(reason))));
}

} // namespace

class tst_PictureFetch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void refused_data();
    void refused();
    void servedPicture();
    void failures_data();
    void failures();
    void sizeCap_data();
    void sizeCap();
    void endlessBodyIsCutOff();
    void decodeLimits_data();
    void decodeLimits();
    void pictureLimitIsTheDocumentLimit_data();
    void pictureLimitIsTheDocumentLimit();
    void redirects_data();
    void redirects();
    void localSources_data();
    void localSources();
    void newerFetchSupersedes();
    void namesAreIndependent();
    void destroyingAbortsSilently();
    void receiverMayDeleteFetcher_data();
    void receiverMayDeleteFetcher();
    void logsHideSecrets();
    void balloonUrlProperty_data();
    void balloonUrlProperty();
    void networkModuleIsOnlyLoadedWhenItFits_data();
    void networkModuleIsOnlyLoadedWhenItFits();

private:
    void addPictureRoute(const QString &path, const QByteArray &body);

    std::unique_ptr<LoopbackHttpServer> m_server;
    QTemporaryDir m_dir;
    QImage m_good;
    QByteArray m_goodPng;
    QImage m_other;
    QByteArray m_otherPng;
    QString m_goodFile;
};

void tst_PictureFetch::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_PictureFetch::initTestCase()
{
    // Loopback only, whatever the environment's proxy settings say.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(m_dir.isValid());

    m_good = samplePicture(QSize(64, 48), 1);
    m_goodPng = pngBytes(m_good);
    m_other = samplePicture(QSize(16, 16), 2);
    m_otherPng = pngBytes(m_other);
    QVERIFY(m_goodPng.size() > 4096);

    m_goodFile = m_dir.filePath(QStringLiteral("good.png"));
    QFile file(m_goodFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(m_goodPng);
    file.close();
    QFile text(m_dir.filePath(QStringLiteral("notes.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture, whatever the name says");
    text.close();

    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->isListening());
    LoopbackHttpServer *server = m_server.get();

    addPictureRoute(QStringLiteral("/good.png"), m_goodPng);
    addPictureRoute(QStringLiteral("/other.png"), m_otherPng);
    addPictureRoute(QStringLiteral("/bomb.png"), declaringPng(30000, 30000));
    server->on(QStringLiteral("/good-unsized.png"), [this](QTcpSocket *socket, const QString &) {
        LoopbackHttpServer::respond(socket, 200, m_goodPng, "Content-Type: image/png\r\n", false);
    });
    server->on(QStringLiteral("/missing"), [](QTcpSocket *socket, const QString &) {
        LoopbackHttpServer::respond(socket, 404, "not here");
    });
    server->on(QStringLiteral("/error-with-picture.png"), [this](QTcpSocket *socket, const QString &) {
        LoopbackHttpServer::respond(socket, 500, m_goodPng, "Content-Type: image/png\r\n");
    });
    server->on(QStringLiteral("/text"), [](QTcpSocket *socket, const QString &) {
        LoopbackHttpServer::respond(socket, 200, "hello, no picture here", "Content-Type: text/plain\r\n");
    });
    server->on(QStringLiteral("/empty"), [](QTcpSocket *socket, const QString &) {
        LoopbackHttpServer::respond(socket, 200, QByteArray(), "Content-Type: image/png\r\n");
    });
    server->on(QStringLiteral("/vector.svg"), [](QTcpSocket *socket, const QString &) {
        LoopbackHttpServer::respond(socket, 200,
                            "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8'/></svg>",
                            "Content-Type: image/svg+xml\r\n");
    });
    server->on(QStringLiteral("/reset"), [](QTcpSocket *socket, const QString &) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 1000\r\n\r\n\x89PNG");
        socket->flush();
        socket->setProperty("closedByServer", true);
        socket->abort();
    });
    server->on(QStringLiteral("/stall"), [](QTcpSocket *, const QString &) {});
    server->on(QStringLiteral("/declared-huge"), [](QTcpSocket *socket, const QString &) {
        // Promises far too much, then sends nothing: only the declaration can end this early.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 1000000000\r\n\r\n");
    });
    server->on(QStringLiteral("/trickle"), [](QTcpSocket *socket, const QString &) {
        // A byte every 50 ms never lets a silence time-out fire.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 200\r\n\r\n");
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent = 0]() mutable {
            socket->write("x");
            if (++sent == 200) {
                timer->stop();
                LoopbackHttpServer::closeFromServer(socket);
            }
        });
        timer->start(50);
    });
    server->on(QStringLiteral("/redirect-good"), [](QTcpSocket *socket, const QString &) {
        LoopbackHttpServer::respond(socket, 302, QByteArray(), "Location: /good.png\r\n");
    });
    server->on(QStringLiteral("/redirect-file"), [this](QTcpSocket *socket, const QString &) {
        LoopbackHttpServer::respond(socket, 302, QByteArray(), "Location: " + QUrl::fromLocalFile(m_goodFile).toEncoded() + "\r\n");
    });
    server->on(QStringLiteral("/hops/"), [](QTcpSocket *socket, const QString &path) {
        const int left = path.mid(6).toInt();   // "/hops/N": N more redirects, then the picture
        const QByteArray next = left > 0 ? "/hops/" + QByteArray::number(left - 1) : "/good.png";
        LoopbackHttpServer::respond(socket, 302, QByteArray(), "Location: " + next + "\r\n");
    });
}

void tst_PictureFetch::addPictureRoute(const QString &path, const QByteArray &body)
{
    m_server->on(path, [body](QTcpSocket *socket, const QString &) {
        LoopbackHttpServer::respond(socket, 200, body, "Content-Type: image/png\r\n");
    });
}

void tst_PictureFetch::cleanup()
{
    m_server->requests.clear();
    m_server->closedByClient = 0;
    WispletTest::verifyNothingLeft();
}

void tst_PictureFetch::refused_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("empty") << QString();
    QTest::newRow("blank") << QStringLiteral("   ");
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/good.png");
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)");
    QTest::newRow("qrc resource") << QStringLiteral("qrc:/good.png");
    QTest::newRow("relative path") << QStringLiteral("pictures/good.png");
    QTest::newRow("path without scheme") << m_goodFile;
    QTest::newRow("http without host") << QStringLiteral("http:///good.png");
    QTest::newRow("invalid") << QStringLiteral("http://[::1/good.png");
    QTest::newRow("file on another host") << QStringLiteral("file://elsewhere/good.png");
    QTest::newRow("file: directory") << QUrl::fromLocalFile(m_dir.path()).toString();
    QTest::newRow("file: endless device") << QStringLiteral("file:///dev/zero");
}

void tst_PictureFetch::refused()
{
    QFETCH(QString, url);
    PictureFetcher fetcher;
    Spies spies(&fetcher);
    QVERIFY(!fetcher.fetch(url, QStringLiteral("UrlSugPct")));
    QCOMPARE(fetcher.pendingCount(), 0);
    QVERIFY(drainThrough(fetcher));
    QCOMPARE(names(spies.finished), QStringList{Marker});
    QCOMPARE(spies.failed.size(), 0);
}

void tst_PictureFetch::servedPicture()
{
    PictureFetcher fetcher;
    Spies spies(&fetcher);
    QVERIFY(fetcher.fetch(m_server->url(QStringLiteral("/good.png")), QStringLiteral("UrlButPct")));
    QCOMPARE(fetcher.pendingCount(), 1);
    QTRY_COMPARE(spies.finished.size(), 1);
    QCOMPARE(spies.finished.at(0).at(0).toString(), QStringLiteral("UrlButPct"));
    QCOMPARE(comparable(spies.finished.at(0).at(1).value<QPixmap>()), m_good);
    QCOMPARE(spies.failed.size(), 0);
    QCOMPARE(fetcher.pendingCount(), 0);
    QCOMPARE(m_server->requests, QStringList{QStringLiteral("/good.png")});
}

void tst_PictureFetch::failures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("timeoutMs");
    const int plenty = 60000;   // longer than any wait below: the failure must come from the fault itself
    QTest::newRow("not found") << QStringLiteral("/missing") << plenty;
    QTest::newRow("error status with a picture body") << QStringLiteral("/error-with-picture.png") << plenty;
    QTest::newRow("connection reset after headers") << QStringLiteral("/reset") << plenty;
    QTest::newRow("text body") << QStringLiteral("/text") << plenty;
    QTest::newRow("empty body") << QStringLiteral("/empty") << plenty;
    QTest::newRow("vector picture") << QStringLiteral("/vector.svg") << plenty;
    QTest::newRow("declares more than the cap") << QStringLiteral("/declared-huge") << plenty;
    QTest::newRow("decompression bomb") << QStringLiteral("/bomb.png") << plenty;
    QTest::newRow("stalled server") << QStringLiteral("/stall") << 300;
    QTest::newRow("trickling server") << QStringLiteral("/trickle") << 500;
}

void tst_PictureFetch::failures()
{
    QFETCH(QString, path);
    QFETCH(int, timeoutMs);
    PictureFetcher fetcher;
    PictureFetcher::Limits limits;
    limits.timeoutMs = timeoutMs;
    fetcher.setLimits(limits);
    Spies spies(&fetcher);

    expectFailureLogged(QStringLiteral("UrlIcoPct"));
    QVERIFY(fetcher.fetch(m_server->url(path), QStringLiteral("UrlIcoPct")));
    QTRY_COMPARE_WITH_TIMEOUT(spies.failed.size(), 1, 5000);
    QCOMPARE(spies.failed.at(0).at(0).toString(), QStringLiteral("UrlIcoPct"));
    QVERIFY(!spies.failed.at(0).at(1).toString().isEmpty());
    QCOMPARE(spies.finished.size(), 0);
    QCOMPARE(fetcher.pendingCount(), 0);
}

void tst_PictureFetch::sizeCap_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("spare");   // maxBytes minus the body's size
    QTest::addColumn<bool>("delivered");
    const QString sized = QStringLiteral("/good.png");
    const QString unsized = QStringLiteral("/good-unsized.png");   // no Content-Length: only reading can tell
    QTest::newRow("declared, one byte over") << sized << -1 << false;
    QTest::newRow("declared, exactly at the cap") << sized << 0 << true;
    QTest::newRow("undeclared, one byte over") << unsized << -1 << false;
    QTest::newRow("undeclared, exactly at the cap") << unsized << 0 << true;
}

void tst_PictureFetch::sizeCap()
{
    QFETCH(QString, path);
    QFETCH(int, spare);
    QFETCH(bool, delivered);
    PictureFetcher fetcher;
    PictureFetcher::Limits limits;
    limits.maxBytes = m_goodPng.size() + spare;
    fetcher.setLimits(limits);
    Spies spies(&fetcher);

    if (!delivered)
        expectFailureLogged(QStringLiteral("UrlOptPct"), QStringLiteral("more than %1").arg(limits.maxBytes));
    QVERIFY(fetcher.fetch(m_server->url(path), QStringLiteral("UrlOptPct")));
    QTRY_COMPARE(spies.finished.size() + spies.failed.size(), 1);
    QCOMPARE(spies.finished.size(), delivered ? 1 : 0);
    if (delivered)
        QCOMPARE(comparable(spies.finished.at(0).at(1).value<QPixmap>()), m_good);
}

void tst_PictureFetch::endlessBodyIsCutOff()
{
    // 64 MB with no length: a fetcher that read it all and checked afterwards
    // would let the stream run to its end.
    constexpr qint64 streamLength = 64 * 1024 * 1024;
    auto streamEnded = std::make_shared<bool>(false);
    m_server->on(QStringLiteral("/endless"), [streamEnded](QTcpSocket *socket, const QString &) {
        socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: image/png\r\n\r\n");
        auto sent = std::make_shared<qint64>(0);
        auto pump = [socket, sent, streamEnded] {
            const QByteArray chunk(64 * 1024, 'x');
            while (socket->bytesToWrite() < 4 * chunk.size() && *sent < streamLength) {
                socket->write(chunk);
                *sent += chunk.size();
            }
            if (*sent >= streamLength && !*streamEnded) {
                *streamEnded = true;
                LoopbackHttpServer::closeFromServer(socket);
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        pump();
    });

    PictureFetcher fetcher;
    PictureFetcher::Limits limits;
    limits.maxBytes = 1000;
    fetcher.setLimits(limits);
    Spies spies(&fetcher);
    expectFailureLogged(QStringLiteral("UrlSugPct"), QStringLiteral("more than 1000 bytes"));
    QVERIFY(fetcher.fetch(m_server->url(QStringLiteral("/endless")), QStringLiteral("UrlSugPct")));
    QTRY_COMPARE(spies.failed.size(), 1);
    QTRY_COMPARE(m_server->closedByClient, 1);
    QVERIFY(!*streamEnded);
    QCOMPARE(spies.finished.size(), 0);
}

void tst_PictureFetch::decodeLimits_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<int>("maxPixels");
    QTest::addColumn<int>("maxDecodedMegabytes");
    QTest::addColumn<int>("hostLimit");   // the host's own allocation limit, in MiB; 0 for none
    QTest::addColumn<bool>("delivered");
    const PictureFetcher::Limits defaults;
    const QByteArray hundred = pngBytes(plainPicture(QSize(100, 100)));
    const QByteArray fourMegabytes = pngBytes(plainPicture(QSize(1024, 1024)));   // 32-bit pixels once decoded
    QTest::newRow("declares 30000 x 30000") << declaringPng(30000, 30000) << defaults.maxPixels
                                            << defaults.maxDecodedMegabytes << 77 << false;
    QTest::newRow("one pixel over the pixel cap") << hundred << 9999 << defaults.maxDecodedMegabytes << 77 << false;
    QTest::newRow("at the pixel cap") << hundred << 10000 << defaults.maxDecodedMegabytes << 77 << true;
    QTest::newRow("over the allocation limit") << fourMegabytes << defaults.maxPixels << 3 << 77 << false;
    QTest::newRow("within the allocation limit") << fourMegabytes << defaults.maxPixels << 5 << 77 << true;
    // The deepest picture the limits let in: 128 MiB once decoded.
    QTest::newRow("16 bits a channel at the pixel limit") << deepPng(4096, 4096) << defaults.maxPixels
                                                          << defaults.maxDecodedMegabytes << 0 << true;
}

void tst_PictureFetch::decodeLimits()
{
    QFETCH(QByteArray, png);
    QFETCH(int, maxPixels);
    QFETCH(int, maxDecodedMegabytes);
    QFETCH(int, hostLimit);
    QFETCH(bool, delivered);
    addPictureRoute(QStringLiteral("/decode.png"), png);
    PictureFetcher fetcher;
    PictureFetcher::Limits limits;
    limits.maxPixels = maxPixels;
    limits.maxDecodedMegabytes = maxDecodedMegabytes;
    fetcher.setLimits(limits);
    Spies spies(&fetcher);
    // The reader's allocation limit is process-wide: a fetch must leave the host's own setting.
    const int previousLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(hostLimit);
    const auto restore = qScopeGuard([previousLimit] { QImageReader::setAllocationLimit(previousLimit); });

    if (!delivered)
        expectFailureLogged(QStringLiteral("UrlIcoPct"));
    QVERIFY(fetcher.fetch(m_server->url(QStringLiteral("/decode.png")), QStringLiteral("UrlIcoPct")));
    QTRY_COMPARE(spies.finished.size() + spies.failed.size(), 1);
    QCOMPARE(spies.finished.size(), delivered ? 1 : 0);
    QCOMPARE(QImageReader::allocationLimit(), hostLimit);
}

void tst_PictureFetch::pictureLimitIsTheDocumentLimit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("delivered");
    // The shared limit is 4096 x 4096 pixels, whatever the shape.
    QTest::newRow("at the pixel limit") << QSize(4096, 4096) << true;
    QTest::newRow("long, at the pixel limit") << QSize(16384, 1024) << true;
    QTest::newRow("one row over") << QSize(4096, 4097) << false;
    QTest::newRow("5000 x 5000, once fetched and then never saved") << QSize(5000, 5000) << false;
}

void tst_PictureFetch::pictureLimitIsTheDocumentLimit()
{
    QFETCH(QSize, size);
    QFETCH(bool, delivered);
    QImage served(size, QImage::Format_Mono);   // 1 bit a pixel: the fixture stays small
    served.fill(1);
    addPictureRoute(QStringLiteral("/limit.png"), pngBytes(served));

    Wisplet::PropertyBag bag;
    QImage kept;
    {
        Wisplet::Balloon balloon;
        const QImage before = comparable(balloon.ButtonPicture());
        if (!delivered)
            expectFailureLogged(QStringLiteral("UrlButPct"), QStringLiteral("%1 x %2 pixels").arg(size.width()).arg(size.height()));
        balloon.setURLButtonPicture(m_server->url(QStringLiteral("/limit.png")));
        auto *fetcher = balloon.findChild<PictureFetcher *>();
        QVERIFY(fetcher);
        Spies spies(fetcher);
        QTRY_COMPARE(spies.finished.size() + spies.failed.size(), 1);
        // Refused where it comes in: the picture stays as it was.
        QCOMPARE(comparable(balloon.ButtonPicture()), delivered ? comparable(QPixmap::fromImage(served)) : before);
        kept = comparable(balloon.ButtonPicture());
        // What the fetch lets in, the document stores and loads back (a flat
        // picture: its PNG is far within the encoded limit).
        balloon.WriteProperties(bag);
    }
    Wisplet::Balloon loaded;
    loaded.ReadProperties(Wisplet::PropertyBag::fromJson(bag.toJson()));
    QCOMPARE(comparable(loaded.ButtonPicture()), kept);
}

void tst_PictureFetch::redirects_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<int>("requests");
    QTest::newRow("to a picture") << QStringLiteral("/redirect-good") << true << 2;
    QTest::newRow("five hops") << QStringLiteral("/hops/4") << true << 6;
    QTest::newRow("six hops") << QStringLiteral("/hops/5") << false << 6;
    QTest::newRow("to a file: URL") << QStringLiteral("/redirect-file") << false << 1;
}

void tst_PictureFetch::redirects()
{
    QFETCH(QString, path);
    QFETCH(bool, delivered);
    QFETCH(int, requests);
    PictureFetcher fetcher;
    Spies spies(&fetcher);

    if (!delivered)
        expectFailureLogged(QStringLiteral("UrlSugPct"));
    QVERIFY(fetcher.fetch(m_server->url(path), QStringLiteral("UrlSugPct")));
    QTRY_COMPARE(spies.finished.size() + spies.failed.size(), 1);
    QCOMPARE(spies.finished.size(), delivered ? 1 : 0);
    if (delivered)
        QCOMPARE(comparable(spies.finished.at(0).at(1).value<QPixmap>()), m_good);
    QCOMPARE(m_server->requests.size(), requests);
}

void tst_PictureFetch::localSources_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("spare");   // maxBytes minus the good picture's size
    QTest::addColumn<bool>("delivered");
    const QString file = QUrl::fromLocalFile(m_goodFile).toString();
    QTest::newRow("file") << file << 0 << true;
    QTest::newRow("file, one byte over the cap") << file << -1 << false;
    QTest::newRow("file, not a picture")
        << QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("notes.png"))).toString() << 0 << false;
    QTest::newRow("file, missing") << QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("gone.png"))).toString() << 0 << false;
    QTest::newRow("data") << dataUrl(m_goodPng) << 0 << true;
    QTest::newRow("data, one byte over the cap") << dataUrl(m_goodPng) << -1 << false;
    QTest::newRow("data, not a picture") << QStringLiteral("data:text/plain,hello") << 0 << false;
}

void tst_PictureFetch::localSources()
{
    QFETCH(QString, url);
    QFETCH(int, spare);
    QFETCH(bool, delivered);
    PictureFetcher fetcher;
    PictureFetcher::Limits limits;
    limits.maxBytes = m_goodPng.size() + spare;
    fetcher.setLimits(limits);
    Spies spies(&fetcher);

    if (!delivered)
        expectFailureLogged(QStringLiteral("UrlButPct"));
    QVERIFY(fetcher.fetch(url, QStringLiteral("UrlButPct")));
    // Never from inside fetch(): the caller is still in its setter.
    QCOMPARE(spies.finished.size() + spies.failed.size(), 0);
    QTRY_COMPARE(spies.finished.size() + spies.failed.size(), 1);
    QCOMPARE(spies.finished.size(), delivered ? 1 : 0);
    if (delivered) {
        QCOMPARE(spies.finished.at(0).at(0).toString(), QStringLiteral("UrlButPct"));
        QCOMPARE(comparable(spies.finished.at(0).at(1).value<QPixmap>()), m_good);
    } else {
        QCOMPARE(spies.failed.at(0).at(0).toString(), QStringLiteral("UrlButPct"));
    }
}

void tst_PictureFetch::newerFetchSupersedes()
{
    const QString name = QStringLiteral("UrlSugPct");
    {
        PictureFetcher fetcher;
        Spies spies(&fetcher);
        QVERIFY(fetcher.fetch(m_server->url(QStringLiteral("/stall")), name));
        QTRY_COMPARE(m_server->requests.size(), 1);
        QVERIFY(fetcher.fetch(m_server->url(QStringLiteral("/other.png")), name));
        QCOMPARE(fetcher.pendingCount(), 1);
        QTRY_COMPARE(spies.finished.size(), 1);
        QCOMPARE(comparable(spies.finished.at(0).at(1).value<QPixmap>()), m_other);
        QTRY_COMPARE(m_server->closedByClient, 1);   // the stalled transfer was really dropped
        QVERIFY(drainThrough(fetcher));
        QCOMPARE(spies.failed.size(), 0);
        QCOMPARE(spies.finished.size(), 2);   // the other picture and the marker
    }
    cleanup();
    {
        // A refused newer call still cancels: the old picture must not land later.
        PictureFetcher fetcher;
        Spies spies(&fetcher);
        QVERIFY(fetcher.fetch(m_server->url(QStringLiteral("/good.png")), name));
        QVERIFY(!fetcher.fetch(QStringLiteral("ftp://127.0.0.1/good.png"), name));
        QCOMPARE(fetcher.pendingCount(), 0);
        QVERIFY(drainThrough(fetcher));
        QCOMPARE(names(spies.finished), QStringList{Marker});
        QCOMPARE(spies.failed.size(), 0);
    }
}

void tst_PictureFetch::namesAreIndependent()
{
    PictureFetcher fetcher;
    Spies spies(&fetcher);
    QVERIFY(fetcher.fetch(m_server->url(QStringLiteral("/good.png")), QStringLiteral("UrlButPct")));
    QVERIFY(fetcher.fetch(m_server->url(QStringLiteral("/other.png")), QStringLiteral("UrlOptPct")));
    expectFailureLogged(QStringLiteral("UrlIcoPct"), QStringLiteral("HTTP 404"));
    QVERIFY(fetcher.fetch(m_server->url(QStringLiteral("/missing")), QStringLiteral("UrlIcoPct")));
    QCOMPARE(fetcher.pendingCount(), 3);
    QTRY_COMPARE(spies.finished.size(), 2);
    QTRY_COMPARE(spies.failed.size(), 1);
    for (const QList<QVariant> &arguments : std::as_const(spies.finished)) {
        const QImage expected = arguments.at(0).toString() == QStringLiteral("UrlButPct") ? m_good : m_other;
        QCOMPARE(comparable(arguments.at(1).value<QPixmap>()), expected);
    }
    QCOMPARE(names(spies.failed), QStringList{QStringLiteral("UrlIcoPct")});
    QCOMPARE(fetcher.pendingCount(), 0);
}

void tst_PictureFetch::destroyingAbortsSilently()
{
    auto *fetcher = new PictureFetcher;
    Spies spies(fetcher);
    QVERIFY(fetcher->fetch(m_server->url(QStringLiteral("/stall")), QStringLiteral("UrlButPct")));
    QTRY_COMPARE(m_server->requests.size(), 1);
    // No event loop turn from here to the delete: these two are still in flight.
    QVERIFY(fetcher->fetch(m_server->url(QStringLiteral("/good.png")), QStringLiteral("UrlOptPct")));
    QVERIFY(fetcher->fetch(dataUrl(m_goodPng), QStringLiteral("UrlIcoPct")));
    delete fetcher;

    QTRY_VERIFY(m_server->closedByClient >= 1);
    PictureFetcher later;
    QVERIFY(drainThrough(later));
    QCOMPARE(spies.finished.size(), 0);
    QCOMPARE(spies.failed.size(), 0);
}

void tst_PictureFetch::receiverMayDeleteFetcher_data()
{
    // Each row ends first in a different place: a receiver that deletes the
    // fetcher must not pull the network reply away under its own signal.
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("timeoutMs");
    const PictureFetcher::Limits defaults;
    QTest::newRow("on a picture") << QStringLiteral("/good.png") << defaults.maxBytes << defaults.timeoutMs;
    QTest::newRow("on an error status") << QStringLiteral("/missing") << defaults.maxBytes << defaults.timeoutMs;
    QTest::newRow("on overflow while reading") << QStringLiteral("/good-unsized.png") << qint64(1000) << defaults.timeoutMs;
    QTest::newRow("on a time-out") << QStringLiteral("/stall") << defaults.maxBytes << 200;
}

void tst_PictureFetch::receiverMayDeleteFetcher()
{
    QFETCH(QString, path);
    QFETCH(qint64, maxBytes);
    QFETCH(int, timeoutMs);
    // About the deletion, not the log: whether the second request also times
    // out before the first one's receiver deletes the fetcher is the clock's.
    QLoggingCategory::setFilterRules(QStringLiteral("wisplet.fetch.warning=false"));
    const auto restoreLog = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    QPointer<PictureFetcher> fetcher = new PictureFetcher;
    PictureFetcher::Limits limits;
    limits.maxBytes = maxBytes;
    limits.timeoutMs = timeoutMs;
    fetcher->setLimits(limits);
    int outcomes = 0;
    auto drop = [&fetcher, &outcomes] {
        ++outcomes;
        delete fetcher.data();
    };
    connect(fetcher, &PictureFetcher::finished, this, drop);
    connect(fetcher, &PictureFetcher::failed, this, drop);
    QVERIFY(fetcher->fetch(m_server->url(path), QStringLiteral("UrlButPct")));
    QVERIFY(fetcher->fetch(m_server->url(QStringLiteral("/stall")), QStringLiteral("UrlOptPct")));
    QTRY_VERIFY(fetcher.isNull());

    PictureFetcher later;
    QVERIFY(drainThrough(later));
    QCOMPARE(outcomes, 1);
}

namespace {
QStringList *capturedLog = nullptr;
QtMessageHandler previousHandler = nullptr;
void captureFetchLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (capturedLog && context.category && qstrcmp(context.category, "wisplet.fetch") == 0)
        capturedLog->append(message);
    else if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

void tst_PictureFetch::logsHideSecrets()
{
    QStringList log;
    capturedLog = &log;
    previousHandler = qInstallMessageHandler(captureFetchLog);
    QLoggingCategory::setFilterRules(QStringLiteral("wisplet.fetch.debug=true"));
    auto restore = qScopeGuard([] {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previousHandler);
        capturedLog = nullptr;
    });

    PictureFetcher fetcher;
    Spies spies(&fetcher);
    QString served = m_server->url(QStringLiteral("/missing?token=S3CRET#S3CRET"));
    served.replace(QStringLiteral("http://"), QStringLiteral("http://user:PASSW0RD@"));
    QVERIFY(fetcher.fetch(served, QStringLiteral("UrlSugPct")));
    QVERIFY(!fetcher.fetch(QStringLiteral("ftp://user:PASSW0RD@127.0.0.1/x.png?token=S3CRET"), QStringLiteral("UrlIcoPct")));
    QTRY_COMPARE(spies.failed.size(), 1);

    const QString all = log.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("/missing")), qPrintable(all));   // it did log the fetch
    QVERIFY2(!all.contains(QStringLiteral("S3CRET")) && !all.contains(QStringLiteral("PASSW0RD")), qPrintable(all));
    const QString reason = spies.failed.at(0).at(1).toString();
    QVERIFY2(!reason.contains(QStringLiteral("S3CRET")) && !reason.contains(QStringLiteral("PASSW0RD")), qPrintable(reason));
}

void tst_PictureFetch::balloonUrlProperty_data()
{
    QTest::addColumn<QByteArray>("urlProperty");
    QTest::addColumn<QByteArray>("pictureProperty");
    QTest::newRow("button") << QByteArray("URLButtonPicture") << QByteArray("ButtonPicture");
    QTest::newRow("option") << QByteArray("URLOptionPicture") << QByteArray("OptionPicture");
    QTest::newRow("icon") << QByteArray("URLIconPicture") << QByteArray("IconPicture");
    QTest::newRow("suggest") << QByteArray("URLSuggestPicture") << QByteArray("SuggestPicture");
}

void tst_PictureFetch::balloonUrlProperty()
{
    QFETCH(QByteArray, urlProperty);
    QFETCH(QByteArray, pictureProperty);
    const QList<QByteArray> pictureProperties = {"ButtonPicture", "OptionPicture", "IconPicture", "SuggestPicture"};
    Wisplet::Balloon balloon;
    auto picture = [&balloon, &pictureProperty] { return balloon.property(pictureProperty).value<QPixmap>(); };
    auto pictureKeys = [&balloon, &pictureProperties] {
        QHash<QByteArray, qint64> keys;
        for (const QByteArray &name : pictureProperties)
            keys.insert(name, balloon.property(name).value<QPixmap>().cacheKey());
        return keys;
    };
    QHash<QByteArray, qint64> untouched = pictureKeys();
    QSignalSpy changed(&balloon, &Wisplet::Balloon::propertyChanged);

    // A new URL: one request, and the served picture lands in its own property only.
    const QString good = m_server->url(QStringLiteral("/good.png"));
    QVERIFY(balloon.setProperty(urlProperty, good));
    QTRY_COMPARE(comparable(picture()), m_good);
    QCOMPARE(m_server->requests, QStringList{QStringLiteral("/good.png")});
    untouched.remove(pictureProperty);
    QHash<QByteArray, qint64> now = pictureKeys();
    now.remove(pictureProperty);
    QCOMPARE(now, untouched);
    // Completion does not tell the host: only the setter did.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QString::fromLatin1(urlProperty));

    auto *fetcher = balloon.findChild<PictureFetcher *>();
    QVERIFY(fetcher);
    QSignalSpy failed(fetcher, &PictureFetcher::failed);

    // The same URL again does nothing at all.
    QVERIFY(balloon.setProperty(urlProperty, good));
    QCOMPARE(fetcher->pendingCount(), 0);
    QCOMPARE(changed.size(), 1);

    // A failing URL is stored, and the picture stays; a host's failure
    // handler hears of it, where the box stays silent.
    QStringList reports;
    Wisplet::Balloon::setFailureHandler(
        [&reports](const QString &message, const QString &detail) { reports << message << detail; });
    const auto restoreBox = qScopeGuard([] { Wisplet::Balloon::setFailureHandler({}); });
    const QString missing = m_server->url(QStringLiteral("/missing"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^fetching Url\\w+ from .*/missing failed: HTTP 404$")));
    QVERIFY(balloon.setProperty(urlProperty, missing));
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(balloon.property(urlProperty).toString(), missing);
    QCOMPARE(comparable(picture()), m_good);
    QCOMPARE(reports, (QStringList{QString::fromLatin1(urlProperty) + QStringLiteral(": the picture was not fetched"),
                                   failed.at(0).at(1).toString()}));

    // So is one that is refused before any request.
    const QString refused = QStringLiteral("ftp://127.0.0.1/good.png");
    QVERIFY(balloon.setProperty(urlProperty, refused));
    QCOMPARE(fetcher->pendingCount(), 0);
    QCOMPARE(balloon.property(urlProperty).toString(), refused);
    QCOMPARE(comparable(picture()), m_good);

    // An empty string clears the URL, not the picture.
    QVERIFY(balloon.setProperty(urlProperty, QString()));
    QCOMPARE(balloon.property(urlProperty).toString(), QString());
    QCOMPARE(fetcher->pendingCount(), 0);
    QCOMPARE(comparable(picture()), m_good);

    QVERIFY(drainThrough(*fetcher));
    QCOMPARE(m_server->requests, (QStringList{QStringLiteral("/good.png"), QStringLiteral("/missing")}));
    QCOMPARE(changed.size(), 4);
}

enum class ModuleFile { BuildTree, Missing, Relative, NotALibrary, WithoutEntry };

void tst_PictureFetch::networkModuleIsOnlyLoadedWhenItFits_data()
{
    QTest::addColumn<ModuleFile>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("BuildTree") << ModuleFile::BuildTree << QString();
    QTest::newRow("Missing") << ModuleFile::Missing << QStringLiteral("the network module could not be loaded");
    // Never looked for in the current directory or on the loader's path.
    QTest::newRow("Relative") << ModuleFile::Relative << QStringLiteral("the network module's place is unknown");
    QTest::newRow("NotALibrary") << ModuleFile::NotALibrary << QStringLiteral("the network module could not be loaded");
    QTest::newRow("WithoutEntry") << ModuleFile::WithoutEntry
                                  << QStringLiteral("the network module does not fit this library");
}

void tst_PictureFetch::networkModuleIsOnlyLoadedWhenItFits()
{
    QFETCH(ModuleFile, file);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path;
    switch (file) {
    case ModuleFile::BuildTree:
        path = Wisplet::FetchModule::path();
        break;
    case ModuleFile::Missing:
        path = dir.filePath(QStringLiteral("wisplet-fetch.so"));
        break;
    case ModuleFile::Relative:
        path = QFileInfo(Wisplet::FetchModule::path()).fileName();
        break;
    case ModuleFile::NotALibrary: {
        path = dir.filePath(QStringLiteral("wisplet-fetch.so"));
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a shared object\n");
        break;
    }
    case ModuleFile::WithoutEntry: {
        // A real shared library, already loaded: Qt's own core.
        Dl_info info{};
        QVERIFY(dladdr(reinterpret_cast<void *>(&qVersion), &info) && info.dli_fname);
        path = QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
        break;
    }
    }

    if (file == ModuleFile::Missing || file == ModuleFile::NotALibrary)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^cannot load ")));
    else if (file == ModuleFile::WithoutEntry)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(" has no wisplet_fetch_session_v1$")));
    QString why;
    const std::unique_ptr<Wisplet::FetchSession> session = Wisplet::FetchModule::openSessionFrom(path, &why);
    QCOMPARE(why, reason);
    QCOMPARE(bool(session), reason.isEmpty());
}

QTEST_MAIN(tst_PictureFetch)
#include "tst_picturefetch.moc"
