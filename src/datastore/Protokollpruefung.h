#pragma once
// What `parzo-db check` says about the audit trail: are both tables there and
// transactional, is every trigger there with a definer that exists (a trigger
// whose definer is gone makes every write of its table fail), and may an
// account other than the triggers' definers add, change or remove rows of
// the trail (the programs' account needs SELECT only).

#include <QStringList>

class TDaten;

struct Protokollbefund {
    QStringList maengel;   // one German line each; the check fails with them
    QStringList hinweise;  // what could not be checked, and why
};

// Throws DatenbankFehler.
Protokollbefund ProtokollPruefen(TDaten& daten);
