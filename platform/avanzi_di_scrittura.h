// What a writer killed half-way left behind, found at the next start.
//
// A rewrite in place that a death interrupted left its note, unlocked, in the
// user's folder of notes (platform/copia_dei_vecchi.h): the file may be torn,
// and its old bytes are whole in the copy the note names. The user is told
// where, once. A note still locked is a rewrite under way (another program of
// the user's), and no note is one.
#pragma once

#include <QString>
#include <vector>

// A rewrite in place that a death interrupted: the file, and the copy that
// holds its old bytes whole.
struct RiscritturaInterrotta {
    QString file;
    QString copia;
};
// The rewrites in place interrupted since they were last asked for, each
// told once: their notes are removed (a copy that is gone is not told).
std::vector<RiscritturaInterrotta> RiscrittureInterrotte();
// What the user is told of one.
QString TestoRiscritturaInterrotta(const RiscritturaInterrotta& r);
