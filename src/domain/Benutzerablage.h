#pragma once
// The values kept per user on this computer (last user, letterhead lines,
// window colours): QSettings of the organisation "Parzo", in the groups
// "Anwender", "Briefkopf" and "Farben" (~/.config/Parzo/Parzo.conf).

#include <QSettings>
#include <memory>

std::unique_ptr<QSettings> Benutzerablage();
