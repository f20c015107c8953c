#pragma once
// The filters of the product movements report as conditions (met_condiciones): per
// filter a condition on the movements and, where the member tables can carry it, one on
// the members' instances and snapshots; each condition is a column, an operator and a
// bound value, rendered by each statement with its own aliases. Beside them, the
// conditions text that names every filter of the run in a fixed order.
#include "db/Value.h"

#include <QString>
#include <map>
#include <vector>

namespace savingsmovements {

// The filters as the screen holds them: codes with the names the lists show.
struct Choice {
    QString code;
    QString name;
};

struct MovementFilters {
    QString memberId;                 // TxtIDAsoci; empty: every member
    Choice employer{QStringLiteral("0000000000"), {}};   // cmbInstitucion
    Choice payrollType{QStringLiteral("00"), {}};        // CmbTipoPlanilla
    Choice product{QStringLiteral("0000"), {}};          // cmbdeducc
    bool userChosen = false;          // prp_usuari
    Choice user;                      // cmb_usuarios
    Choice movementType{QStringLiteral("ZZZ1"), {}};     // cmbtipmov
    Choice exceptedType{QStringLiteral("0000"), {}};     // cmb_excep_tipos
    Choice origin{QStringLiteral("00"), {}};             // cmborigen
    Choice exceptedOrigin{QStringLiteral("00"), {}};     // cmb_excep_orig
    Choice branch;                    // Cmbsucursal; blank code: every branch
    Choice laborCondition{QStringLiteral("00"), {}};     // CmbCondLaboral
    bool notPostedOnly = false;       // Check3
    bool allInLocal = false;          // chkTodoLocal
    Choice currency;                  // cboMonedas
    double todayRate = 1;             // cpbn_tipcamhoy
};

// The tables a condition names; each statement gives each its alias.
enum class Table { Movement, Member, Product, MovementType, Branch };

struct Condition {
    enum Op { Equals, Differs, NotPosted };
    Table table;
    QString column;   // NotPosted: unused (the entry type and number of the movement)
    Op op = Equals;
    Value value;
};

struct MovementConditions {
    std::vector<Condition> movement;   // vlocsqlqry2
    std::vector<Condition> member;     // vlocsqlqry3
    QString text;                      // vloc_condiciones
};

MovementConditions met_condiciones(const MovementFilters& f);

// " AND <condition>" for each condition, with its values appended to params, in the
// aliases given (a table without an alias names its columns bare).
QString render(const std::vector<Condition>& conditions, const std::map<Table, QString>& aliases, Params* params);

}  // namespace savingsmovements
