#pragma once

// Registers the disposition screen and the import of bank statements with the
// menu (Bildschirme().Disposition, Bildschirme().Kontoauszuege).
void DispositionsbildschirmeAnmelden();
