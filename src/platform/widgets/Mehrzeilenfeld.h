#pragma once
// The entry of a stored multi-line text, such as a remark. The editor keeps
// its own line breaks and gives every text back with LF, whatever the row
// held; remarks written on Windows end their lines in CR LF. A text the
// clerk did not touch is given back byte for byte as stored, so that saving
// the other fields writes no change of it; an edited one keeps the line
// ends the stored text used.

#include <QPlainTextEdit>

class Mehrzeilenfeld : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Mehrzeilenfeld(QWidget* eltern = nullptr) : QPlainTextEdit(eltern) {}

    // Shows `gespeichert` as the unchanged text.
    void zeige(const QString& gespeichert);
    // The text to store.
    QString text() const;
    bool geaendert() const { return text() != gespeichert_; }

private:
    QString gespeichert_;
    QString gezeigt_;  // what the editor made of it
};
