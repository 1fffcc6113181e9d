#pragma once
// The value a cell holds or a formula yields: nothing, a number, a text, a
// truth value or an error value ("#DIV/0!").

#include <QString>
#include <optional>
#include <variant>

enum class Fehler {
    DivNull,   // #DIV/0!
    Wert,      // #VALUE!
    Bezug,     // #REF!
    Name,      // #NAME?
    Zahl,      // #NUM!
    NV,        // #N/A
    Zirkel,    // a formula that depends on itself
};

// Formulas and files write the standard codes ("#VALUE!"); the grid shows
// the German names German spreadsheet programs show ("#WERT!").
QString fehlerCode(Fehler f);
QString fehlerText(Fehler f);
// Either spelling, without regard to case: "#wert!" and "#VALUE!" both.
std::optional<Fehler> leseFehler(QStringView text);

class Wert {
public:
    Wert() = default;
    Wert(double zahl) : m_inhalt(zahl) {}
    Wert(int zahl) : m_inhalt(double(zahl)) {}
    Wert(const QString& text) : m_inhalt(text) {}
    Wert(bool wahr) : m_inhalt(wahr) {}
    Wert(const char*) = delete;  // would silently become a truth value
    Wert(Fehler f) : m_inhalt(f) {}

    bool istLeer() const { return std::holds_alternative<std::monostate>(m_inhalt); }
    bool istZahl() const { return std::holds_alternative<double>(m_inhalt); }
    bool istText() const { return std::holds_alternative<QString>(m_inhalt); }
    bool istWahrheit() const { return std::holds_alternative<bool>(m_inhalt); }
    bool istFehler() const { return std::holds_alternative<Fehler>(m_inhalt); }

    // Each of these expects its kind; other kinds give 0, "", false.
    double zahl() const;
    QString text() const;
    bool wahrheit() const;
    Fehler fehler() const;

    friend bool operator==(const Wert&, const Wert&) = default;

private:
    std::variant<std::monostate, double, QString, bool, Fehler> m_inhalt;
};
