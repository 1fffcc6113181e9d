/*
 * Holds the chosen developer by value and the chosen project by pointer, each with its own flag.
 * While a flag is off, the getters return the matching empty object instead. One function-local
 * instance serves the whole program.
 */
#include "domain/Parzo.h"

#include "domain/Bauvorhaben.h"

TParzo::TParzo() : leeresBauvorhaben_(std::make_unique<TBauvorhaben>())
{
}

TParzo::~TParzo() = default;

void TParzo::SetzeBautraeger(int id)
{
    // Starts from a fresh developer, so fields that Einlesen leaves alone keep no value of the
    // previous one.
    bautraeger_ = TBautraeger();
    bautraeger_.Einlesen(id);
    bautraegerGewaehlt_ = true;
}

TBautraeger& TParzo::GetBautraeger()
{
    return bautraegerGewaehlt_ ? bautraeger_ : leererBautraeger_;
}

void TParzo::SetzeBauvorhaben(std::unique_ptr<TBauvorhaben> projekt)
{
    bauvorhaben_ = std::move(projekt);
    // Passing null counts as no project chosen.
    bauvorhabenGewaehlt_ = bauvorhaben_ != nullptr;
}

void TParzo::LadeBauvorhaben(int id)
{
    bauvorhaben_ = std::make_unique<TBauvorhaben>(id);
}

TBauvorhaben& TParzo::GetBauvorhaben()
{
    // Both checks matter: while the flag is off, this still gives the empty project even after
    // LadeBauvorhaben has loaded one.
    return bauvorhabenGewaehlt_ && bauvorhaben_ ? *bauvorhaben_ : *leeresBauvorhaben_;
}

std::unique_ptr<TBauvorhaben> TParzo::LoeseBauvorhaben()
{
    bauvorhabenGewaehlt_ = false;
    return std::move(bauvorhaben_);
}

void TParzo::GibBauvorhabenFrei()
{
    bauvorhaben_.reset();
    bauvorhabenGewaehlt_ = false;
}

TParzo& Parzo()
{
    // Created on first use and destroyed at program exit.
    static TParzo parzo;
    return parzo;
}
