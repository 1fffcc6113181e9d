#pragma once
// What the form editor asks of a document builder: fill the placeholders of
// a document from a content object, and hand over the result.

#include "documents/Formularklassen.h"

class RtfDokument;

class IFormular {
public:
    virtual ~IFormular() = default;

    // Builds the document of form `formulartyp` from `inhalt`. False when it
    // could not be built; the user has been told why, and GetText holds no
    // half-built document.
    virtual bool PlatzhalterErsetzen(int formulartyp, Formularklassen::TFormularInhalt& inhalt) = 0;
    // The last document built, its caret at the start.
    virtual const RtfDokument& GetText() const = 0;
};
