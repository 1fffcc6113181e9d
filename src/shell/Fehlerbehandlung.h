#pragma once
// The program-wide error handler: whatever error no window caught is shown
// with its text, its type and the object whose event raised it, and the
// program goes on.

#include <QApplication>
#include <exception>

class QObject;

// "Es ist folgender Fehler aufgetreten: ..." with the caption "Fehlermeldung".
void FehlerMelden(const std::exception* fehler, const QObject* sender);

// ParzoPro's application object: every event passes through it, so it
// catches what escapes the windows' event handlers.
class TParzoAnwendung : public QApplication {
    Q_OBJECT

public:
    TParzoAnwendung(int& argc, char** argv);
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};
