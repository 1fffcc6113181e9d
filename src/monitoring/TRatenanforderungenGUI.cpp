/*
 * Fills the hooks of `TStatusuebersicht` for installment requests. `Laden` reads the project's
 * matrix into `matrix_`. `ZeileZeigen` copies one matrix row onto a screen row of check boxes, and
 * `Zeichen` maps a box back to its status character. `AlleAendern` flips one column, and
 * `Speichern` hands `matrix_` back to the project. Status characters are '0' for unsold, 'j' for
 * requested, 'n' for not requested and '-' for an installment without a row. Matrix columns count
 * from 0, while box columns count from 1.
 */
#include "monitoring/TRatenanforderungenGUI.h"

#include "domain/Bauvorhaben.h"
#include "domain/MaBVPlan.h"
#include "domain/Parzo.h"
#include "monitoring/Uebersichtstitel.h"
#include "shell/Aenderungsverlauf.h"

#include <QCheckBox>

namespace {

// With, for example, seven installments, the headers run "1. Rate" to "7. Rate", one per box
// column.
QStringList ratenkoepfe()
{
    QStringList koepfe;
    for (int r = 1; r <= mabv::anzahlRaten; ++r)
        koepfe << QStringLiteral("%1. Rate").arg(r);
    return koepfe;
}

constexpr QChar nichtVerkauft = u'0';
constexpr int zeilenProSeite = 20;

}  // namespace

TRatenanforderungenGUI::TRatenanforderungenGUI(QWidget* eltern)
    : TStatusuebersicht(Uebersichtstitel(QStringLiteral("Ratenanforderungen ")), zeilenProSeite, ratenkoepfe(),
                        QStringLiteral("ratenanforderungen"), eltern)
{
    // Every box on the page gets a history entry. The lambda keeps the screen position and
    // resolves `MatrixIndex(r)` only when it is called, so it follows whatever page is shown at
    // that time.
    for (int r = 0; r < zeilenProSeite; ++r)
        for (int k = 1; k <= Spalten(); ++k)
            AenderungsverlaufAnbieten(Kasten(r, k), QStringLiteral("rate"),
                                      [this, r, k] { return matrix_.Rate(MatrixIndex(r), k); });
}

TStatusmatrix& TRatenanforderungenGUI::Laden()
{
    matrix_ = Parzo().GetBauvorhaben().RatenanforderungenLesen();
    return matrix_;
}

void TRatenanforderungenGUI::ZeileZeigen(int r, int m)
{
    for (int k = 1; k <= Spalten(); ++k) {
        const QChar zeichen = matrix_.Status[m][k - 1];
        // Only '0' disables a box; every character except 'j' ('n', '-') shows as unticked.
        Kasten(r, k)->setEnabled(zeichen != nichtVerkauft);
        Kasten(r, k)->setChecked(zeichen == u'j');
    }
}

QChar TRatenanforderungenGUI::Zeichen(const QCheckBox* kasten, QChar bisher) const
{
    // An unsold cell keeps '0', whatever the disabled box says.
    if (bisher == nichtVerkauft)
        return bisher;
    if (kasten->isChecked())
        return u'j';
    // An installment without a row stays without one unless it is ticked.
    return bisher == u'-' ? bisher : u'n';
}

void TRatenanforderungenGUI::AlleAendern(int k)
{
    const auto aenderbar = [&](qsizetype i) {
        return !matrix_.Gesperrt(i) && matrix_.Status[i][k - 1] != nichtVerkauft;
    };
    // The first row that is neither locked nor unsold decides the direction. Example: a column
    // reading 'j', 'n', '0' starts at 'j', so both sold rows become 'n' and the '0' stays. If no
    // row qualifies, nothing changes.
    qsizetype erste = 0;
    while (erste < matrix_.Anzahl() && !aenderbar(erste))
        ++erste;
    if (erste == matrix_.Anzahl())
        return;
    // Unlike `Zeichen`, this also turns a '-' cell into 'j' or 'n'.
    const QChar neu = matrix_.Status[erste][k - 1] == u'j' ? u'n' : u'j';
    for (qsizetype i = 0; i < matrix_.Anzahl(); ++i)
        if (aenderbar(i))
            matrix_.Status[i][k - 1] = neu;
}

QStringList TRatenanforderungenGUI::Speichern()
{
    return Parzo().GetBauvorhaben().RatenanforderungenSpeichern(matrix_);
}
