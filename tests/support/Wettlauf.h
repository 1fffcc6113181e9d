#pragma once
// Two programs doing the same thing at the same moment: the test binary
// starts itself twice as a child (the variable DOMARO_WETTLAUF carries each
// child's task), waits until both have connected and then lets both go at
// once. main() asks wettlaufAufgabe() first and, in a child, does the task
// alone, calling wettlaufStart() when ready; the exit code and what the child
// writes to stdout are its result.

#include <QByteArray>
#include <QString>
#include <optional>

struct Laeufer {
    int exitCode = -1;
    QByteArray ausgabe;  // what the child wrote after "bereit", trimmed
};

// Runs the race with the two tasks; nullopt when a child did not start,
// report or finish within 30 seconds.
std::optional<std::pair<Laeufer, Laeufer>> wettlauf(const QString& aufgabeA, const QString& aufgabeB);

// In main(): the child's task, or nullopt in the test itself.
std::optional<QString> wettlaufAufgabe();
// In the child, once connected: says "bereit" and waits for the go.
void wettlaufStart();
