#pragma once
// Registers the analysis screen with the shell's screen table, so that the
// eight entries of the menu "&Analyse" open it.

void AnalysebildschirmeAnmelden();
