// The shared precompiled headers are built from this file; it has no code of its own.
