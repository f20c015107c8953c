#pragma once
// The end of a statement run that went through every member (terminar_reportes): the
// statements collected for formats 24 and 25 printed once, as one report; the
// printing-house files the run opened closed; the final message. A run refused at the
// print question or aborted with Escape never reaches it. When some member's statement
// failed, the final message names those members instead of the success message.
#include "db/Cursor.h"
#include "formas/statements/output/PrintingHouseFiles.h"
#include "services/Installation.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace statements {

// What the closing reads of the screen and the run.
struct ClosingChoices {
    Installation installation;
    int format = 1;
    QString formatCaption;              // the format list's text ("ORTAMUVELA" for 0186's item 23)
    bool transactionComments = false;   // "Mostrar Comentarios de Transacciones" (vlcc_comentari)
    bool basicAvailability = false;     // "Solo datos básicos" (vlcb_dispbasico)
    bool frozenAvailability = false;    // "Disponible congelado" (vlcb_dispconge)
    bool capacityOnly = false;          // "Capacidad de Pago" (client 0004)
    bool printingHouse = false;         // "Generar Archivos Moore"
    QString notSent;                    // vpbc_asocnoenv: the members not e-mailed, each followed by "-"
    QStringList failedMembers;          // the members whose statement failed on a route or a preparation
};

// Format 24's collected lines: the credit and product lines (P and D) only, every line
// for clients 0122 and 0171.
Cursor collectedLines(const Cursor& cur_esta24, const Installation& in, int format);

class RunClosing {
public:
    // The report of a layout over rows with the closing's values; true when it went out.
    using Print = std::function<bool(const QString& layout, const Cursor& rows, const ClosingChoices& c)>;

    explicit RunClosing(ClosingChoices choices, PrintingHouseFiles* files = nullptr);
    void setPrint(Print print) { m_print = std::move(print); }

    void terminar_reportes(const Cursor& cur_esta24);

private:
    ClosingChoices m_c;
    PrintingHouseFiles* m_files;
    Print m_print;
};

}  // namespace statements
