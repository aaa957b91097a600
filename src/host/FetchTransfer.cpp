// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/FetchTransfer.h"

namespace Wisplet {

// Turns the fetch module's callbacks into Qt signals: start() registers this object as the sink
// and owns the backend it gets, which read() and abort() then drive.
FetchTransfer::FetchTransfer(QObject *parent)
    : QObject(parent)
{
}

FetchTransfer::~FetchTransfer() = default;

void FetchTransfer::start(FetchSession &session, const QUrl &url, const FetchOptions &options)
{
    // On a second start() the new transfer begins before reset() deletes the old backend.
    m_backend.reset(session.start(url, options, this));
}

QByteArray FetchTransfer::read(qint64 maxBytes)
{
    return m_backend ? m_backend->read(maxBytes) : QByteArray();
}

void FetchTransfer::abort()
{
    // The backend is stopped but kept, so later reads still go to it.
    if (m_backend)
        m_backend->abort();
}

void FetchTransfer::onHeaders(qint64 declaredLength)
{
    Q_EMIT headersReceived(declaredLength);
}

void FetchTransfer::onBody()
{
    Q_EMIT bodyReceived();
}

void FetchTransfer::onRedirect(const QUrl &to)
{
    Q_EMIT redirected(to);
}

void FetchTransfer::onEnd(int status, const QString &error)
{
    Q_EMIT ended(status, error);
}

} // namespace Wisplet
