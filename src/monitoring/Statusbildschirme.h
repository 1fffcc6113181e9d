#pragma once
// Registers the status screens with the shell's screen table, so that the
// menu "&Status" and the object choice open them.

void StatusbildschirmeAnmelden();
