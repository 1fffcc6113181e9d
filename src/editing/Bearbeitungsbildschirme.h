#pragma once
// The edit screens announce their openers to the shell, which opens them
// from the main window's menu and the choice dialogs.

void BearbeitungsbildschirmeAnmelden();
