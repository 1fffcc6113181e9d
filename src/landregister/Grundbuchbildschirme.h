#pragma once
// Registers the land register screens with the menu and the object choice.
void GrundbuchbildschirmeAnmelden();
