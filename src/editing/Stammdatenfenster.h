#pragma once
// What the developer and buyer windows share: the settings' window colour,
// no close box, and one way out for "Abbrechen", Escape, Alt+F4 and the
// window manager's close request. That way asks only after a change; "No"
// keeps the window open with its locks. "OK" closes only when the screen's
// save went through, so a failed write keeps the input. A user who may only
// read sees the window read-only, without "OK".

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;

class TStammdatenfenster : public QDialog {
    Q_OBJECT

public:
    // `abbruchfrage` is the screen's own question before it throws away
    // changes; `hilfe` the section of the help page that "&Hilfe" opens.
    TStammdatenfenster(QString abbruchfrage, QString hilfe, QWidget* eltern);

    bool IstGeaendert() const { return geaendert_; }
    void SetzeGeaendert(bool geaendert) { geaendert_ = geaendert; }
    // Any user edit of this field sets the changed flag; filling it does not.
    void Beobachte(QLineEdit* feld);

    // Escape, the close box and Alt+F4 all end here.
    void reject() override;

protected:
    // Writes what the clerk entered; true closes the window.
    virtual bool Speichern() = 0;
    // Cancelled (after the question, if one was asked): release locks and switches.
    virtual void Verwerfen() = 0;

    void showEvent(QShowEvent* ereignis) override;
    // Alt+F4 where no window manager takes it: the cancel steps as well.
    void keyPressEvent(QKeyEvent* ereignis) override;

    // "&Hilfe", "OK", "Abbrechen", right-aligned in one row.
    QWidget* Knopfleiste();
    void OkButClick();
    // What stays usable for a user who may only read: controls that change
    // only what the screen shows.
    virtual QList<QWidget*> Ansichtswahl() const { return {}; }

private:
    QPushButton* ok_ = nullptr;
    QString abbruchfrage_;
    QString hilfe_;
    bool geaendert_ = false;
};

// An entry field with its maximum length and object name.
QLineEdit* Eingabefeld(QWidget* eltern, const QString& name, int laenge);
