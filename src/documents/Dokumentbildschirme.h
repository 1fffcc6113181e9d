#pragma once
// Registers the form editor and the letterhead screen with the shell
// (Bildschirme()), so that the menus "&Formulare" and "Einstellungen" open
// them. ParzoPro calls it once before the main window is built.

void DokumentbildschirmeAnmelden();
