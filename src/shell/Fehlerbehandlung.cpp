/*
 * Turns exceptions that escape event handling into a warning box with the error text, the
 * exception's readable class name and the class of the receiving object, then lets the event loop
 * go on.
 */
#include "shell/Fehlerbehandlung.h"

#include "platform/core/Meldung.h"

#include <QObject>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

QString klassenname(const std::type_info& typ)
{
    // __cxa_demangle returns malloc'd memory, which the unique_ptr frees; when status is not 0 the
    // mangled name is shown as it is.
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> lesbar(
        abi::__cxa_demangle(typ.name(), nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && lesbar ? lesbar.get() : typ.name());
}

}  // namespace

void FehlerMelden(const std::exception* fehler, const QObject* sender)
{
    const QString text = fehler ? QString::fromUtf8(fehler->what()) : QStringLiteral("Unbekannter Fehler");
    // typeid of the dereferenced exception gives its dynamic type, e.g. a class derived from
    // std::runtime_error rather than std::exception.
    const QString typ = fehler ? klassenname(typeid(*fehler)) : QStringLiteral("unbekannt");
    const QString herkunft = sender ? QString::fromLatin1(sender->metaObject()->className())
                                    : QStringLiteral("unbekannt");
    meldungen().zeige({QStringLiteral("Fehlermeldung"),
                       u"Es ist folgender Fehler aufgetreten:\n\n" + text + u"\nFehlertyp: " + typ
                           + u"\nSender: " + herkunft,
                       Symbol::Warnung, Ok, Ok});
}

TParzoAnwendung::TParzoAnwendung(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool TParzoAnwendung::notify(QObject* empfaenger, QEvent* ereignis)
{
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (const std::exception& fehler) {
        FehlerMelden(&fehler, empfaenger);
    } catch (...) {
        FehlerMelden(nullptr, empfaenger);
    }
    // After an exception the event counts as not handled.
    return false;
}
