// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "host/PictureDecoder.h"

#include <QObject>
#include <QPixmap>
#include <QString>
#include <map>
#include <memory>

namespace Wisplet {

class FetchSession;

/*! \brief Fetches a picture from a URL without blocking the UI thread.

    Only http, https, file and data URLs are fetched; redirects are followed
    to http and https only, at most five times, never from https to http.
    Every fetch is bounded by the Limits in force when it started: body size
    (declared and received), decoded size, and one deadline for the whole
    transfer. The picture decodes through PictureDecoder, so with the default
    limits a fetched picture is one a property document loads back; the bag
    stores it unless its PNG is over the encoded limit (a photo's can be).
    A fetch ends with exactly one of finished() or failed(), always later on
    the UI thread, except when it is superseded or the fetcher is destroyed:
    then it ends silently. A failure's reason is a short text that never
    quotes the URL. */
class PictureFetcher : public QObject
{
    Q_OBJECT
public:
    // The picture limits are the shared ones; maxBytes also caps the body, as declared and as received.
    struct Limits : PictureDecoder::Limits {
        int timeoutMs = 20000;   // the whole transfer, redirects included (at least 1)
    };

    explicit PictureFetcher(QObject *parent = nullptr);
    ~PictureFetcher() override;

    /*! Applies to fetches started from now on. */
    void setLimits(const Limits &limits);
    Limits limits() const;

    /*! Starts fetching url; false at once when refused (empty/invalid or
        relative URL, a scheme other than http, https, file, data, a file: URL
        on another host or naming something other than a regular file). Completion comes later on
        the UI thread. Any call, even a refused one, cancels the pending fetch
        under the same requestName: the latest call for a name decides. */
    bool fetch(const QString &url, const QString &requestName);

    /*! Fetches that will still end in finished() or failed(). */
    int pendingCount() const;

Q_SIGNALS:
    void finished(const QString &requestName, const QPixmap &picture);
    void failed(const QString &requestName, const QString &reason);

private:
    struct Request;

    FetchSession *session(QString *reason);
    Request *find(const QString &requestName, quint64 id) const;
    void receive(const QString &requestName, quint64 id);
    void complete(const QString &requestName, quint64 id, int status, const QString &error);
    void conclude(const QString &requestName, quint64 id, const QPixmap &picture, const QString &reason);
    void deliver(const QString &requestName, quint64 id, const QPixmap &picture, const QString &reason);

    std::unique_ptr<FetchSession> m_session;   // the network module's, made on the first fetch
    Limits m_limits;
    quint64 m_lastId = 0;
    std::map<QString, std::unique_ptr<Request>> m_requests;
};

} // namespace Wisplet
