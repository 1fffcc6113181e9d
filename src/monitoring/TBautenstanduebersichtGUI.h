#pragma once
// "Bautenstandsübersicht": the finished trades of every residential unit of
// the current project, 15 units a page. Trades 3 to 13 of a unit can be
// ticked only while its "Erdarbeiten" and "Rohbau" are finished; showing a
// page never changes a tick, only the user's unticking of one of those two
// unticks the others.

#include "domain/Statusmatrix.h"
#include "monitoring/Statusuebersicht.h"

class TBautenstanduebersichtGUI : public TStatusuebersicht {
    Q_OBJECT

public:
    explicit TBautenstanduebersichtGUI(QWidget* eltern = nullptr);

protected:
    TStatusmatrix& Laden() override;
    void ZeileZeigen(int r, int m) override;
    QChar Zeichen(const QCheckBox* kasten, QChar bisher) const override;
    void Abschalten() override;
    void Geklickt(int r, int k) override;
    void AlleAendern(int k) override;
    QStringList Speichern() override;

private:
    TBautenstandMatrix matrix_;
};
