#pragma once
// "Ratenanforderungen": which of the seven installments of every residential
// unit of the current project have been requested, 20 units a page. An
// unsold unit has nothing to request: its boxes stay disabled.

#include "domain/Statusmatrix.h"
#include "monitoring/Statusuebersicht.h"

class TRatenanforderungenGUI : public TStatusuebersicht {
    Q_OBJECT

public:
    explicit TRatenanforderungenGUI(QWidget* eltern = nullptr);

protected:
    TStatusmatrix& Laden() override;
    void ZeileZeigen(int r, int m) override;
    QChar Zeichen(const QCheckBox* kasten, QChar bisher) const override;
    void AlleAendern(int k) override;
    QStringList Speichern() override;

private:
    TAnforderungsMatrix matrix_;
};
