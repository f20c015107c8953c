#pragma once
// What the statement screen hands to the run and the outputs besides the member filters:
// the run's options (format, dates, the sections' choices) and the screen's other
// choices the outputs read. Data only.
#include "formas/statements/gathering/RunOptions.h"

#include <QDate>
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
    bool email = false;               // "Enviar solo a cuentas de correo electrónico"
    bool smtp = false;                // its protocol: SMTP, else MAPI
    bool saveToDisk = false;          // "Guardar el Archivo en Disco" (client 0016)
    bool lockAttachment = false;      // "Bloquear archivo adjunto"
    bool withoutEmail = false;        // "Imprimir los que no poseen cuenta de correo"
    bool printingHouse = false;       // "Generar Archivos Moore" (clients 0008, 0186, 0225)
    bool capacityOnly = false;        // "Capacidad de Pago" (client 0004)
    bool message = false;             // "Emitir  Mensaje" (client 0210)
    bool location = false;            // "Imprimir Ubicación" (format 6)
    bool differentCurrencies = false; // "Productos en diferentes Monedas"
    QDate rateDate;                   // the exchange-rate date of "Informe moneda local"
};

}  // namespace statements
