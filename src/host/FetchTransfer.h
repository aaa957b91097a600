// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "host/FetchBackend.h"

#include <QObject>
#include <memory>

namespace Wisplet {

/*! One transfer of the network fetch module, reported by signals on the UI
    thread. After abort() or destruction it reports nothing more. */
class FetchTransfer : public QObject, private FetchSink
{
    Q_OBJECT
public:
    explicit FetchTransfer(QObject *parent = nullptr);
    ~FetchTransfer() override;

    /*! Starts fetching \a url through \a session; a transfer whose session is gone reports nothing more. */
    void start(FetchSession &session, const QUrl &url, const FetchOptions &options);
    QByteArray read(qint64 maxBytes);
    void abort();

Q_SIGNALS:
    /*! \a declaredLength is -1 when the response declares no length. */
    void headersReceived(qint64 declaredLength);
    void bodyReceived();
    void redirected(const QUrl &to);
    /*! \a status is the HTTP status or 0; \a error is empty on success. */
    void ended(int status, const QString &error);

private:
    void onHeaders(qint64 declaredLength) override;
    void onBody() override;
    void onRedirect(const QUrl &to) override;
    void onEnd(int status, const QString &error) override;

    std::unique_ptr<FetchBackend> m_backend;
};

} // namespace Wisplet
