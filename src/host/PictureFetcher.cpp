// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/PictureFetcher.h"

#include "host/FetchModule.h"
#include "host/FetchTransfer.h"
#include "host/Logging_p.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <utility>

namespace Wisplet {

namespace {

constexpr int MaxRedirects = 5;
constexpr qsizetype MaxLoggedLength = 160;

bool isHttp(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// Logs name scheme, host and path only: a signed URL carries its secret in the
// user info or the query, and a data: URL's path is the payload itself.
QString forLog(const QUrl &url)
{
    if (url.scheme() == QLatin1String("data"))
        return QStringLiteral("data:");
    QString text = url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (text.size() > MaxLoggedLength) {
        text.truncate(MaxLoggedLength);
        text += QStringLiteral("...");
    }
    return text;
}

// Empty when the URL may be fetched. Never quotes QUrl::errorString(): it
// repeats the whole URL.
QString refusal(const QString &text, const QUrl &url)
{
    if (text.isEmpty())
        return QStringLiteral("empty URL");
    if (!url.isValid())
        return QStringLiteral("invalid URL");
    if (url.isRelative())
        return QStringLiteral("relative URL");
    const QString scheme = url.scheme();
    if (isHttp(url))
        return url.host().isEmpty() ? QStringLiteral("no host") : QString();
    if (scheme == QLatin1String("data"))
        return QString();
    if (scheme == QLatin1String("file")) {
        // file://server/x would be read as the local path //server/x.
        if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
            return QStringLiteral("file: URL naming another host");
        const QString path = url.toLocalFile();
        if (path.isEmpty())
            return QStringLiteral("file: URL without a path");
        // A FIFO or a device would block the UI thread on read, or never end.
        const QFileInfo info(path);
        if (info.exists() && !info.isFile())
            return QStringLiteral("not a regular file");
        return QString();
    }
    return QStringLiteral("scheme not allowed");
}

QString describe(int status, const QString &error)
{
    // A refused redirect leaves its 3xx status behind; the error says more.
    if (status >= 400 || (error.isEmpty() && status != 0))
        return QStringLiteral("HTTP %1").arg(status);
    return error;
}

void drop(FetchTransfer *transfer, QObject *receiver)
{
    transfer->disconnect(receiver);
    transfer->abort();
    // Possibly from inside one of its signals.
    transfer->deleteLater();
}

} // namespace

struct PictureFetcher::Request {
    quint64 id = 0;
    FetchTransfer *transfer = nullptr;   // null once the outcome is queued for delivery
    qint64 declared = -1;
    QTimer deadline;
    QByteArray body;
    Limits limits;
    QString where;
};

PictureFetcher::PictureFetcher(QObject *parent)
    : QObject(parent)
{
}

PictureFetcher::~PictureFetcher()
{
    // Silently: nobody is listening for a fetcher that goes away.
    for (auto &[name, request] : m_requests) {
        if (FetchTransfer *transfer = request->transfer) {
            transfer->disconnect(this);
            transfer->abort();
            delete transfer;
        }
    }
    m_requests.clear();
    m_session.reset();
}

void PictureFetcher::setLimits(const Limits &limits)
{
    m_limits = limits;
}

PictureFetcher::Limits PictureFetcher::limits() const
{
    return m_limits;
}

int PictureFetcher::pendingCount() const
{
    return int(m_requests.size());
}

FetchSession *PictureFetcher::session(QString *reason)
{
    if (!m_session)
        m_session = FetchModule::openSession(reason);
    return m_session.get();
}

PictureFetcher::Request *PictureFetcher::find(const QString &requestName, quint64 id) const
{
    const auto it = m_requests.find(requestName);
    return it != m_requests.end() && it->second->id == id ? it->second.get() : nullptr;
}

bool PictureFetcher::fetch(const QString &url, const QString &requestName)
{
    // The latest call for a name decides, even a refused one: an older
    // picture must not land after the caller moved on.
    if (const auto it = m_requests.find(requestName); it != m_requests.end()) {
        qCDebug(lcFetch).noquote() << "superseded" << requestName << it->second->where;
        if (FetchTransfer *transfer = it->second->transfer)
            drop(transfer, this);
        m_requests.erase(it);
    }

    const QString text = url.trimmed();
    const QUrl target(text);
    if (const QString why = refusal(text, target); !why.isEmpty()) {
        qCDebug(lcFetch).noquote() << "refused" << requestName << forLog(target) << why;
        return false;
    }

    auto request = std::make_unique<Request>();
    request->id = ++m_lastId;
    request->limits = m_limits;
    request->where = forLog(target);
    const int timeoutMs = std::max(1, m_limits.timeoutMs);

    const quint64 id = request->id;
    QString unavailable;
    FetchSession *network = session(&unavailable);
    if (!network) {
        // Accepted all the same: the caller hears of it the one way a fetch fails.
        qCWarning(lcFetch).noquote() << "fetching" << requestName << "from" << request->where << "failed:" << unavailable;
        m_requests[requestName] = std::move(request);
        deliver(requestName, id, QPixmap(), unavailable);
        return true;
    }

    auto *transfer = new FetchTransfer(this);
    request->transfer = transfer;
    connect(transfer, &FetchTransfer::headersReceived, this, [this, requestName, id](qint64 declared) {
        if (Request *request = find(requestName, id))
            request->declared = declared;
        receive(requestName, id);
    });
    connect(transfer, &FetchTransfer::bodyReceived, this, [this, requestName, id] { receive(requestName, id); });
    connect(transfer, &FetchTransfer::ended, this,
            [this, requestName, id](int status, const QString &error) { complete(requestName, id, status, error); });
    connect(transfer, &FetchTransfer::redirected, this, [this, requestName, id](const QUrl &to) {
        // The HTTP layer refuses these too; this keeps the rule whatever it does.
        if (!isHttp(to))
            conclude(requestName, id, QPixmap(), QStringLiteral("redirect to a scheme other than http(s)"));
    });

    // The transfer time-out only notices silence; this also ends a server
    // that trickles a byte now and then.
    request->deadline.setSingleShot(true);
    connect(&request->deadline, &QTimer::timeout, this,
            [this, requestName, id] { conclude(requestName, id, QPixmap(), QStringLiteral("timed out")); });
    request->deadline.start(timeoutMs);
    FetchOptions options;
    options.maxRedirects = MaxRedirects;
    options.timeoutMs = timeoutMs;
    transfer->start(*network, target, options);

    qCDebug(lcFetch).noquote() << "fetching" << requestName << request->where;
    m_requests[requestName] = std::move(request);
    return true;
}

void PictureFetcher::receive(const QString &requestName, quint64 id)
{
    Request *request = find(requestName, id);
    if (!request || !request->transfer)
        return;
    const qint64 maxBytes = request->limits.maxBytes;

    if (request->declared > maxBytes) {
        conclude(requestName, id, QPixmap(),
                 QStringLiteral("declares %1 bytes, more than %2").arg(request->declared).arg(maxBytes));
        return;
    }
    // One byte past the cap is enough to know; an endless body never piles up here.
    request->body += request->transfer->read(std::max<qint64>(0, maxBytes - request->body.size()) + 1);
    if (request->body.size() > maxBytes)
        conclude(requestName, id, QPixmap(), QStringLiteral("more than %1 bytes").arg(maxBytes));
}

void PictureFetcher::complete(const QString &requestName, quint64 id, int status, const QString &error)
{
    receive(requestName, id);
    Request *request = find(requestName, id);
    if (!request || !request->transfer)
        return;

    const bool statusOk = status == 0 || (status >= 200 && status <= 299);
    if (!error.isEmpty() || !statusOk) {
        conclude(requestName, id, QPixmap(), describe(status, error));
        return;
    }

    QString reason;
    const QImage image = PictureDecoder::decode(request->body, &reason, QByteArray(), request->limits);
    if (image.isNull()) {
        conclude(requestName, id, QPixmap(), reason);
        return;
    }
    conclude(requestName, id, QPixmap::fromImage(image), QString());
}

void PictureFetcher::conclude(const QString &requestName, quint64 id, const QPixmap &picture, const QString &reason)
{
    Request *request = find(requestName, id);
    if (!request || !request->transfer)
        return;
    request->deadline.stop();
    request->body = QByteArray();
    drop(std::exchange(request->transfer, nullptr), this);

    if (picture.isNull())
        qCWarning(lcFetch).noquote() << "fetching" << requestName << "from" << request->where << "failed:" << reason;
    else
        qCDebug(lcFetch).noquote() << "fetched" << requestName << "from" << request->where << picture.size();
    deliver(requestName, id, picture, reason);
}

void PictureFetcher::deliver(const QString &requestName, quint64 id, const QPixmap &picture, const QString &reason)
{
    // Delivered from our own event, never from inside the reply's signal: a
    // receiver may delete this fetcher, and with it the manager and its replies.
    // Superseded or destroyed meanwhile, the outcome is dropped.
    QMetaObject::invokeMethod(
        this,
        [this, requestName, id, picture, reason] {
            if (!find(requestName, id))
                return;
            m_requests.erase(requestName);
            if (picture.isNull())
                Q_EMIT failed(requestName, reason);
            else
                Q_EMIT finished(requestName, picture);
        },
        Qt::QueuedConnection);
}

} // namespace Wisplet
