#pragma once
// The switches of the liquidation screen as one pure function of an Installation (the
// client code and the probe answers) and the rows its opening read, so that every client
// variant and older database is a case of a table. Also what the switches decide on the
// screen itself: the credits grid's interest caption, the interest notice, the interest
// exception of client 0233, the accrued-interest notice and the procedure whose absence
// keeps the screen of client 0362 closed.
#include "LiquidationState.h"

#include "services/Installation.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace members::liquidation {

// The rows the opening read, as the switches need them.
struct SetupReads {
    bool accountsRestricted = false;     // bactasusua holds a row
    // The member parameters row: lower-case column -> trimmed text; a column the table
    // lacks is absent.
    QHash<QString, QString> memberParams;
    QString cliqcuentr;                  // asparamete.cliqcuentr
    QString cfechaflex;                  // crparametr.cfechaflex, empty when unread
    bool fiscalPlanLogic = false;        // func_activa_logicplanfiscal
    bool cusafecliqActive = false;       // met_activar_cusafecliq: asinttrab.cusafecliq active
    QString ccuoperdev = QStringLiteral("N");     // fnc_getccuoperdev
    QString autcuodesetaLQA = QStringLiteral("N");  // fnc_getautcuodeseta("LQA")
    QString cplazorenu;                  // Fun_Gen_Getcplazorenu's answer, read as a column
    bool optionRegistered = false;       // the options table names asfpliqaso
    QString cajuplazca;                  // client 999: asparamete.cajuplazca
    QString cajusplazo = QStringLiteral("N");  // client 0087: asparamete.cajusplazo ("N" when unread)

    QString param(const char* column) const { return memberParams.value(QString::fromLatin1(column).toLower()); }
    bool hasParam(const char* column) const { return memberParams.contains(QString::fromLatin1(column).toLower()); }
};

struct SetupOutcome {
    LiquidationSwitches switches;
    QString interestCaption = QStringLiteral("Intereses");   // credits grid, third column
    bool interestNoticeShown = false;    // lblcIntCorLiq
    bool interestExceptionShown = false; // client 0233: "con excepción" and its check box
    QString accruedNotice;               // the accrued-interest procedures missing, or empty
    // Client 0362 with returned instalments per operation: the first of its three
    // procedures missing (the screen then refuses to open); empty when none.
    QString missingReturnedProcedure;
};

SetupOutcome liquidationSetup(const Installation& in, const SetupReads& reads);

// The tables whose columns the switches probe (read once per opening).
QStringList probedTables();
// The refusal of client 0362 naming the procedure missing.
QString missingProcedureMessage(const QString& procedure);

}  // namespace members::liquidation
