#pragma once
// The credit a member may still take on one credit line: the savings counted, the
// availability per product and on the gross salary with the membership bonus, the loans
// that already draw on it, the payment capacity and the net. One computation for the
// member inquiry's availability view and for the account statement's availability lines
// (the table function Fun_DisponCred_EstadoCta answers its rows from it), so the two
// never differ. It only reads, and shows nothing: the notes it meets are returned for the
// caller to show.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class Connection;
class ServerCatalog;

namespace schema::credit {

inline const QString kStatementAvailability = QStringLiteral("Fun_DisponCred_EstadoCta");

// What the computation reads of a line: its own columns, and for a line with global
// availability the payment capacity and salary share of the credit parameters.
struct LineSettings {
    QString code;
    QString description;
    QString global;        // cdiscreglo "S", "N" or other
    bool capacity = false;
    Decimal capacityPercent;
    Decimal salaryPercent;
    bool byTime = false;
};

struct AvailabilityMember {
    QString id;
    Decimal grossSalary;   // nsalarioas
    QDate entryDate;       // dfechainga
};

// A note met on the way: a stop unless `information`.
struct AvailabilityNote {
    QString text;
    bool information = false;
};

struct LineFigure {
    Decimal bonus, capacity, totalSavings, totalAvailable, totalLoans, net;
    bool capacityEnabled = false;
    QString kind;            // GLOBAL, POR LINEA, SIN CRITERIO or empty
    bool completed = false;
    bool readFailed = false; // a read failed: the connection's last error tells it
    std::vector<AvailabilityNote> notes;
    Cursor savings, available, loans;   // the work sets the inquiry shows
};

const QStringList& savingsSetColumns();
const QStringList& availableSetColumns();
const QStringList& loanSetColumns();
// The rows Fun_DisponCred_EstadoCta answers (curtmpresultado).
const QStringList& resultColumns();

// The settings of a line from crcodlinea (and crparametr for a global line); false when
// the line is not there or a read failed (readFailed says which).
bool lineSettings(Connection& c, const QString& lineCode, LineSettings* out, bool* readFailed);
// A global line's capacity and salary share from the credit parameters; false when the
// read failed (the settings are then kept).
bool applyGlobalParameters(Connection& c, LineSettings* line);

LineFigure lineFigure(Connection& c, const AvailabilityMember& member, const LineSettings& line, const QDate& today);

// The shared pieces of the inquiry's all-lines summary.
QString availabilityInstancesSql(const QString& extra);
Decimal membershipBonus(const Cursor& increments, const QString& lineCode, qint64 days);
QString incrementsSql(const QString& where);
Decimal percentOf(const Decimal& base, const Decimal& percent);

// The rows of one computation: a "GLO" row for a line with global availability, else a
// "LIN" row; the available amount is the net, or the payment capacity when it is lower
// ("POR CAPACIDAD DE PAGO"). None when the computation did not complete.
Cursor availabilityRows(const LineSettings& line, const LineFigure& f);

void registerAvailabilityFunction(ServerCatalog& catalog);

}  // namespace schema::credit
