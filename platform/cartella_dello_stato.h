// The user's folder of the program's state: $XDG_STATE_HOME/strova, else
// ~/.local/state/strova. It holds the notes of rewrites in place under way
// (riscritture/) and the copies of old bytes that could not be kept beside
// their file (copie/): a disk a reboot keeps, readable by the user alone.
#pragma once

#include <QString>

// The folder itself, and its two folders.
QString CartellaDelloStato();
QString CartellaDelleNote();
QString CartellaDelleCopie();

// Makes `percorso` a folder, with those above it, for the user alone; whether
// it is one.
bool FaiCartellaPrivata(const QString& percorso);
// Whether the folder `percorso` is there for the user to make files in, or
// could be made (the nearest folder above it that is there may be written),
// nothing made meanwhile.
bool SiPuoFare(QString percorso);
