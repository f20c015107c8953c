#pragma once
// What a member may borrow against his savings, without widgets: for one credit line
// (the savings counted, the availability per product and on the gross salary with the
// membership bonus, the loans that already draw on it, the payment capacity and the
// net), or one summary row per line of curcrcodlinea. The figures go into the work
// cursors the availability views show; nothing is written to the database. Messages are
// shown through Dialogs as each computation meets them.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;
class DataSession;

namespace schema::credit {
struct LineSettings;
}

namespace availability {

// The work cursors' names in the inquiry's data session.
inline const QString kLines = QStringLiteral("curcrcodlinea");
inline const QString kSavings = QStringLiteral("curdededucadis01");
inline const QString kAvailable = QStringLiteral("curdededucadis02");
inline const QString kLoans = QStringLiteral("curcrprestadis01");
inline const QString kAllLines = QStringLiteral("curdispototal");

// The salary row's code and description (the description held to its 20 characters).
inline const QString kSalaryCode = QStringLiteral("SAL-BRUTO");
inline const QString kSalaryText = QStringLiteral("DISPONIBILIDAD SOBRE SALARIO BRUTO");

inline const QString kGlobal = QStringLiteral("GLOBAL");
inline const QString kByLine = QStringLiteral("POR LINEA");
inline const QString kNoCriterion = QStringLiteral("SIN CRITERIO");

// The one-line view's figures (frmdispocredi). A computation that stops on a message
// leaves them at zero with `completed` false.
struct OneLineFigures {
    Decimal bonus;            // txtmontost4, percentage points
    Decimal capacity;         // txtcapapago
    Decimal totalSavings;     // txttotalpro1
    Decimal totalAvailable;   // txttotalpro2
    Decimal totalLoans;       // txttotalcredi
    Decimal net;              // txtdisponeto
    bool capacityEnabled = false;
    bool capacityFavourable = false;   // blue when above 0, red otherwise
    bool netEnabled = false;
    bool netFavourable = false;        // blue when 0 or more, red when negative
    QString kind;             // lbttipdispo: GLOBAL, POR LINEA, SIN CRITERIO or empty
    bool completed = false;
};

class CreditAvailability {
public:
    struct Member {
        QString id;
        Decimal grossSalary;   // curasociado.nsalarioas
        QDate entryDate;       // prp_dfechainga
    };
    CreditAvailability(Connection& c, DataSession& session, QDate workingDate);

    // The lines offered (not deactivated), by code, with the columns the computations
    // read, into curcrcodlinea. False when they cannot be read (the message has been shown).
    bool loadLines();
    // met_calcudispo: the availability of the member for the line of that code, which
    // must be a row of curcrcodlinea.
    OneLineFigures met_calcudispo(const Member& member, const QString& lineCode);
    // met_traetodasdispo: one row of curdispototal per line of curcrcodlinea; the
    // one-line cursors are emptied. False when a read failed (the message has been shown).
    bool met_traetodasdispo(const Member& member);

    // The columns of each work cursor, in order.
    static const QStringList& lineColumns();
    static const QStringList& savingsColumns();
    static const QStringList& availableColumns();
    static const QStringList& loanColumns();
    static const QStringList& allLinesColumns();

private:
    bool settingsOf(const QString& lineCode, schema::credit::LineSettings* out);
    void fail();
    void stop(const QString& text);
    Cursor& cursor(const QString& name);

    Connection& m_conn;
    DataSession& m_session;
    QDate m_today;
};

}  // namespace availability
