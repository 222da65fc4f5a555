/*
 * Runs the engine's position routines for the sight's instant and copies one body's hour angle,
 * declination, parallax and semidiameter into an EffemeridiAstro.
 */
#include "navigazione/effemeridi_motore.h"

EffemeridiAstro EffemeridiOsservazione(Motore& m, const CorpoScelto& corpo)
{
    // The Sun and planets take t, in Julian millennia; the Moon and the stars take T, in Julian
    // centuries.
    const double t = m.Istante.MillenniGiuliani, T = m.Istante.SecoliGiuliani;
    m.PosizioneSole(t);
    if (corpo.Genere == GenereCorpo::Luna) m.PosizioneLuna(T);
    if (corpo.Genere == GenereCorpo::Pianeta) PosizionePianeta(m, static_cast<IndiceCorpo>(corpo.Colonna), t);
    // The stars are computed for every body, but only a star reads them.
    m.PosizioniStelle(T);

    EffemeridiAstro e;
    if (corpo.Genere == GenereCorpo::Stella) {
        e.AngoloOrario = m.DatiStelle(RigaStelle::AngoloOrarioGreenwich, corpo.Colonna);
        e.Declinazione = m.DatiStelle(RigaStelle::Declinazione, corpo.Colonna);
        return e;
    }
    // A gnomon sight reads the Sun's column.
    const int c = corpo.Genere == GenereCorpo::Gnomone ? Sole : corpo.Colonna;
    e.AngoloOrario = m.DatiCorpi(RigaCorpi::AngoloOrarioGreenwich, c);
    e.Declinazione = m.DatiCorpi(RigaCorpi::Declinazione, c);
    e.ParallasseOrizzontale = m.DatiCorpi(RigaCorpi::ParallasseOrizzontale, c);
    // Only the Sun and the Moon set a semidiameter here.
    if (corpo.Genere == GenereCorpo::Sole) e.Semidiametro = m.SemidiametroSole;
    if (corpo.Genere == GenereCorpo::Luna) e.Semidiametro = m.SemidiametroLuna;
    return e;
}
