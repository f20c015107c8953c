#pragma once
// The print of the bank document shown on the bank-movements screen: the rows of Salida
// (one per line of the document whose account is among the lines on screen, the header's
// columns beside the line's, the account's description and the bank; every debit line
// before the credit lines, each group by ascending amount), the creator's name, the type
// description and lcXML (Salida as plain XML text). A read that fails stops the print
// with the server's text: nothing is printed from half the data. Writes nothing.
#include "db/Connection.h"
#include "db/Cursor.h"
#include "reports/ReportEngine.h"
#include "services/Installation.h"

#include <QString>

namespace movements {

// The lines on screen as the print needs them: the account without separators and its
// description.
struct GridAccount {
    QString ccuentacon;
    QString cdescripci;
};

struct PrintData {
    Cursor salida;
    QString creator;        // CurNombUsu.cnomusuari
    QString lcXML;
    bool digitalArchive = false;   // gecompania.carchidigi "S"
};

// The layout of the answer to "Desea imprimir el detalle de cada línea del Movimiento".
inline QString layoutForDetail(bool eachLineDetail) {
    return eachLineDetail ? QStringLiteral("baredetmo7") : QStringLiteral("baredetmo6");
}

class MovementPrint {
public:
    MovementPrint(Connection& c, Installation in, QString mask) : m_c(c), m_in(std::move(in)), m_mask(std::move(mask)) {}

    // `header` holds the shown document as its first row. False with *error (our sentence
    // and the server's text) when a read failed.
    bool gather(const Cursor& header, const std::vector<GridAccount>& grid, PrintData* out, QString* error);

    // Salida as XML: an inline schema, then one element per row with one element per column.
    static QString toXml(const Cursor& rows);
    // The report's variables: vpbc_destipodoc, the creator's name and lcXML.
    static ReportVariables variables(const PrintData& data, const QString& typeDescription);

private:
    Connection& m_c;
    Installation m_in;
    QString m_mask;
};

}  // namespace movements
