// The computer clock and its time zone, read once: the local date and time and
// the zone's total offset at that instant (daylight saving included), as the
// services' LetturaOrologio, so that Universal Time = local time + ScostamentoMinuti.
#pragma once

#include "platform/sostituibile.h"

#include "services/ingresso.h"

class Orologio : public Sostituibile<Orologio> {
public:
    virtual ~Orologio() = default;
    virtual LetturaOrologio Leggi() const = 0;

    static Orologio& Attuale();
};

// The system clock through QDateTime: date, time and offset from one reading.
class OrologioSistema : public Orologio {
public:
    LetturaOrologio Leggi() const override;
};

// Test double: a fixed reading, counting how often it was asked.
class OrologioFisso : public Orologio {
public:
    explicit OrologioFisso(LetturaOrologio l) : lettura(l) {}
    LetturaOrologio Leggi() const override
    {
        ++letture;
        return lettura;
    }
    LetturaOrologio lettura;
    mutable int letture = 0;
};

// Universal Time now: one reading of the installed clock turned to UT by
// OrologioInUT (the offset carried across the ends of day, month and year with
// the Gregorian leap rule). What the windows' loads put in their date boxes.
OrarioUT OrarioUTAttuale();
