#include "Tastatur.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

namespace tastatur {

namespace {

// The order in which a clerk's fingers hold them.
constexpr std::pair<Qt::Key, Qt::KeyboardModifier> modifikatoren[] = {
    {Qt::Key_Control, Qt::ControlModifier},
    {Qt::Key_Alt, Qt::AltModifier},
    {Qt::Key_Shift, Qt::ShiftModifier},
    {Qt::Key_AltGr, Qt::GroupSwitchModifier},
};

Qt::KeyboardModifiers modifikatorVon(int taste)
{
    for (const auto& [t, m] : modifikatoren)
        if (t == taste)
            return m;
    return Qt::NoModifier;
}

// One key event as the window system hands it to Qt: the modifiers held
// before it (Qt's QKeyEvent adds or takes away a modifier key's own one).
// Not QTest::keyPress: that presses Shift, Ctrl and Alt once more on its own
// and knows no AltGr.
void sende(QEvent::Type art, int taste, Qt::KeyboardModifiers gehalten, const QString& text)
{
    QWindow* fenster = QGuiApplication::focusWindow();
    if (!fenster && art == QEvent::KeyRelease)
        return;  // the key closed its window: its release reaches nobody
    if (!fenster)
        QFAIL("Kein Fenster hat den Tastaturfokus.");
    qt_handleKeyEvent(fenster, art, taste, gehalten, text);
    QCoreApplication::processEvents();
}

void druecke(int taste, Qt::KeyboardModifiers& gehalten, const QString& text = QString())
{
    sende(QEvent::KeyPress, taste, gehalten, text);
    gehalten |= modifikatorVon(taste);
}

void lasseLos(int taste, Qt::KeyboardModifiers& gehalten, const QString& text = QString())
{
    sende(QEvent::KeyRelease, taste, gehalten, text);
    gehalten &= ~modifikatorVon(taste);
}

// `taste` with `mit` held: the modifier keys down, the key, all up again.
void mitGehalten(int taste, Qt::KeyboardModifiers mit, const QString& text)
{
    Qt::KeyboardModifiers gehalten;
    for (const auto& [t, m] : modifikatoren)
        if ((mit & m) && t != taste)
            druecke(t, gehalten);
    druecke(taste, gehalten, text);
    lasseLos(taste, gehalten, text);
    for (auto i = std::size(modifikatoren); i-- > 0;)
        if (gehalten & modifikatoren[i].second)
            lasseLos(modifikatoren[i].first, gehalten);
}

// What a German layout needs for a character besides its own key.
Qt::KeyboardModifiers noetigFuer(QChar zeichen)
{
    static const QString mitAltGr = QStringLiteral("@€\\{}[]~|");
    static const QString mitUmschalt = QStringLiteral("!\"§$%&/()=?`*'>_:;°");
    if (mitAltGr.contains(zeichen))
        return Qt::GroupSwitchModifier;
    if (zeichen.isUpper() || mitUmschalt.contains(zeichen))
        return Qt::ShiftModifier;
    return Qt::NoModifier;
}

// The text a key gives on its own, as X11 delivers it.
QString textVon(Qt::Key taste)
{
    switch (taste) {
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Delete: return QStringLiteral("\x7f");
    case Qt::Key_Space: return QStringLiteral(" ");
    default: return QString();
    }
}

}  // namespace

void tippe(const QString& text)
{
    for (const QChar zeichen : text)
        // The key carries the character it makes: AltGr+Q is Qt::Key_At, "ä" Qt::Key_Adiaeresis.
        mitGehalten(zeichen.toUpper().unicode(), noetigFuer(zeichen), QString(zeichen));
}

void taste(Qt::Key taste, Qt::KeyboardModifiers mit)
{
    if (taste == Qt::Key_Tab && mit & Qt::ShiftModifier)
        taste = Qt::Key_Backtab;
    const bool ohneText = (mit & (Qt::ControlModifier | Qt::AltModifier)) || taste == Qt::Key_Backtab;
    mitGehalten(taste, mit, ohneText ? QString() : textVon(taste));
}

}  // namespace tastatur
