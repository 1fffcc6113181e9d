#pragma once
// The menus "Datenfelder einfügen" of the form editor, built from the own
// letters' vocabulary: every entry inserts its placeholder. The main menu
// shows the districts as "1. Flur-Eintrag" to "3. Flur-Eintrag" with
// "Flurstück" and "Flur"; the popup menu as "1. Gemarkung" to "3. Gemarkung"
// with "Bezeichnung", "Flur" and "Flurstück".

#include <QString>
#include <functional>

class QMenu;

enum class Datenfeldmenue { Hauptmenue, Popup };

void DatenfeldmenueAufbauen(QMenu* menue, Datenfeldmenue art, const std::function<void(const QString&)>& einsetzen);
