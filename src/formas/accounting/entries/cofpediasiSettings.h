#pragma once
// The settings the journal-entry editor reads when it opens and keeps for its life
// (coparametr and the cost-centre records), shared by the screen and its lines.
#include <QString>

struct cofpediasiSettings {
    QString prp_imputmasca;                 // cmascaraco: the account mask
    int prp_nmesconact = 0;                 // cmesconact, the current accounting month
    int prp_nmescierre = 0;                 // cmescierre, the fiscal closing month
    int prp_niniperiod = 0;                 // ciniperiod, first year of the fiscal period
    int prp_nfinperiod = 0;                 // cfinperiod, second year
    int prp_niniperpre = 0;                 // ciniperpre, budget period
    int prp_nfinperpre = 0;                 // cfinperpre
    int prp_nmesciepre = 0;                 // cmespresup, budget month
    QString prp_cactivfech;                 // cactivafec: "S" the entry date may be chosen
    QString prp_cmonelocal;                 // cmonelocal: the local currency
    QString prp_cactivartc;                 // cactivartc: handed to the foreign-amount dialog
    QString prp_lnofechsup = QStringLiteral("N");   // the column cnofechsup exists
    QString prp_cnofechsup = QStringLiteral("N");   // its value
    bool prp_bcentrocosto = false;          // cost centres apply to lines
    bool prp_utilcencos = false;            // accounting distributes by cost centre
};
