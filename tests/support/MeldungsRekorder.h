#pragma once
// Stands in for the message boxes in tests: records every message exactly as
// the user would read it and answers with queued buttons (else the default).

#include "platform/core/Meldung.h"

#include <QList>
#include <QQueue>

class MeldungsRekorder final : public Meldungen {
public:
    MeldungsRekorder() { setzeMeldungen(this); }
    ~MeldungsRekorder() override { setzeMeldungen(nullptr); }

    Knopf zeige(const Meldung& m) override
    {
        gezeigt.append(m);
        return antworten.isEmpty() ? m.standard : antworten.dequeue();
    }

    QString letzterText() const { return gezeigt.isEmpty() ? QString() : gezeigt.last().text; }
    QString letzterTitel() const { return gezeigt.isEmpty() ? QString() : gezeigt.last().titel; }
    void leeren() { gezeigt.clear(); }

    QList<Meldung> gezeigt;
    QQueue<Knopf> antworten;
};
