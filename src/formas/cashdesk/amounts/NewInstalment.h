#pragma once
// A payroll instalment that a credit line creates at the desk (a row of
// cur_plenvitran_nuevo): the columns the distribution and the advance fill. The other
// columns of the projection layout keep their defaults; the posting inserts the rows
// into plenvitran when the receipt is applied.
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace cashdesk {

struct NewInstalment {
    QString cidasociad, ciddeudorf;   // the member
    QString cinstuasoc, ctipoplani;   // the member's employer and payroll type
    QString ccodigener, ccodigolin;   // the credit line
    QString cnumoperac;
    QDate dfechamovi, dfechaapli;     // the working date
    QDate dfechacort;
    Decimal ncuotareal, ncuotapaga, npagosacum, nsaldoactu;
    Decimal nmtocargos, nmtointere, nmtoamorti;   // the parts still owed
    Decimal nmtomorato, nmtopoliza, nintnocobr;   // always 0
    Decimal totalcargo, nintecobra;               // charges and interest paid
    QString ctipomovim;               // the line's concept
    QString ccodtipabo;               // the payment type
    QString cstatuspla;               // "A" paid, "T" partly paid
    QString corigaplic = QStringLiteral("O");
    QString corigdeduc = QStringLiteral("CR");
    QString caplicareg = QStringLiteral("S");
    QString cenviaplan = QStringLiteral("S");
    QString carregload = QStringLiteral("N");
    QString cidusuario;
};

// Drops the rows of one member and operation (each run of a computation replaces them).
void dropInstalments(std::vector<NewInstalment>& rows, const QString& memberId, const QString& operation);

}  // namespace cashdesk
