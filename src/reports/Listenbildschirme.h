#pragma once
// Registers the print lists and the developer status report with the
// shell's screen table, so that the menu "&Listen" opens them.

void ListenbildschirmeAnmelden();
