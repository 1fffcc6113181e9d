#pragma once
// Registers the developer, project and buyer screens with the shell (Bildschirme()),
// so that the menu, the main window's buttons and the choice dialogs open
// them. ParzoPro calls it once before the main window is built.

void StammdatenBildschirmeAnmelden();
