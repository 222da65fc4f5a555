/*
 * Builds one sight's horizon frame with its three stacked options, reads which one is checked, and
 * applies that choice to the height-of-eye box and the altitude caption. CaselleOsservazione
 * gathers the sight's controls so that Testi() and ApplicaOrizzonte() work from the same horizon
 * reading.
 */
#include "windows/comune/orizzonte.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/testo_qt.h"
#include "windows/comune/controlli.h"

TipoOrizzonte OrizzonteOsservazione::Tipo() const
{
    // Checked in this order; with neither artificial option checked the result is the sea horizon.
    if (diretto->isChecked()) return TipoOrizzonte::ArtificialeDiretto;
    if (riflesso->isChecked()) return TipoOrizzonte::ArtificialeRiflesso;
    return TipoOrizzonte::Naturale;
}

OrizzonteOsservazione CreaOrizzonte(QWidget* cornice, const NomiOrizzonte& nomi, double larghezza, double altezza,
                                    double larghezzaNaturale)
{
    OrizzonteOsservazione o;
    o.cornice = Cornice(cornice, nomi.cornice, QStringLiteral("Tipo di orizzonte"), 120, 240, larghezza, altezza);
    // The options stand one under another at 240, 600 and 960, each 375 high; only the sea
    // option's width comes from the caller.
    o.naturale = Opzione(o.cornice, nomi.naturale, QString::fromUtf8(nomi.testoNaturale), 0, 240, larghezzaNaturale,
                         375);
    o.diretto = Opzione(o.cornice, nomi.diretto,
                        QStringLiteral("Orizzonte artificiale diretto (a bolla o giroscopico)"), 0, 600, 3735, 375);
    o.riflesso = Opzione(o.cornice, nomi.riflesso, QStringLiteral("Orizzonte artificiale riflesso (bacinella)"), 0,
                         960, 3615, 375);
    // The sea horizon starts checked, so Tipo() gives Naturale until the user picks another.
    o.naturale->setChecked(true);
    return o;
}

QString DidascaliaAltezza(TipoOrizzonte tipo)
{
    return tipo == TipoOrizzonte::ArtificialeRiflesso ? QStringLiteral("Doppio dell'altezza dell'astro")
                                                      : QStringLiteral("Altezza dell'astro");
}

void ApplicaOrizzonte(TipoOrizzonte tipo, QLabel* labelAltezza, QLabel* labelElevazione, QLineEdit* elevazione)
{
    const bool naturale = tipo == TipoOrizzonte::Naturale;
    labelElevazione->setEnabled(naturale);
    elevazione->setEnabled(naturale);
    // Each call overwrites the text, so any height typed earlier is replaced by 2.5 on every
    // switch back to the sea horizon.
    elevazione->setText(naturale ? QStringLiteral("2.5") : QStringLiteral("0"));
    labelAltezza->setText(DidascaliaAltezza(tipo));
}

TestiOsservazione CaselleOsservazione::Testi() const
{
    TestiOsservazione t;
    t.Corpo = S(corpo->currentText());
    t.Gradi = S(gradi->text());
    t.Primi = S(primi->text());
    t.Pressione = S(pressione->text());
    t.Temperatura = S(temperatura->text());
    t.ErroreIndice = S(erroreIndice->text());
    t.Elevazione = S(elevazione->text());
    t.Orizzonte = orizzonte.Tipo();
    return t;
}

// Qualified with ::, because the member's own name hides the four-argument free function.
void CaselleOsservazione::ApplicaOrizzonte() const
{
    ::ApplicaOrizzonte(orizzonte.Tipo(), labelAltezza, labelElevazione, elevazione);
}

