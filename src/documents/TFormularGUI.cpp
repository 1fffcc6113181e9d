/*
 * Implements the forms window, which puts eleven rich-text editors into tabs, each editor with its
 * own action set and format toolbar. zeige is the single path for changing tabs: it brings the
 * window up, selects the tab and, on the first visit to a form tab, checks the templates and the
 * project and then builds the tab's document through the print-parameters dialog. The file, print
 * and PDF commands act on whichever editor is active, through AktiverReiter. The parallel arrays
 * dateien_, nurText_ and erzeugt_ keep each tab's file, plain-text origin and built state.
 * closeEvent asks about unsaved work across all tabs.
 */
#include "documents/TFormularGUI.h"

#include "documents/TFormularBenutzerEingabenGUI.h"
#include "documents/TSeitenAnsichtGUI.h"
#include "documents/TStandardFormular.h"
#include "documents/TBenutzerFormular.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Meldung.h"
#include "platform/richtext/Druck.h"
#include "platform/richtext/PdfAusgabe.h"
#include "platform/richtext/RtfEditor.h"
#include "platform/richtext/RtfEditorAktionen.h"
#include "platform/richtext/RtfWerkzeugleiste.h"
#include "platform/widgets/Fenster.h"
#include "shell/BauobjektAuswahl.h"
#include "shell/Dialoge.h"
#include "shell/Drucker.h"
#include "shell/Hauptfenster.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QToolBar>

namespace {

// Shown as the window title whenever the active tab has no file name.
const QString fenstertitel = QStringLiteral("Formulare und Textverarbeitung");

// The array index is the tab index: 0 is the free document, and 1 to 10 are the form numbers that
// FormularErstellen passes to the dialog.
const char16_t* const reitertitel[TFormularGUI::Reiterzahl] = {
    u"Formulareditor",
    u"Freistellungserklärung WE",
    u"Freistellungserklärung BV",
    u"Vorrangseinräumung",
    u"Pfandentlassung",
    u"Löschungsbewilligung zu restl. Einheiten",
    u"Sicherungsvereinbarung",
    u"Abtretung Auszahlungsanspruch",
    u"Bürgschaft gemäß § 7 MaBV",
    u"Schreiben an Notar",
    u"Schreiben an Erwerber",
};

// A text file as its bytes say: UTF-8 when it is valid UTF-8, else the
// bank's Windows-1252.
QString textAusDatei(const QByteArray& daten)
{
    // The decoder is stateless, so hasError reports any invalid sequence anywhere in the whole
    // byte array after one call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(daten);
    if (!utf8.hasError())
        return text;
    // Fallback for text that is not valid UTF-8, such as a single 0xE4 byte not followed by
    // continuation bytes: the whole file is mapped again byte by byte, not only the bad part.
    QString ergebnis;
    ergebnis.reserve(daten.size());
    for (char c : daten)
        ergebnis.append(cp1252::alsUnicode(static_cast<unsigned char>(c)));
    return ergebnis;
}

}  // namespace

TFormularGUI::TFormularGUI(QWidget* eltern) : QMainWindow(eltern), reiter_(new QTabWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(fenstertitel);
    setObjectName(QStringLiteral("FormularGUI"));
    // Hauptfenster() may return null, so the main window's flag is set only when there is a main
    // window.
    if (Hauptfenster())
        Hauptfenster()->SetFormulareGUIGewaehlt(true);
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());

    for (int i = 0; i < Reiterzahl; ++i) {
        auto* editor = new RtfEditor(reiter_);
        editor->setObjectName(QStringLiteral("Editor%1").arg(i));
        editor->setzeSeitenansicht(true);
        // Setting up the pages touches the document; the user has changed nothing.
        editor->document()->clearUndoRedoStacks();
        editor->document()->setModified(false);
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(editor, &QWidget::customContextMenuRequested, this, &TFormularGUI::PopupZeigen);
        // Runs when the document's modified flag changes, so the caption is refreshed for the
        // active tab.
        connect(editor->document(), &QTextDocument::modificationChanged, this, &TFormularGUI::TitelSetzen);
        editoren_[i] = editor;
        aktionen_[i] = new RtfEditorAktionen(editor);
        reiter_->addTab(editor, QString::fromUtf16(reitertitel[i]));
    }
    setCentralWidget(reiter_);
    // addToolBar appends in call order, so the format toolbars come after any toolbar that
    // MenuesAufbauen adds.
    MenuesAufbauen();
    for (int i = 0; i < Reiterzahl; ++i) {
        formatleisten_[i] = new RtfWerkzeugleiste(editoren_[i], aktionen_[i], this);
        formatleisten_[i]->setMovable(false);
        addToolBar(formatleisten_[i]);
    }
    // Clicking a tab goes through zeige so the form gets built; zeige's own setCurrentIndex is
    // suppressed by imZeigen_.
    connect(reiter_, &QTabWidget::currentChanged, this, [this](int i) {
        if (!imZeigen_)
            zeige(i);
    });
    resize(900, 900);
    AktiveBefehleZeigen();
}

// The flag is cleared here as well as in closeEvent, so it also falls when the window is deleted
// without a close event.
TFormularGUI::~TFormularGUI()
{
    if (Hauptfenster())
        Hauptfenster()->SetFormulareGUIGewaehlt(false);
}

RtfEditor* TFormularGUI::getAktivesRichEditFeld() const
{
    return editoren_[AktiverReiter()];
}

int TFormularGUI::AktiverReiter() const
{
    // currentIndex is -1 when no tab is current, so the clamp turns it into 0 and editoren_ is
    // never indexed out of range.
    return qBound(0, reiter_->currentIndex(), Reiterzahl - 1);
}

void TFormularGUI::zeige(int reiter)
{
    if (reiter < 0 || reiter >= Reiterzahl)
        return;
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    // Entering a tab runs this again through the tab's signal: once is enough.
    imZeigen_ = true;
    reiter_->setCurrentIndex(reiter);
    imZeigen_ = false;

    // Only form tabs are built, and only once. When templates are missing, erzeugt_ stays false,
    // so the next visit to the tab tries again.
    if (reiter > 0 && !erzeugt_[reiter]) {
        if (!VorlagenVorhanden(reiter)) {
            meldeAchtung(QStringLiteral("Das Formular konnte nicht gefunden werden!"), QStringLiteral("Achtung!"));
        } else if (!ProjektMitWohneinheiten()) {
            // The recursive call has already refreshed the commands and the title for tab 0, so
            // this call returns at once. The form tab stays unbuilt.
            zeige(0);
            return;
        } else if (FormularErstellen(reiter, *editoren_[reiter])) {
            erzeugt_[reiter] = true;
        } else {
            zeige(0);
            return;
        }
    }
    AktiveBefehleZeigen();
    TitelSetzen();
}

bool TFormularGUI::VorlagenVorhanden(int formular) const
{
    // Every template file of the form has to exist; a form whose list is empty counts as present.
    for (const QString& datei : TStandardFormular::Vorlagendateien(formular)) {
        if (!QFileInfo::exists(TStandardFormular::Vorlagenpfad(datei)))
            return false;
    }
    return true;
}

bool TFormularGUI::ProjektMitWohneinheiten() const
{
    // Each failed check shows its own warning before returning false.
    if (!Parzo().IstBauvorhabenGewaehlt()) {
        meldeAchtung(QStringLiteral("Es wurde noch kein Bauvorhaben gewählt!"));
        return false;
    }
    if (Parzo().GetBauvorhaben().WohneinheitenLaden().empty()) {
        meldeAchtung(QStringLiteral("Das gewählte Bauvorhaben enthält noch keine Wohneinheiten!"));
        return false;
    }
    return true;
}

bool TFormularGUI::FormularErstellen(int formular, RtfEditor& ziel)
{
    // The dialog lives on the stack, so its document is passed to the editor before the dialog
    // goes out of scope.
    TFormularBenutzerEingabenGUI dialog(this);
    if (!dialog.Execute(formular))
        return false;
    ziel.zeigeDokument(dialog.Dokument());
    return true;
}

TFormularGUI::Speicherfrage TFormularGUI::FrageSpeichern(const QString& text, const QString& titel)
{
    const Knopf antwort = meldungen().zeige({titel, text, Symbol::Frage, Ja | Nein | Abbrechen, Ja});
    if (antwort == Ja)
        return Speichern() ? Speicherfrage::Gespeichert : Speicherfrage::Abgebrochen;
    return antwort == Nein ? Speicherfrage::Verworfen : Speicherfrage::Abgebrochen;
}

// Tab 0 starts an empty document; a form tab is built anew through its
// dialog. A modified document is offered for saving first; saving a form
// keeps it on its tab.
void TFormularGUI::Neu()
{
    // Example: on a form tab, choosing "Ja" saves the document and leaves it in place. "Nein"
    // rebuilds the form through its dialog. On tab 0, both answers end with an empty document.
    const int reiter = AktiverReiter();
    if (getAktivesRichEditFeld()->document()->isModified()) {
        const Speicherfrage antwort
            = FrageSpeichern(QStringLiteral("Möchten Sie die Änderungen im aktuellen Dokument speichern?"),
                             QStringLiteral("Speichern?"));
        if (antwort == Speicherfrage::Abgebrochen || (reiter > 0 && antwort == Speicherfrage::Gespeichert))
            return;
    }
    NeuAufbauen(reiter);
}

void TFormularGUI::NeuAufbauen(int reiter)
{
    editoren_[reiter]->zeigeDokument(RtfDokument());
    // Clearing erzeugt_ makes zeige run the form's dialog again. If that dialog is cancelled, the
    // form tab is left empty and the window goes back to tab 0.
    dateien_[reiter].clear();
    nurText_[reiter] = false;
    erzeugt_[reiter] = false;
    zeige(reiter);
}

void TFormularGUI::oeffnen()
{
    // Files are always opened into tab 0, so the tab is switched first and the question concerns
    // tab 0's document.
    zeige(0);
    if (editoren_[0]->document()->isModified()
        && FrageSpeichern(QStringLiteral("Möchten Sie jetzt speichern?"), QStringLiteral("Datei wurde geändert."))
               == Speicherfrage::Abgebrochen)
        return;
    const QString pfad = DateiZumOeffnen();
    if (pfad.isEmpty())
        return;

    RtfEditor* editor = editoren_[0];
    // The suffix comparison ignores case, so "Notiz.TXT" is read as plain text and anything else
    // goes to the RTF loader.
    const bool text = QFileInfo(pfad).suffix().compare(u"txt", Qt::CaseInsensitive) == 0;
    QString fehler;
    if (text) {
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly)) {
            meldeFehler(u"Die Datei " + QDir::toNativeSeparators(pfad) + u" konnte nicht gelesen werden:\n"
                        + datei.errorString());
            return;
        }
        editor->zeigeDokument(RtfDokument());
        editor->setPlainText(textAusDatei(datei.readAll()));
        // Loading is not an edit, so no undo step leads back to the old document and the tab
        // starts out unmodified.
        editor->document()->clearUndoRedoStacks();
        editor->document()->setModified(false);
    } else if (!editor->ladeDatei(pfad, &fehler)) {
        // The document on the tab and its file name stay as they were; the
        // reason names the file.
        meldeFehler(fehler);
        return;
    }
    dateien_[0] = pfad;
    // The plain-text mark makes Speichern ask for a new name instead of writing RTF over the .txt
    // file.
    nurText_[0] = text;
    AktiveBefehleZeigen();
    TitelSetzen();
}

// A text file is only read: writing RTF into it would turn it into
// something else under the same name, so it is saved under a new name.
bool TFormularGUI::Speichern()
{
    const int reiter = AktiverReiter();
    // Example: after "notiz.txt" is opened, Speichern opens the save-as dialog with the RTF
    // filter.
    if (dateien_[reiter].isEmpty() || nurText_[reiter])
        return SpeichernUnter();
    QString fehler;
    if (!editoren_[reiter]->speichereRtf(dateien_[reiter], &fehler)) {
        meldeFehler(u"Das Dokument konnte nicht gespeichert werden:\n" + fehler);
        return false;
    }
    return true;
}

bool TFormularGUI::SpeichernUnter()
{
    const int reiter = AktiverReiter();
    const QString pfad = DateiZumSpeichern(QStringLiteral("RichText (*.rtf)"), QStringLiteral("rtf"));
    // A cancelled dialog returns false, and FrageSpeichern then answers Abgebrochen.
    if (pfad.isEmpty())
        return false;
    QString fehler;
    if (!editoren_[reiter]->speichereRtf(pfad, &fehler)) {
        meldeFehler(u"Das Dokument konnte nicht gespeichert werden:\n" + fehler);
        return false;
    }
    // The tab takes the new name and drops the plain-text mark only after the write has succeeded.
    dateien_[reiter] = pfad;
    nurText_[reiter] = false;
    TitelSetzen();
    return true;
}

QString TFormularGUI::DateiZumOeffnen()
{
    return QFileDialog::getOpenFileName(this, QStringLiteral("Öffnen"), Einstellungen().GetArbeitsordner(),
                                        QStringLiteral("RichText (*.rtf);;Text-Files (*.txt)"));
}

QString TFormularGUI::DateiZumSpeichern(const QString& filter, const QString& endung)
{
    QFileDialog dialog(this, QStringLiteral("Speichern unter"), Einstellungen().GetArbeitsordner(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // When the user types no suffix, the default one is appended, so "Brief" becomes "Brief.rtf".
    dialog.setDefaultSuffix(endung);
    // An empty string means the dialog was cancelled, which every caller checks for.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// The window's caption names the active tab's file, when it has one.
void TFormularGUI::TitelSetzen()
{
    const QString datei = dateien_[AktiverReiter()];
    setWindowTitle(datei.isEmpty() ? fenstertitel : QFileInfo(datei).fileName());
}

QString TFormularGUI::Auftragstitel() const
{
    // The active tab's caption becomes the print job's name.
    return reiter_->tabText(AktiverReiter());
}

Seitenformat TFormularGUI::Seite() const
{
    return getAktivesRichEditFeld()->rtfDokument().seite();
}

bool TFormularGUI::HatSeiten() const
{
    // The print, preview and PDF commands do nothing, without any message, when the document is
    // empty.
    return !getAktivesRichEditFeld()->document()->isEmpty();
}

void TFormularGUI::Drucken()
{
    if (HatSeiten())
        druck::mitDialog(this, *getAktivesRichEditFeld()->document(), Seite(), Auftragstitel());
}

void TFormularGUI::Direktdruck()
{
    if (!HatSeiten())
        return;
    if (!DruckerVorhanden()) {
        meldeAchtung(QStringLiteral("Es ist kein Drucker eingerichtet. Über „Datei › Als PDF speichern…“ "
                                    "erhalten Sie das Dokument als PDF."));
        return;
    }
    QPrinter& drucker = Programmdrucker();
    // The printer object is shared by the whole program, so name, range, copy count and layout are
    // set again on every call, overriding settings left by earlier print dialogs.
    drucker.setDocName(Auftragstitel());
    drucker.setPrintRange(QPrinter::AllPages);
    drucker.setCopyCount(1);
    drucker.setPageLayout(Seite().begrenzt().alsSeitenlayout());
    if (!druck::drucke(drucker, *getAktivesRichEditFeld()->document(), Seite()))
        meldeFehler(QStringLiteral("Das Dokument konnte nicht gedruckt werden."));
}

void TFormularGUI::Seitenansicht()
{
    if (!HatSeiten())
        return;
    // The preview is modal and is destroyed when exec returns.
    TSeitenAnsichtGUI vorschau(this);
    vorschau.SetFormular(TSeitenAnsichtGUI::Formulareditor);
    vorschau.zeige(*getAktivesRichEditFeld()->document(), Seite(), Auftragstitel());
    vorschau.exec();
}

void TFormularGUI::AlsPdfSpeichern()
{
    if (!HatSeiten())
        return;
    const QString pfad = DateiZumSpeichern(QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (pfad.isEmpty())
        return;
    QString fehler;
    if (!pdfausgabe::schreibe(*getAktivesRichEditFeld()->document(), Seite(), pfad, {}, &fehler))
        meldeFehler(u"Das PDF konnte nicht geschrieben werden:\n" + fehler);
}

int TFormularGUI::ObjektWaehlen()
{
    TBauobjektAuswahlGUI& auswahl = Bauobjektauswahl();
    // Cancelling the chooser yields 0, which DatenfelderFuellen treats as "do nothing".
    return auswahl.Execute() ? auswahl.GetGewaehlteBauobjektID() : 0;
}

// The filled document replaces the free one in a single step, so one
// "Rückgängig" brings the data fields back.
void TFormularGUI::DatenfelderFuellen()
{
    // Data fields are always filled into the free document on tab 0.
    zeige(0);
    const int objekt = ObjektWaehlen();
    if (objekt == 0)
        return;
    RtfEditor* editor = editoren_[0];
    TBenutzerFormular formular;
    // Placeholders are replaced in a copy of the document. If PlatzhalterErsetzen fails, the
    // editor is left untouched.
    formular.SetText(editor->rtfDokument());
    Formularklassen::TBenutzerSpez spez;
    spez.BauobjektID = QString::number(objekt);
    if (!formular.PlatzhalterErsetzen(0, spez))
        return;
    QTextCursor schreiber(editor->document());
    schreiber.beginEditBlock();
    schreiber.select(QTextCursor::Document);
    schreiber.removeSelectedText();
    schreiber.insertFragment(QTextDocumentFragment(formular.GetText().dokument()));
    schreiber.endEditBlock();
    // The cursor is placed at the start, so the view shows the top of the filled document.
    schreiber.movePosition(QTextCursor::Start);
    editor->setTextCursor(schreiber);
}

// Escape, Alt+F4, "&Beenden" and the close box: one question when any tab
// holds unsaved changes, whichever tab is active.
void TFormularGUI::closeEvent(QCloseEvent* ereignis)
{
    bool geaendert = false;
    // Every tab is checked, not only the active one.
    for (const RtfEditor* e : editoren_)
        geaendert = geaendert || e->document()->isModified();
    // Abbrechen is the default, and any answer other than Ok keeps the window open.
    if (geaendert
        && meldungen().zeige({QStringLiteral("Achtung!"),
                              QStringLiteral("Sie beenden Ihre Eingaben ohne zu speichern.\n"
                                             "Möchten Sie wirklich fortfahren?"),
                              Symbol::Warnung, Ok | Abbrechen, Abbrechen})
               != Ok) {
        ereignis->ignore();
        return;
    }
    if (Hauptfenster())
        Hauptfenster()->SetFormulareGUIGewaehlt(false);
    ereignis->accept();
}

void TFormularGUI::keyPressEvent(QKeyEvent* ereignis)
{
    // Escape goes through close(), so the question about unsaved changes in closeEvent applies to
    // it too.
    if (ereignis->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(ereignis);
}
