#pragma once

// Registers the disposition screen with the menu (Bildschirme().Disposition).
void DispositionsbildschirmeAnmelden();
