/*
 * Shows the notice that a trade's construction progress changed, and asks which trades' progress
 * should be carried over to every unit of the chosen project. Zeige gets a finished flag and a
 * changed flag per trade: a tick label marks finished trades and changed trades are shown in red.
 * On OK, Muster encodes the chosen boxes with each trade's finished state into one character per
 * trade, and that string goes to the project's BautenstandUebertragen.
 */
#include "monitoring/TBautenstandAenderung.h"

#include "domain/Bauvorhaben.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "domain/MaBVPlan.h"
#include "domain/Parzo.h"
#include "platform/core/Meldung.h"
#include "platform/widgets/Fenster.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TBautenstandAenderung::TBautenstandAenderung(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Bautenstandsänderung"));
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    auto* aufbau = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Der Bautenstand mindestens eines Gewerkes wurde geändert"), this);
    QFont fett = kopf->font();
    fett.setBold(true);
    kopf->setFont(fett);
    aufbau->addWidget(kopf);
    for (const char16_t* text :
         {u"Bei Eigentumswohnungen sind die Raten für einige Gewerke (z.B. Rohbau, Dach) als Raten(-bestandteile) von "
          u"den Käufern erst anzufordern, wenn diese Gewerke für das Gesamtbauvorhaben abgeschlossen sind.",
          u"Bei Fertigstellung dieser Gewerke muss deren Bautenstand bei allen Einheiten daher auf 'fertig' gesetzt "
          u"werden.",
          u"Bitte kennzeichnen Sie, welche Bautenstände auf alle Einheiten des gewählten Bauvorhabens übertragen "
          u"werden sollen:"}) {
        auto* zeile = new QLabel(QString::fromUtf16(text), this);
        zeile->setWordWrap(true);
        zeile->setMinimumWidth(480);
        aufbau->addWidget(zeile);
    }
    auto* raster = new QGridLayout;
    for (int k = 1; k <= mabv::anzahlGewerke; ++k) {
        // The trades are laid out in columns of 7 rows, with each trade taking two grid columns;
        // example: trade 9 gives row 1, its tick in column 2 and its box in column 3.
        const int zeile = (k - 1) % 7;
        const int spalte = (k - 1) / 7 * 2;
        haken_[k - 1] = new QLabel(QStringLiteral("✔"), this);
        haken_[k - 1]->setFixedWidth(16);
        kaesten_[k - 1] = new QCheckBox(mabv::gewerkName(k), this);
        raster->addWidget(haken_[k - 1], zeile, spalte);
        raster->addWidget(kaesten_[k - 1], zeile, spalte + 1);
    }
    aufbau->addLayout(raster);
    auto* knoepfe = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    knoepfe->addStretch();
    for (QPushButton* knopf : {ok, abbrechen, hilfe}) {
        knopf->setAutoDefault(false);
        knoepfe->addWidget(knopf);
    }
    aufbau->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, &TBautenstandAenderung::OkClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { HilfeOeffnen(QStringLiteral("bautenstandsaenderung")); });
}

void TBautenstandAenderung::Zeige(const Flags& fertig, const Flags& geaendert)
{
    // Kept so that Muster can read the finished states after exec returns.
    fertig_ = fertig;
    for (int k = 1; k <= mabv::anzahlGewerke; ++k) {
        haken_[k - 1]->setVisible(fertig[k - 1]);
        // Boxes are cleared on each call, so nothing starts selected.
        kaesten_[k - 1]->setChecked(false);
        // Trades flagged as changed get red text; the others have their style cleared.
        kaesten_[k - 1]->setStyleSheet(geaendert[k - 1] ? QStringLiteral("color: red") : QString());
    }
    exec();
}

QString TBautenstandAenderung::Muster() const
{
    QString muster;
    for (int k = 0; k < mabv::anzahlGewerke; ++k)
        muster += !kaesten_[k]->isChecked() ? u'-' : fertig_[k] ? u'f' : u'n';
    return muster;
}

void TBautenstandAenderung::OkClick()
{
    try {
        // Units that other users hold are skipped and listed in a notice, and the dialog still
        // closes.
        const QStringList uebergangen = Parzo().GetBauvorhaben().BautenstandUebertragen(Muster());
        if (!uebergangen.isEmpty())
            meldeHinweis(u"Diese Einheiten werden gerade von anderen Benutzern bearbeitet; ihr Bautenstand wurde "
                         u"nicht geändert:\n" + uebergangen.join(u'\n'));
    } catch (const DatenbankFehler&) {
        MeldeDatenfehler();
        // After a database error the dialog stays open, so the choice can be sent again.
        return;
    }
    accept();
}
