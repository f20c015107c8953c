#pragma once
// The statements printed line by line on a character printer (cDOSPrint): format 27
// "Resumido 2 Cáracter" (met_resumido2_caracter), format 42 "Resumido 55.a"
// (met_voucher55), format 45 of client 0274 "Media Página Brunelt" (caracterbrunelt),
// each one print job per member on the printer chosen at the start of the run, and
// format 45 of client 0257 "Pindrax Especial" (met_caracter), one block per member on the
// run's shared job, printed after the last member.
//
// Inside a line "$CON$"/"$COFF$" switch condensed print and "$BON$"/"$BOFF$" bold print.
// Lines repeated for one product instance or loan (same kind, product, operation and
// description) print once.
#include "clases/print/cDOSPrint.h"
#include "formas/statements/formats/StatementRoutes.h"

#include <QDate>
#include <QString>

namespace statements {

enum class CharacterFormat { Summary27, Voucher42, Brunelt0274, Pindrax0257 };

// The formats' printer set-up: page length, the start configuration (ESC C and the
// page's lines), the left margin, top and bottom margins 0.
void configureCharacterPrinter(cDOSPrint& p, CharacterFormat format);

// What the formats print of one member.
struct CharacterStatement {
    Cursor datos;            // datos_0158 (its first row)
    Cursor lines;            // deduc_0158
    QDate statementDate;
    QString comment;         // vpbc_comenta
    QString company;         // vpbc_nomempresa
    QDate workingDate;       // vpbdfechahoy
};
// The member's statement with the company name and working date of the session.
CharacterStatement characterStatementOf(const MemberStatement& member, const Cursor& lines);

// Each writes the member's lines onto `p`; false, after "El asociado no posee
// movimmientos", for a member without lines (nothing written).
bool met_resumido2_caracter(cDOSPrint& p, const CharacterStatement& m);
bool met_voucher55(cDOSPrint& p, const CharacterStatement& m);
bool caracterbrunelt(cDOSPrint& p, const CharacterStatement& m);
bool met_caracter(cDOSPrint& p, const CharacterStatement& m);

// Formats 27, 42 and client 0274 as the route prints them: a printer object of the
// format's set-up, the member's lines, the page ejected, the job sent to `printer`.
// 1 format 27, 2 format 42, 3 client 0274.
RouteOutcome printCharacterStatement(int printer, const CharacterStatement& m, const QString& printerName);

// The shared job of client 0257's run: begun before the first member, each member's
// block appended, closed with "$COFF$", ejected and printed after the last one on the
// printer chosen then.
class SharedCharacterJob {
public:
    SharedCharacterJob();
    bool append(const CharacterStatement& m) { return met_caracter(m_job, m); }
    // The closing line, the eject and the job to `printerName`; false with lastError().
    bool finish(const QString& printerName);
    QString lastError() const { return m_lastError; }
    cDOSPrint& job() { return m_job; }

private:
    cDOSPrint m_job;
    QString m_lastError;
};

}  // namespace statements
