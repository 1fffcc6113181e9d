#pragma once
// Does the database server accept a TCP connection at all? A quick, clear
// answer before a connection attempt that could take long to fail.

#include <QString>

// True when a TCP connection to host:port opens within `zeitlimitMs`; the
// connection is closed at once, nothing is sent. The caller's window keeps
// processing its events while it waits.
bool ConTest(const QString& host, int port, int zeitlimitMs = 5000);
