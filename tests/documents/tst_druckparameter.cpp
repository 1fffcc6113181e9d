// The print-parameters dialog on the demo bank (project 834, unit 2225
// "EG rechts", Frau Weißenborn): what each panel shows, the checks before
// "OK", what a confirmed dialog writes and what "Abbrechen" leaves alone.

#include "FortschrittsRekorder.h"
#include "Formularhilfen.h"

#include "Arbeitsplatz.h"
#include "documents/TFormularBenutzerEingabenGUI.h"
#include "domain/Bauobjekt.h"
#include "platform/core/Datum.h"
#include "platform/core/Fortschritt.h"
#include "platform/richtext/RtfDokument.h"

#include <QDir>
#include <QGroupBox>
#include <QTemporaryDir>

namespace {

// Reads each numbered "LMDEdit<n>" field in the order given and joins the texts with " / ", so one
// QCOMPARE checks a whole row; for example {39, 40} gives "87.146,16 / 95.560,27".
QString felder(QWidget* d, std::initializer_list<int> nummern)
{
    QStringList texte;
    for (int n : nummern)
        texte << text(d, QStringLiteral("LMDEdit%1").arg(n));
    return texte.join(u" / ");
}

}  // namespace

// Every slot skips without a database, builds its own Formularbank and drives the dialog from an
// ImFenster callback. Where hand.gesehen is checked after Execute, it proves the callback ran, so
// the assertions inside it were not skipped silently.
class TestDruckparameter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Form 8 for 2225: the installments and their running sums, the guarantee
    // so far, the value date as "Anrechnung in Höhe der Erwerberzahlungen"
    // counts it; "OK" on the preset 0,00 is refused, 5.000,00 "Addieren"
    // stores 155.250,00 beside the guarantee account as typed.
    void buergschaft2225()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        // Only the first crediting preset is on; this decides how the 95.560,00 expected in
        // LMDEdit37 is counted.
        Einstellungen().SetVorgabeAnrechnung1(true);
        Einstellungen().SetVorgabeAnrechnung2(false);
        TFormularBenutzerEingabenGUI dialog;
        ImFenster hand([&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Druckparameter"));
            QVERIFY(element<QWidget>(d, QStringLiteral("Buergschaft"))->isVisible());
            QCOMPARE(element<QComboBox>(d, QStringLiteral("EinheitComboBuergschaft"))->currentText(),
                     QStringLiteral("EG rechts (1)"));
            QCOMPARE(text(d, QStringLiteral("LMDEdit46")), QStringLiteral("Weißenborn, Anna"));
            // LMDEdit48 holds the guarantee so far. It equals the last of the running sums in
            // fields 39 to 44.
            QCOMPARE(text(d, QStringLiteral("LMDEdit48")), QStringLiteral("150.250,00"));
            QCOMPARE(felder(d, {39, 40, 41, 42, 43, 44}),
                     QStringLiteral("87.146,16 / 95.560,27 / 121.852,61 / 129.214,71 / 144.990,92 / 150.250,00"));
            QCOMPARE(text(d, QStringLiteral("LMDEdit36")), QStringLiteral("150.250,00"));
            QCOMPARE(text(d, QStringLiteral("LMDEdit37")), QStringLiteral("95.560,00"));
            QCOMPARE(element<QLabel>(d, QStringLiteral("Label1"))->text(), QStringLiteral("/Zahlung"));
            // The amount field starts at 0,00. A plain "OK" on that preset must therefore be
            // refused.
            QCOMPARE(text(d, QStringLiteral("LMDEdit28")), QStringLiteral("0,00"));
            // The guarantee so far is shown but cannot take focus, so the clerk cannot type over
            // it.
            QVERIFY(element(d, QStringLiteral("LMDEdit48"))->focusPolicy() == Qt::NoFocus);

            // The preset amount would wipe the guarantee of 150.250,00.
            QCOMPARE(feldmeldung(d, [&] { klick(d, QStringLiteral("OkButton")); }), QStringLiteral("Betrag fehlt"));
            // A refused "OK" leaves the dialog open, so the clerk can correct the entry.
            QVERIFY(d->isVisible());

            // A guarantee account with letters is refused, not stored as 0.
            ersetze(d, QStringLiteral("LMDEdit28"), QStringLiteral("5000"));
            // The amount is now valid, so the letters in the guarantee account are the only
            // remaining fault.
            ersetze(d, QStringLiteral("LMDEdit45"), QStringLiteral("15272AB"));
            QCOMPARE(feldmeldung(d, [&] { klick(d, QStringLiteral("OkButton")); }), QStringLiteral("Ungült.Format"));
            QVERIFY(d->isVisible());
            // The refused text stays in the field as typed instead of being replaced by 0.
            QCOMPARE(text(d, QStringLiteral("LMDEdit45")), QStringLiteral("15272AB"));

            // With a digits-only account and "Addieren" ticked, "OK" must close the dialog and add
            // the amount to the stored guarantee.
            ersetze(d, QStringLiteral("LMDEdit45"), QStringLiteral("0152723780"));
            box(d, QStringLiteral("LMDCheckBox16"))->setChecked(true);
            klick(d, QStringLiteral("OkButton"));
            QVERIFY(!d->isVisible());
        });
        // Execute returns true only for a confirmed dialog.
        QVERIFY(dialog.Execute(8));
        QVERIFY(hand.gesehen);
        // ROUND(Buergschaft*100) compares in cents to avoid float noise: 150.250,00 + 5.000,00 =
        // 155.250,00, which gives 15525000.
        QCOMPARE(bank.db.zahl(QStringLiteral("SELECT ROUND(Buergschaft*100) FROM bauobjekt WHERE ID=2225")), 15525000);
        // The account is compared as a string, so the leading zero of the typed number must
        // survive the write.
        QCOMPARE(bank.db.zahl(QStringLiteral("SELECT Avalkontonummer='0152723780' FROM bauobjekt WHERE ID=2225")), 1);
        QVERIFY(dialog.Dokument().text().contains(QStringLiteral("5.000,00")));
        // After the write, no bauobjekt row may still carry a lock.
        QCOMPARE(bank.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking<>''")), 0);
    }

    // "Abbrechen" after every entry: nothing is written, no document is built.
    void abbrechenSchreibtNichts()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        TFormularBenutzerEingabenGUI dialog;
        ImFenster hand([&](QDialog* d) {
            // Both the amount and "Addieren" are set before "Abbrechen", so any partial write
            // would show in the guarantee.
            ersetze(d, QStringLiteral("LMDEdit28"), QStringLiteral("5.000,00"));
            box(d, QStringLiteral("LMDCheckBox16"))->setChecked(true);
            klick(d, QStringLiteral("AbbrechenButton"));
        });
        QVERIFY(!dialog.Execute(8));
        // 15025000 is the unchanged 150.250,00 in cents.
        QCOMPARE(bank.db.zahl(QStringLiteral("SELECT ROUND(Buergschaft*100) FROM bauobjekt WHERE ID=2225")), 15025000);
        // No document is built when the dialog is cancelled.
        QVERIFY(dialog.Dokument().text().isEmpty());
    }

    // A template that is no RTF, the guarantee letter's own or the voucher
    // appended to it: every "OK" with "Addieren" names the file and leaves
    // the guarantee of 150.250,00 as it was; once the file is mended, one
    // "OK" adds the 5.000,00 once.
    void unlesbareVorlageSchreibtNichts_data()
    {
        // Each row names the template file to break. The second column switches on the appended
        // booking voucher, so the voucher's own file is actually read in its row.
        QTest::addColumn<QString>("datei");
        QTest::addColumn<bool>("beleg");
        QTest::newRow("Bürgschaft") << QStringLiteral("Buergschaft.dat") << false;
        QTest::newRow("Buchungsbeleg") << QStringLiteral("Buchungsbeleg.dat") << true;
    }
    void unlesbareVorlageSchreibtNichts()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, datei);
        QFETCH(bool, beleg);
        Formularbank bank;
        // All templates are copied into a temporary folder. One of them can then be overwritten
        // without touching the shipped folder.
        QTemporaryDir ordner;
        for (const QString& name : QDir(vorlagenordner()).entryList(QDir::Files))
            QVERIFY(QFile::copy(vorlagenordner() + u'/' + name, ordner.filePath(name)));
        QFile kaputt(ordner.filePath(datei));
        // The chosen file is replaced by one plain text line, which the error message must report
        // as "kein RTF-Dokument".
        QVERIFY(kaputt.remove() && kaputt.open(QIODevice::WriteOnly));
        kaputt.write("Buergschaft gem. 7 MaBV\r\n");
        kaputt.close();
        // Points the settings at the copy, so the dialog reads the broken file.
        Einstellungen().SetPfad(ordner.path());
        Einstellungen().SetBuchungsbeleg2(beleg);
        const auto buergschaft = [&] {
            return bank.db.zahl(QStringLiteral("SELECT ROUND(Buergschaft*100) FROM bauobjekt WHERE ID=2225"));
        };
        // Ticks "Addieren" with a key press and clicks "OK" with the mouse, so the dialog gets
        // real input events rather than setChecked or a direct button call.
        const auto okMitAddieren = [](QDialog* d) {
            ersetze(d, QStringLiteral("LMDEdit28"), QStringLiteral("5.000,00"));
            QCheckBox* addieren = box(d, QStringLiteral("LMDCheckBox16"));
            addieren->setFocus();
            QTest::keyClick(addieren, Qt::Key_Space);
            QVERIFY(addieren->isChecked());
            QTest::mouseClick(element<QPushButton>(d, QStringLiteral("OkButton")), Qt::LeftButton);
        };
        // Two failed attempts in a row. The second shows that the first left neither a lock nor a
        // half-added amount behind, so a retry fails the same way.
        for (int versuch = 1; versuch <= 2; ++versuch) {
            // Cleared, so that letzterText is this attempt's message and not the previous one.
            bank.rekorder.leeren();
            TFormularBenutzerEingabenGUI dialog;
            ImFenster hand(okMitAddieren);
            QVERIFY(!dialog.Execute(8));
            QVERIFY(hand.gesehen);
            QCOMPARE(buergschaft(), 15025000);
            QCOMPARE(bank.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking<>''")), 0);
            // The message must name the broken file and its fault, and must say that nothing was
            // stored.
            const QString meldung = bank.rekorder.letzterText();
            QVERIFY2(meldung.contains(datei) && meldung.contains(QStringLiteral("kein RTF-Dokument"))
                         && meldung.contains(QStringLiteral("Es wurde nichts gespeichert.")),
                     qPrintable(meldung));
            QCOMPARE(bank.rekorder.letzterTitel(), QStringLiteral("Fehler"));
        }
        // The shipped template is restored in the copy.
        QVERIFY(QFile::remove(ordner.filePath(datei)));
        QVERIFY(QFile::copy(vorlagenordner() + u'/' + datei, ordner.filePath(datei)));
        TFormularBenutzerEingabenGUI dialog;
        ImFenster hand(okMitAddieren);
        QVERIFY(dialog.Execute(8));
        // One "OK" now yields 15525000. The 5.000,00 is added exactly once despite the two failed
        // attempts.
        QCOMPARE(buergschaft(), 15525000);
    }

    // Another unit in the chooser: its own figures, and the entries of the
    // previous unit are reset.
    void buergschaftEinheitWechseln()
    {
        // The callback never clicks "OK" or "Abbrechen", so Execute is expected to report false.
        BRAUCHT_DATENBANK();
        Formularbank bank;
        TFormularBenutzerEingabenGUI dialog;
        ImFenster hand([&](QDialog* d) {
            ersetze(d, QStringLiteral("LMDEdit28"), QStringLiteral("1.000,00"));
            ersetze(d, QStringLiteral("LMDEdit26"), QStringLiteral("AZ 17"));
            box(d, QStringLiteral("LMDCheckBox16"))->setChecked(true);
            // Entries typed for unit 2225 must not carry over to 2228. Amount, reference and
            // "Addieren" are reset when the unit changes.
            waehleEinheit(d, QStringLiteral("EinheitComboBuergschaft"), 2228);
            QCOMPARE(text(d, QStringLiteral("LMDEdit28")), QStringLiteral("0,00"));
            QCOMPARE(text(d, QStringLiteral("LMDEdit26")), QString());
            QVERIFY(!box(d, QStringLiteral("LMDCheckBox16"))->isChecked());
            // 2228 has its own guarantee of 145.250,00, and the last running sum in LMDEdit44
            // matches it.
            QCOMPARE(text(d, QStringLiteral("LMDEdit48")), QStringLiteral("145.250,00"));
            QCOMPARE(text(d, QStringLiteral("LMDEdit44")), QStringLiteral("145.250,00"));
        });
        QVERIFY(!dialog.Execute(8));
        QVERIFY(hand.gesehen);
    }

    // A unit another clerk has open keeps his data: the lock's message, the
    // guarantee unchanged, no letter that states an amount not recorded.
    void fremdeSperreSchreibtNicht()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        // A second workplace under the user "kollege" locks unit 2225 before the dialog opens, as
        // another clerk would.
        Arbeitsplatz kollege(bank.db, QStringLiteral("kollege"));
        kollege.daten().fuehreAus(u"BauobjektSperren", {{u"user", QStringLiteral("kollege")}, {u"id", 2225}});
        TFormularBenutzerEingabenGUI dialog;
        ImFenster hand([&](QDialog* d) {
            ersetze(d, QStringLiteral("LMDEdit28"), QStringLiteral("7.000,00"));
            klick(d, QStringLiteral("OkButton"));
        });
        QVERIFY(!dialog.Execute(8));
        // The refusal message starts with the lock text and names the holder.
        QVERIFY(bank.rekorder.letzterText().startsWith(QStringLiteral("Der Datensatz kann nicht exklusiv geöffnet werden.")));
        QVERIFY(bank.rekorder.letzterText().contains(QStringLiteral("kollege")));
        // The guarantee is checked in whole euros here (no *100): 150250 means the 7.000,00 was
        // not added.
        QCOMPARE(bank.db.zahl(QStringLiteral("SELECT ROUND(Buergschaft) FROM bauobjekt WHERE ID=2225")), 150250);
        // The other clerk's lock is neither released nor taken over.
        QCOMPARE(bank.db.zahl(QStringLiteral("SELECT locking='kollege' FROM bauobjekt WHERE ID=2225")), 1);
    }

    // Form 3: one item per subordination of the unit's entry; the second one
    // ticked alone prints the Volksbank, not the Sparkasse.
    void vorrangZweiterEintrag()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        TFormularBenutzerEingabenGUI dialog;
        ImFenster hand([&](QDialog* d) {
            QCOMPARE(text(d, QStringLiteral("LMDEdit15")), QStringLiteral("Weißenborn, Anna"));
            auto* liste = element<QListWidget>(d, QStringLiteral("Vorraenge"));
            // The unit's land register entry has two subordinations, and by default the second one
            // is not ticked.
            QCOMPARE(liste->count(), 2);
            QCOMPARE(liste->item(0)->text(), QStringLiteral("Sparkasse Kassel\nEUR 100.000,00\nvom 18.01.2003"));
            QCOMPARE(liste->item(1)->checkState(), Qt::Unchecked);
            // Only the second item is ticked, so the letter must name its bank and leave out the
            // first one's.
            liste->item(1)->setCheckState(Qt::Checked);
            klick(d, QStringLiteral("OkButton"));
        });
        QVERIFY(dialog.Execute(3));
        const QString brief = dialog.Dokument().text();
        QVERIFY(brief.contains(QStringLiteral("Volksbank Nordhessen")));
        QVERIFY(!brief.contains(QStringLiteral("Sparkasse Kassel")));
    }

    // "Weitere Vorrangseinräumung anlegen": an amount that is no number is
    // refused and nothing is added; a valid one is asked for, listed, and
    // written only by "OK"; with four listed the button refuses.
    void weitereVorrangseinraeumung()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        const auto vorraenge = [&] {
            return bank.db.zahl(QStringLiteral("SELECT COUNT(*) FROM vorrangseinraeumung WHERE GrundbucheintragID=701"));
        };
        {
            TFormularBenutzerEingabenGUI dialog;
            ImFenster hand([&](QDialog* d) {
                auto* liste = element<QListWidget>(d, QStringLiteral("Vorraenge"));
                ersetze(d, QStringLiteral("LMDEdit16"), QStringLiteral("Kasseler Bank eG, Kassel, Filiale Nord"));
                // The name field keeps only 20 characters. The 38-character name becomes "Kasseler
                // Bank eG, Ka", as the list item below shows.
                QCOMPARE(text(d, QStringLiteral("LMDEdit16")).size(), 20);
                ersetze(d, QStringLiteral("LMDEdit19"), QStringLiteral("zwanzigtausend"));
                // A non-numeric amount is refused in the field before any question is asked. Hence
                // nothing is shown and the list keeps its two items.
                QCOMPARE(feldmeldung(d, [&] { klick(d, QStringLiteral("VorrangAnlegen")); }),
                         QStringLiteral("Ungült.Format"));
                QCOMPARE(liste->count(), 2);
                QVERIFY(bank.rekorder.gezeigt.isEmpty());

                ersetze(d, QStringLiteral("LMDEdit19"), QStringLiteral("20.000"));
                // The queued Ok answers the confirmation question that a valid amount triggers.
                bank.rekorder.antworten.enqueue(Ok);
                klick(d, QStringLiteral("VorrangAnlegen"));
                QCOMPARE(bank.rekorder.letzterText(),
                         QStringLiteral("Möchten Sie die Vorrangseinräumung mit den angegebenen Daten anlegen?"));
                // The new item shows the amount formatted as 20.000,00 and today's date. The name
                // field is emptied for the next entry.
                QCOMPARE(liste->count(), 3);
                QCOMPARE(liste->item(2)->text(),
                         u"Kasseler Bank eG, Ka \nEUR 20.000,00\nvom " + datum::heute());
                QCOMPARE(text(d, QStringLiteral("LMDEdit16")), QString());
                klick(d, QStringLiteral("AbbrechenButton"));
            });
            // Cancelling drops the listed third entry, so the table still has two rows for entry
            // 701.
            QVERIFY(!dialog.Execute(3));
            QCOMPARE(vorraenge(), 2);
        }
        TFormularBenutzerEingabenGUI dialog;
        ImFenster hand([&](QDialog* d) {
            auto* liste = element<QListWidget>(d, QStringLiteral("Vorraenge"));
            // Two more entries, each confirmed with a queued Ok, bring the list to four.
            for (const char* name : {"Kasseler Bank", "Raiffeisenbank"}) {
                ersetze(d, QStringLiteral("LMDEdit16"), QLatin1String(name));
                ersetze(d, QStringLiteral("LMDEdit19"), QStringLiteral("10.000,00"));
                bank.rekorder.antworten.enqueue(Ok);
                klick(d, QStringLiteral("VorrangAnlegen"));
            }
            QCOMPARE(liste->count(), 4);
            ersetze(d, QStringLiteral("LMDEdit16"), QStringLiteral("Fünfte Bank"));
            ersetze(d, QStringLiteral("LMDEdit19"), QStringLiteral("1,00"));
            // No answer is queued for the fifth entry. The refusal must come as a message, not as
            // a question.
            klick(d, QStringLiteral("VorrangAnlegen"));
            QCOMPARE(bank.rekorder.letzterText(), QStringLiteral("Sie haben bereits 4 Vorrangseinräumungen eingegeben."));
            QCOMPARE(liste->count(), 4);
            // The name field is emptied even though the fifth entry was refused.
            QCOMPARE(text(d, QStringLiteral("LMDEdit16")), QString());
            liste->item(3)->setCheckState(Qt::Checked);
            klick(d, QStringLiteral("OkButton"));
        });
        // The list had only the two stored rows before, so "OK" must write both new entries.
        QVERIFY(dialog.Execute(3));
        QCOMPARE(vorraenge(), 4);
        // Both new amounts of 10.000,00 are stored, giving a sum of 20000.
        QCOMPARE(bank.db.zahl(QStringLiteral("SELECT ROUND(SUM(Betrag)) FROM vorrangseinraeumung "
                                              "WHERE GrundbucheintragID=701 AND Name IN ('Kasseler Bank','Raiffeisenbank')")),
                 20000);
        const QString brief = dialog.Dokument().text();
        // Only the ticked fourth item is printed; the unticked second one is not.
        QVERIFY(brief.contains(QStringLiteral("Raiffeisenbank")));
        QVERIFY(!brief.contains(QStringLiteral("Volksbank Nordhessen")));
    }

    // Form 1 writes the release date only where none is: a blanked one gets
    // today, a set one stays.
    void freistellungsdatum()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        // Only entry 701 loses its date; entry 702 keeps the one it has.
        bank.db.admin(QStringLiteral("UPDATE grundbucheintrag SET Freistellungsverpflichtungsdatum='' WHERE ID=701"));
        // One confirmed dialog per unit. Afterwards the blanked date holds today and the set one
        // is unchanged.
        for (int einheit : {2225, 2226}) {
            TFormularBenutzerEingabenGUI dialog;
            ImFenster hand([&](QDialog* d) {
                waehleEinheit(d, QStringLiteral("EinheitComboFreiWE"), einheit);
                klick(d, QStringLiteral("OkButton"));
            });
            QVERIFY(dialog.Execute(1));
        }
        QCOMPARE(bank.db.zahl(u"SELECT Freistellungsverpflichtungsdatum='" + datum::heute()
                               + u"' FROM grundbucheintrag WHERE ID=701"),
                 1);
        QCOMPARE(bank.db.zahl(QStringLiteral("SELECT Freistellungsverpflichtungsdatum='02.09.2002' FROM grundbucheintrag "
                                              "WHERE ID=702")),
                 1);
    }

    // Form 5 sets the empty pledge-release dates of every unit, with the wait
    // window's progress, and leaves a unit another clerk holds as it was.
    void loeschungsbewilligungMitFortschritt()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        // Both pledge-release dates are blanked, and unit 2226 is locked by another user. The
        // unit's own row then decides the outcome.
        bank.db.admin(QStringLiteral("UPDATE grundbucheintrag SET Pfandfreigabe='' WHERE ID IN (701, 702)"));
        Arbeitsplatz kollege(bank.db, QStringLiteral("kollege"));
        kollege.daten().fuehreAus(u"BauobjektSperren", {{u"user", QStringLiteral("kollege")}, {u"id", 2226}});
        // Records every progress value the wait window receives and whether it was closed.
        FortschrittsRekorder fortschritt;
        TFormularBenutzerEingabenGUI dialog;
        ImFenster hand([&](QDialog* d) { klick(d, QStringLiteral("OkButton")); });
        QVERIFY(dialog.Execute(5));
        QCOMPARE(bank.db.zahl(u"SELECT Pfandfreigabe='" + datum::heute() + u"' FROM grundbucheintrag WHERE ID=701"), 1);
        // Entry 702 stays empty because its unit is held. The closing message lists that unit with
        // its holder.
        QCOMPARE(bank.db.zahl(QStringLiteral("SELECT Pfandfreigabe='' FROM grundbucheintrag WHERE ID=702")), 1);
        QVERIFY(bank.rekorder.letzterText().contains(QStringLiteral("EG links (2): kollege")));
        // Progress starts at 10, ends at 100, and the window is closed afterwards.
        QCOMPARE(fortschritt.werte.first(), 10);
        QCOMPARE(fortschritt.werte.last(), 100);
        QVERIFY(fortschritt.geschlossen);
    }

    // Form 2 starts from the first unit's land register entry; the notary
    // block follows its check box; "Heft-Nr." renames the sheet's caption.
    void freistellungBVPanel()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        // Heft numbering is on, so the caption must read "Heft Nr./Nrn.".
        Einstellungen().SetGrundbuchnummerierung1(false);
        Einstellungen().SetGrundbuchnummerierung2(true);
        TFormularBenutzerEingabenGUI dialog;
        ImFenster hand([&](QDialog* d) {
            // Field 1 shows 0,00; fields 2 to 8 show the first unit's land register data.
            QCOMPARE(felder(d, {1, 2, 3, 4, 5, 6, 7, 8}),
                     QStringLiteral("0,00 / Kassel / Kassel / 344 / 1201 / Wehlheiden / 85 / 6"));
            QCOMPARE(text(d, QStringLiteral("LMDEdit13")), QStringLiteral("Sehr geehrte "));
            QVERIFY(d->findChildren<QLabel*>().size() > 0);
            bool heft = false;
            for (QLabel* l : d->findChildren<QLabel*>())
                heft = heft || l->text() == u"Heft Nr./Nrn.";
            QVERIFY(heft);
            auto* notar = element<QGroupBox>(d, QStringLiteral("NotarPanel"));
            // The notary block stays disabled until LMDCheckBox1 is ticked.
            QVERIFY(!notar->isEnabled());
            box(d, QStringLiteral("LMDCheckBox1"))->setChecked(true);
            QVERIFY(notar->isEnabled());
            element(d, QStringLiteral("LMDEdit1"))->setText(QStringLiteral("12000"));
            // 12000 in field 1 is refused with "Wert zu groß", and the dialog stays open.
            QCOMPARE(feldmeldung(d, [&] { klick(d, QStringLiteral("OkButton")); }), QStringLiteral("Wert zu groß"));
            QVERIFY(d->isVisible());
        });
        QVERIFY(!dialog.Execute(2));
        QVERIFY(hand.gesehen);
    }

    // The steering boxes: "gegenüber:" follows ErklEin and is emptied when
    // it goes off; a) and b) exclude each other.
    void steuerndeKaestchen()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        TFormularBenutzerEingabenGUI dialog;
        // FKzuGui fills form 1's panel without Execute, so its widgets can be checked directly,
        // without a callback.
        dialog.FKzuGui(1);
        QWidget* p = dialog.Panel(1);
        auto* empfaenger = element(p, QStringLiteral("LMDEdit47"));
        QVERIFY(!empfaenger->isEnabled());
        box(p, QStringLiteral("ErklEin"))->setChecked(true);
        QVERIFY(empfaenger->isEnabled());
        empfaenger->setText(QStringLiteral("Frau Weißenborn"));
        // Unticking ErklEin both disables the recipient field and empties it, so the name typed
        // before does not remain.
        box(p, QStringLiteral("ErklEin"))->setChecked(false);
        QVERIFY(!empfaenger->isEnabled());
        QCOMPARE(empfaenger->text(), QString());

        QWidget* pfand = dialog.Panel(4);
        QCheckBox* a = box(pfand, QStringLiteral("LMDCheckBox10"));
        QCheckBox* b = box(pfand, QStringLiteral("LMDCheckBox9"));
        // Ticking b while a is ticked unticks a, and ticking a again unticks b. At most one of the
        // two is ever checked.
        a->setChecked(true);
        b->setChecked(true);
        QVERIFY(!a->isChecked());
        a->setChecked(true);
        QVERIFY(!b->isChecked());
    }

    // Form 10 takes the buyer's address; any other number than 1 to 10 shows nothing.
    void anschreibenErwerber()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        TFormularBenutzerEingabenGUI dialog;
        dialog.FKzuGui(10);
        QWidget* p = dialog.Panel(10);
        QCOMPARE(text(p, QStringLiteral("LMDEdit55")), QStringLiteral("Weißenborn"));
        QCOMPARE(text(p, QStringLiteral("LMDEdit56")), QStringLiteral("Anna"));
        QVERIFY(!text(p, QStringLiteral("LMDEdit58")).isEmpty());
        // Execute refuses numbers outside 1 to 10 and returns false.
        QVERIFY(!dialog.Execute(0));
        QVERIFY(!dialog.Execute(11));
    }
};

QTEST_MAIN(TestDruckparameter)
#include "tst_druckparameter.moc"
