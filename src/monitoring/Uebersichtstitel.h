#pragma once
// The title of a screen of the current project: its own name, then the main
// window's two status-line texts ("BT: …" and "BV: …").

#include <QString>

QString Uebersichtstitel(const QString& name);
