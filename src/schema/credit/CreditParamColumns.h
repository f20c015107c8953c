#pragma once
// The credit parameters record (crparametr, one row without key) and the row of credit
// on surplus (crdisexced) as tables of column metadata. The credit area's DDL, the
// parameters screen's column list (formas/credit/parameters/CreditParamColumnList) and the mapping
// of the row to the screen and back (formas/credit/parameters/CreditParamRecord) come from here.
//
// Each column says on which page of the screen it is edited, when an installation reads
// and writes it (every installation, some clients only, or a feature switch of the
// screen) and what the screen does with it:
//   Edited     shown and written from its control
//   Counter    a number other processes draw (requests, operations...): written only
//              when the user changed it and only while the row still holds the value read
//   Passed     not shown; written back with the value read
//   Fixed      written with `fixed` on every save, whatever the row holds
//   ReadOnly   read (and shown when it has a page) but never written
#include "schema/ColumnDef.h"

#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace schema::credit {

inline const QString kParamTable = QStringLiteral("crparametr");
inline const QString kSurplusTable = QStringLiteral("crdisexced");

enum class ParamRole { Edited, Counter, Passed, Fixed, ReadOnly };

// When an installation reads and writes the column.
enum class ParamCondition {
    Always,   // every installation
    Client,   // the installation is one of `clients`
    Switch,   // the screen's switch `switchName` is on (see CreditParamSwitches)
};

struct ParamColumn {
    ColumnDef def;
    int page = 0;                  // 1..5; 0 not on the screen
    ParamRole role = ParamRole::Edited;
    ParamCondition condition = ParamCondition::Always;
    QStringList clients;           // Client: the four-digit codes
    QString switchName;            // Switch: the switch's name
    Value fixed;                   // Fixed: the value written
};

// Every column of crparametr, page by page, then the ones the screen never writes.
const std::vector<ParamColumn>& paramColumns();
const std::vector<ColumnDef>& paramColumnDefs();
const ParamColumn* paramColumn(const QString& name);

// The seventeen columns of crdisexced.
const std::vector<ColumnDef>& surplusColumnDefs();
// The twelve monthly percentages, January first.
const QStringList& surplusMonths();

// Switched-on features of optional columns (table, column) that an administrator sets:
// fnc_activocampotabla answers from here for any column that is not a one-character
// S/N switch of its own.
inline const QString kActiveFeatureTable = QStringLiteral("geactcampo");

}  // namespace schema::credit
