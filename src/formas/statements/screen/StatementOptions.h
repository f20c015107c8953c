#pragma once
// What the statement screen hands to the run and the outputs besides the member filters:
// the run's options (format, dates, the sections' choices) and the screen's other
// choices the outputs read. Data only.
#include "formas/statements/gathering/RunOptions.h"

#include <QString>

namespace statements {

struct StatementOptions {
    RunOptions run;
    int vpbn_imprime = 2;          // "Imprimir Intereses": 1 print interest, 2 do not
    int vpbc_opcion2 = 0;          // 3 coupons or availability summary last ticked, else 0
    QString picturePath;           // asfpRutaImagen's path
    bool guarantorsPerLoan = false;   // "Fiadores por operación"
    bool otherGuarantees = false;     // "Mostrar Otras Garantías."
    bool basicAvailability = false;   // "Solo datos básicos"
    bool benefits = false;            // "Mostrar Beneficios"
    bool pensions = false;            // "Mostrar UVK Pensiones"
    bool transactionComments = false; // "Mostrar Comentarios de Transacciones"
};

}  // namespace statements
