/*
 * Starts a TCP connection and runs a local event loop until it connects, fails or the single-shot
 * timer fires; the socket state then gives the answer, and the connection is aborted.
 */
#include "datastore/ConTest.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

bool ConTest(const QString& host, int port, int zeitlimitMs)
{
    if (host.trimmed().isEmpty() || port <= 0 || port > 65535)
        return false;
    QTcpSocket socket;
    QEventLoop schleife;
    QTimer frist;
    frist.setSingleShot(true);
    QObject::connect(&frist, &QTimer::timeout, &schleife, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::connected, &schleife, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &schleife, &QEventLoop::quit);
    socket.connectToHost(host, quint16(port));
    frist.start(zeitlimitMs);
    // An unconnected socket here has nothing left to signal, so the loop is skipped rather than
    // left to run out the time limit.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        schleife.exec();
    const bool verbunden = socket.state() == QAbstractSocket::ConnectedState;
    socket.abort();
    return verbunden;
}
