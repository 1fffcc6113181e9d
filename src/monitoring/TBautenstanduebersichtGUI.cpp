#include "monitoring/TBautenstanduebersichtGUI.h"

#include "domain/Bauvorhaben.h"
#include "domain/MaBVPlan.h"
#include "domain/Parzo.h"
#include "monitoring/Uebersichtstitel.h"

#include <QCheckBox>

namespace {

QStringList gewerkkoepfe()
{
    QStringList koepfe;
    for (int k = 1; k <= mabv::anzahlGewerke; ++k)
        koepfe << (k == 7 ? QStringLiteral("Glaser/Fenster") : mabv::gewerkName(k));
    return koepfe;
}

// Trades 3 to 13 build on the shell: they count only once 1 and 2 are finished.
constexpr int ersterAbhaengiger = 3;

bool rohbauFertig(const QString& status)
{
    return status.size() >= 2 && status[0] == u'f' && status[1] == u'f';
}

}  // namespace

TBautenstanduebersichtGUI::TBautenstanduebersichtGUI(QWidget* eltern)
    : TStatusuebersicht(Uebersichtstitel(QStringLiteral("Bautenstandsübersicht ")), 15, gewerkkoepfe(),
                        QStringLiteral("bautenstaende"), eltern)
{
}

TStatusmatrix& TBautenstanduebersichtGUI::Laden()
{
    matrix_ = Parzo().GetBauvorhaben().BautenstaendeLesen();
    return matrix_;
}

void TBautenstanduebersichtGUI::ZeileZeigen(int r, int m)
{
    for (int k = 1; k <= Spalten(); ++k)
        Kasten(r, k)->setChecked(matrix_.Status[m][k - 1] == u'f');
}

QChar TBautenstanduebersichtGUI::Zeichen(const QCheckBox* kasten, QChar bisher) const
{
    if (kasten->isChecked())
        return u'f';
    // A trade without a row stays without one unless it is ticked.
    return bisher == u'+' ? bisher : u'n';
}

// A disabled box keeps its tick: looking at a page changes nothing.
void TBautenstanduebersichtGUI::Abschalten()
{
    for (int r = 0; r < ZeilenAufSeite(); ++r) {
        if (ZeileGesperrt(r))
            continue;
        const bool frei = Kasten(r, 1)->isChecked() && Kasten(r, 2)->isChecked();
        for (int k = ersterAbhaengiger; k <= Spalten(); ++k)
            Kasten(r, k)->setEnabled(frei);
    }
}

void TBautenstanduebersichtGUI::Geklickt(int r, int k)
{
    if (k >= ersterAbhaengiger || Kasten(r, k)->isChecked())
        return;
    for (int j = ersterAbhaengiger; j <= Spalten(); ++j)
        Kasten(r, j)->setChecked(false);
}

// The first unit that the click can change decides between ticking and
// unticking; units on every page follow.
void TBautenstanduebersichtGUI::AlleAendern(int k)
{
    const auto aenderbar = [&](qsizetype i) {
        return !matrix_.Gesperrt(i) && (k < ersterAbhaengiger || rohbauFertig(matrix_.Status[i]));
    };
    qsizetype erste = 0;
    while (erste < matrix_.Anzahl() && !aenderbar(erste))
        ++erste;
    if (erste == matrix_.Anzahl())
        return;
    const QChar neu = matrix_.Status[erste][k - 1] == u'f' ? u'n' : u'f';
    for (qsizetype i = 0; i < matrix_.Anzahl(); ++i) {
        if (!aenderbar(i))
            continue;
        QString& status = matrix_.Status[i];
        status[k - 1] = neu;
        if (k < ersterAbhaengiger && neu == u'n')
            for (int j = ersterAbhaengiger; j <= status.size(); ++j)
                status[j - 1] = u'n';
    }
}

QStringList TBautenstanduebersichtGUI::Speichern()
{
    return Parzo().GetBauvorhaben().BautenstaendeSpeichern(matrix_);
}
