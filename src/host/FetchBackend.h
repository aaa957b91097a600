// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

// What the library and the network fetch module share. Header only and
// abstract, so neither side links the other: the module is loaded on the
// first fetch and hands out sessions through its one entry function.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtGlobal>

namespace Wisplet {

struct FetchOptions {
    int maxRedirects = 0;
    int timeoutMs = 1;   // the transfer's silence limit
};

// Every call comes on the UI thread, from inside the transport's own event handling.
class FetchSink
{
public:
    // declaredLength is -1 when the response declares none.
    virtual void onHeaders(qint64 declaredLength) = 0;
    virtual void onBody() = 0;
    virtual void onRedirect(const QUrl &to) = 0;
    // status is the HTTP status, 0 without one; error is empty on success,
    // "timed out" when the transport gave up, otherwise a short name that
    // never quotes the URL.
    virtual void onEnd(int status, const QString &error) = 0;

protected:
    ~FetchSink() = default;
};

class FetchBackend
{
public:
    virtual ~FetchBackend() = default;   // aborts silently when still running
    virtual QByteArray read(qint64 maxBytes) = 0;
    // Ends the transfer at once; the sink hears nothing more.
    virtual void abort() = 0;
};

class FetchSession
{
public:
    virtual ~FetchSession() = default;   // the backends it started report nothing more
    virtual FetchBackend *start(const QUrl &url, const FetchOptions &options, FetchSink *sink) = 0;
};

} // namespace Wisplet

// The module's one exported function; the number changes with this header.
#define WISPLET_FETCH_ENTRY_NAME wisplet_fetch_session_v1
#define WISPLET_FETCH_ENTRY QT_STRINGIFY(WISPLET_FETCH_ENTRY_NAME)
using WispletFetchEntry = Wisplet::FetchSession *(*)();
