// What a file keeps of its boxes while the user types.
//
// The position files and DeltaT.txt follow their boxes at every edit, so that
// no way of ending the program (a logout's SIGTERM, a lost display) loses what
// was typed. But a value is typed key by key: on the way to a latitude of 95
// the box holds 9, on the way to a Delta T of 9999999 it holds 99999, each of
// which its check would take. Were each written as it came, the file would hold
// the part of a refused value that the check takes, or the refused value itself,
// and the next start would compute with it.
//
// So while a box holds a text its check refuses, the file keeps for it the text
// the box held when the edit began (when the user entered the box, or dropped a
// text into it); a text the check takes is kept at once. An edit ends when the
// focus leaves the box with a text the check takes; when the program writes the
// box (a file's values, a preset, a check's correction), whose text is kept as
// it stands, since what the program writes is never refused; or when the box's
// check runs and takes its text, however it runs: the box left, a computation's
// check of the boxes typed into (a time scroll bar, another window's "Calcola"
// checking the planetarium's Delta T), a way out. A value a computation checked
// and used is then the file's from then on: the typing that follows, were it
// refused, falls back to it, not to the text before it. (The dead reckoning's
// only check is its own window's computation, whose press takes the focus from
// the box: the edit ends there.)
//
// Boxes whose texts a check takes or refuses together (a latitude's degrees and
// minutes: 90° is taken with 0', refused with 30') form one group: while the
// group is refused, each box the user is editing keeps its text of the edit's
// beginning; once it is taken, every box of the group is kept as it stands.
//
// A save that fails while the user types is told when the edit ends: the
// rule, and its state, are the focus checks' (fuoco.h).
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;

class TestiDelFile : public QObject {
    Q_OBJECT
public:
    // The check of a group: whether it takes the texts of its boxes, in the
    // order the boxes were given.
    using Ammissione = std::function<bool(const std::vector<std::string>& testi)>;

    explicit TestiDelFile(QObject* genitore);

    // Follows a group of boxes whose texts the check takes or refuses together.
    // A box follows one group only; a box no group holds is kept as it stands.
    void Segui(const std::vector<QLineEdit*>& caselle, Ammissione ammessa);

    // The text the file keeps for the box.
    QString Testo(const QLineEdit* casella) const;

    // The box's check has run on the texts its group holds, whichever way it
    // ran: when it took them, the edit of each box of the group ends there, and
    // an edit that follows begins from them. A box no group holds: nothing.
    void Controllata(const QLineEdit* casella);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    struct Casella {
        QLineEdit* casella;
        int gruppo;
        // The text the box held when the edit under way began, while one is.
        std::optional<QString> inizio;
        // The text the user's last edit left in the box: a box that holds
        // another one has been written by the program since.
        std::optional<QString> lasciato;
    };
    struct Gruppo {
        std::vector<int> caselle;
        Ammissione ammessa;
    };
    const Casella* Trova(const QObject* casella) const;
    Casella* Trova(const QObject* casella);
    bool Ammesso(int gruppo) const;
    // The edit of every box of the group ends.
    void FineModifica(int gruppo);
    // Whether the user's edit still stands in the box (the program has not
    // written it since).
    static bool DellUtente(const Casella& c);
    void IniziaModifica(Casella& c);
    std::vector<Casella> caselle_;
    std::vector<Gruppo> gruppi_;
};

// The dead-reckoning place of a sight window (the sextant's, the lunar
// distances'): its latitude's degrees and minutes, and its longitude's, each
// pair taken or refused together as the window takes it before it computes.
void SeguiLuogoStimato(TestiDelFile& testi, QLineEdit* latGradi, QLineEdit* latMinuti, QLineEdit* lonGradi,
                       QLineEdit* lonMinuti);
