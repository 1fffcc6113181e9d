#pragma once
// The bank's settings: its own data and the options that steer disposition,
// analysis, forms and lists. The bank-wide part is the single row of the
// table `einstellungen`, shared by all users and read once at start; the
// letterhead lines and the three window colours are kept per user on this
// computer (Benutzerablage); the working folder belongs to the current user.
//
// The program writes its in-memory values back when it ends (`Beenden`), so
// the last program to end decides the stored settings.

#include <QString>
#include <QStringList>
#include <memory>

class TEinstellungen {
public:
    // Reads the settings row, then the letterhead lines and the colours.
    // Every column is read on its own: NULL or a missing column leaves its
    // default. When the row cannot be read at all the user is told, every
    // value keeps its default, and `Beenden` does not write them back.
    TEinstellungen();

    QString GetName1() const { return name1_; }
    void SetName1(const QString& wert) { name1_ = wert; }
    QString GetName2() const { return name2_; }
    void SetName2(const QString& wert) { name2_ = wert; }
    QString GetSitz() const { return sitz_; }
    void SetSitz(const QString& wert) { sitz_ = wert; }
    QString GetBankleitzahl() const { return bankleitzahl_; }
    void SetBankleitzahl(const QString& wert) { bankleitzahl_ = wert; }
    QString GetBankavalkontonummer() const { return bankavalkontonummer_; }
    void SetBankavalkontonummer(const QString& wert) { bankavalkontonummer_ = wert; }
    // Thirteen digits: digit k is the installment (1 to 7) trade k pays into.
    QString GetGZR() const { return gzr_; }
    void SetGZR(const QString& wert) { gzr_ = wert; }

    // Radio groups: `Speichern` stores exactly one 'j' per group (the first
    // member that is set, else the first member).
    bool GetVorgabewertNeuesLimit1() const { return neuesLimit_[0]; }
    void SetVorgabewertNeuesLimit1(bool wert) { neuesLimit_[0] = wert; }
    bool GetVorgabewertNeuesLimit2() const { return neuesLimit_[1]; }
    void SetVorgabewertNeuesLimit2(bool wert) { neuesLimit_[1] = wert; }
    bool GetVorgabewertNeuesLimit3() const { return neuesLimit_[2]; }
    void SetVorgabewertNeuesLimit3(bool wert) { neuesLimit_[2] = wert; }
    bool GetVorgabewertMaxLimit1() const { return maxLimit_[0]; }
    void SetVorgabewertMaxLimit1(bool wert) { maxLimit_[0] = wert; }
    bool GetVorgabewertMaxLimit2() const { return maxLimit_[1]; }
    void SetVorgabewertMaxLimit2(bool wert) { maxLimit_[1] = wert; }
    // A check box, not part of the group above.
    bool GetVorgabewertMaxLimit3() const { return maxLimitAufKnopfdruck_; }
    void SetVorgabewertMaxLimit3(bool wert) { maxLimitAufKnopfdruck_ = wert; }

    // Valuation factors in percent.
    double GetBewertungVerkaufterWE() const { return bewertungVerkaufterWE_; }
    void SetBewertungVerkaufterWE(double wert) { bewertungVerkaufterWE_ = wert; }
    double GetBewertungNichtVerkaufterWE() const { return bewertungNichtVerkaufterWE_; }
    void SetBewertungNichtVerkaufterWE(double wert) { bewertungNichtVerkaufterWE_ = wert; }
    double GetBewertungGrundschuld() const { return bewertungGrundschuld_; }
    void SetBewertungGrundschuld(double wert) { bewertungGrundschuld_ = wert; }

    bool GetVorgabeBeleihungswert1() const { return beleihungswert_[0]; }
    void SetVorgabeBeleihungswert1(bool wert) { beleihungswert_[0] = wert; }
    bool GetVorgabeBeleihungswert2() const { return beleihungswert_[1]; }
    void SetVorgabeBeleihungswert2(bool wert) { beleihungswert_[1] = wert; }
    bool GetVorgabeAnrechnung1() const { return anrechnung_[0]; }
    void SetVorgabeAnrechnung1(bool wert) { anrechnung_[0] = wert; }
    bool GetVorgabeAnrechnung2() const { return anrechnung_[1]; }
    void SetVorgabeAnrechnung2(bool wert) { anrechnung_[1] = wert; }
    bool GetVorgabeAusdruck1() const { return ausdruck_[0]; }
    void SetVorgabeAusdruck1(bool wert) { ausdruck_[0] = wert; }
    bool GetVorgabeAusdruck2() const { return ausdruck_[1]; }
    void SetVorgabeAusdruck2(bool wert) { ausdruck_[1] = wert; }
    bool GetBuchungsbeleg1() const { return buchungsbeleg_[0]; }
    void SetBuchungsbeleg1(bool wert) { buchungsbeleg_[0] = wert; }
    bool GetBuchungsbeleg2() const { return buchungsbeleg_[1]; }
    void SetBuchungsbeleg2(bool wert) { buchungsbeleg_[1] = wert; }
    bool GetGrundbuchnummerierung1() const { return grundbuchnummerierung_[0]; }
    void SetGrundbuchnummerierung1(bool wert) { grundbuchnummerierung_[0] = wert; }
    bool GetGrundbuchnummerierung2() const { return grundbuchnummerierung_[1]; }
    void SetGrundbuchnummerierung2(bool wert) { grundbuchnummerierung_[1] = wert; }

    bool GetKaufpreisPfandentlassung() const { return kaufpreisPfandentlassung_; }
    void SetKaufpreisPfandentlassung(bool wert) { kaufpreisPfandentlassung_ = wert; }

    // The template folder as stored, valid for all users ("Vorlagen" after
    // the set-up) ...
    QString GetPfad() const { return pfad_; }
    void SetPfad(const QString& wert) { pfad_ = wert; }
    // ... and as a folder to open files in: a relative path counts from the
    // program's folder, backslashes separate like slashes. Empty when unset.
    QString GetVorlagenordner() const;

    // The current user's working folder; empty (and not kept) before the login.
    QString GetArbeitsordner() const;
    void SetArbeitsordner(const QString& ordner);

    // The letterhead contact lines as documents print them: the seven of the
    // per-user store (read at start, replaced by the letterhead screen)
    // without the empty lines at their end, which would print as a gap.
    QStringList GetBriefkopf() const;
    void SetBriefkopf(const QStringList& zeilen) { briefkopf_ = zeilen; }

    // Windows colour values: red in the lowest byte, then green, then blue.
    int GetFarbe1() const { return farben_[0]; }
    void SetFarbe1(int farbe) { farben_[0] = farbe; }
    int GetFarbe2() const { return farben_[1]; }
    void SetFarbe2(int farbe) { farben_[1] = farbe; }
    int GetFarbe3() const { return farben_[2]; }
    void SetFarbe3(int farbe) { farben_[2] = farbe; }

    // Writes every value but Name1 into the settings row. Database failures
    // go to the caller (DatenbankFehler).
    void Speichern();

    // At the end of the program: `Speichern` (unless the row was never
    // read or the user may only read), then the colours into the per-user store. The colours are
    // written also when saving fails; the failure is then passed on.
    void Beenden();

private:
    void Einlesen();
    void FarbenLesen();
    void FarbenSchreiben() const;

    bool gelesen_ = false;
    QString name1_;
    QString name2_;
    QString sitz_;
    QString bankleitzahl_;
    QString bankavalkontonummer_;
    QString gzr_ = QStringLiteral("1122334455667");
    bool neuesLimit_[3] = {true, false, false};
    bool maxLimit_[2] = {true, false};
    bool maxLimitAufKnopfdruck_ = false;
    bool warnGlaser_ = false;  // kept for the row's sake; no screen shows it
    double bewertungVerkaufterWE_ = 0;
    double bewertungNichtVerkaufterWE_ = 0;
    double bewertungGrundschuld_ = 0;
    bool beleihungswert_[2] = {true, false};
    bool anrechnung_[2] = {true, false};
    bool ausdruck_[2] = {true, false};
    bool buchungsbeleg_[2] = {true, false};
    bool grundbuchnummerierung_[2] = {true, false};
    int ausfertigungen_ = 1;  // kept for the row's sake; no screen shows it
    bool kaufpreisPfandentlassung_ = false;
    QString pfad_;
    QStringList briefkopf_;
    int farben_[3] = {13221818, 13221818, 8617085};
};

// The program's settings; created at start-up (after the connection is open),
// by tests per case. Throws std::logic_error while none is set.
TEinstellungen& Einstellungen();
void SetzeEinstellungen(std::unique_ptr<TEinstellungen> einstellungen);

// The letterhead screen's seven lines, "Zeile0" to "Zeile6".
inline constexpr int BriefkopfZeilen = 7;

// The letterhead lines "Briefkopf/Zeile0" onwards in the per-user store, the
// first `anzahl` of them (a missing value gives an empty line). When the
// group does not exist yet it is created with sample lines first.
QStringList BriefkopfLesen(int anzahl);
// Replaces the stored lines with `zeilen` ("Zeile0" onwards).
void BriefkopfSchreiben(const QStringList& zeilen);

// Stores the hash of `neuesPasswort` for the user `anwender`. True when
// exactly one user matched, also when the password stays the same; false for
// an unknown user or when the database or the hashing fails.
bool PasswortAendern(const QString& anwender, const QString& neuesPasswort);
