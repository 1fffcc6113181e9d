#pragma once
// The application root: the developer and the project the user has chosen
// in the main window. Callers never receive a null object: before a choice
// they get an empty developer and an empty project.

#include "domain/Bautraeger.h"

#include <memory>

class TBauvorhaben;

class TParzo {
public:
    TParzo();
    ~TParzo();

    void SetzeBautraeger(int id);
    TBautraeger& GetBautraeger();

    // Makes `projekt` the current project; the root owns it from now on.
    void SetzeBauvorhaben(std::unique_ptr<TBauvorhaben> projekt);
    // Loads project `id` as the current project without touching the
    // project-chosen flag (the project screen after saving a new project).
    void LadeBauvorhaben(int id);
    TBauvorhaben& GetBauvorhaben();
    bool IstBauvorhabenGewaehlt() const { return bauvorhabenGewaehlt_; }
    // Hands the current project back to the caller and forgets it.
    std::unique_ptr<TBauvorhaben> LoeseBauvorhaben();
    // Frees the current project and forgets it.
    void GibBauvorhabenFrei();

private:
    TBautraeger bautraeger_;
    TBautraeger leererBautraeger_;
    bool bautraegerGewaehlt_ = false;
    std::unique_ptr<TBauvorhaben> bauvorhaben_;
    std::unique_ptr<TBauvorhaben> leeresBauvorhaben_;
    bool bauvorhabenGewaehlt_ = false;
};

TParzo& Parzo();
