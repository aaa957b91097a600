// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The network side of the picture fetch, kept out of the library so that a
// host that never fetches a picture by URL never loads the network stack.

#include "host/FetchBackend.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

using namespace Wisplet;

QString errorName(QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::NoError)
        return QString();
    // Only the transfer time-out cancels here: an abort of our own disconnects first.
    if (error == QNetworkReply::OperationCanceledError)
        return QStringLiteral("timed out");
    // The enum name, not errorString(): that one quotes the whole URL.
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

class NetworkBackend final : public FetchBackend
{
public:
    NetworkBackend(QNetworkReply *reply, FetchSink *sink)
        : m_reply(reply)
    {
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_receiver, [reply, sink] {
            const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
            sink->onHeaders(declared.isValid() ? declared.toLongLong() : -1);
        });
        QObject::connect(reply, &QNetworkReply::readyRead, &m_receiver, [sink] { sink->onBody(); });
        QObject::connect(reply, &QNetworkReply::redirected, &m_receiver, [sink](const QUrl &to) { sink->onRedirect(to); });
        QObject::connect(reply, &QNetworkReply::finished, &m_receiver, [reply, sink] {
            sink->onEnd(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), errorName(reply->error()));
        });
    }

    ~NetworkBackend() override
    {
        if (QNetworkReply *reply = m_reply.data()) {
            reply->disconnect(&m_receiver);
            reply->abort();
            delete reply;
        }
    }

    QByteArray read(qint64 maxBytes) override
    {
        return m_reply ? m_reply->read(maxBytes) : QByteArray();
    }

    void abort() override
    {
        // Possibly from inside one of the reply's own signals: it goes later.
        if (QNetworkReply *reply = m_reply.data()) {
            m_reply = nullptr;
            reply->disconnect(&m_receiver);
            reply->abort();
            reply->deleteLater();
        }
    }

private:
    // Only our own connections are cut: the reply's machinery keeps its own.
    QObject m_receiver;
    // The manager deletes its replies when it goes first.
    QPointer<QNetworkReply> m_reply;
};

class NetworkSession final : public FetchSession
{
public:
    FetchBackend *start(const QUrl &url, const FetchOptions &options, FetchSink *sink) override
    {
        QNetworkRequest get(url);
        get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        get.setMaximumRedirectsAllowed(options.maxRedirects);
        get.setTransferTimeout(options.timeoutMs);
        return new NetworkBackend(m_manager.get(get), sink);
    }

private:
    QNetworkAccessManager m_manager;
};

} // namespace

extern "C" Q_DECL_EXPORT Wisplet::FetchSession *WISPLET_FETCH_ENTRY_NAME()
{
    return new NetworkSession;
}
