#pragma once
// The charge screen's column list (propcampostabla of its maintenance group) and its
// installation switches: a pure function of the installation's client code, the answers
// of the feature probes and whether cost centres are in use. The screen builds it once
// when it opens (Installation::current()); tests build it for any client and database.
//
// The list is the 37 columns of every installation, then each optional column of the
// record (schema/credit/ChargeColumns.h) whose condition holds, in their fixed order.
#include "schema/credit/ChargeColumns.h"
#include "services/Installation.h"

#include <QStringList>
#include <initializer_list>

struct ChargeSwitches {
    bool prp_exreinfutu = false;   // client 0020 with crcodcargo.cusacrefut
    bool prp_exocobcero = false;   // client 0462 with crcodcargo.cnocobcero
    bool prp_cusacreter = false;   // crcodcargo.cusacreter exists
    bool prp_cactinvcre = false;   // cost centres are in use
    // Capitalised period charges: client 0295 with Usp_Sel_General_GetCargosPerCap_Filter.
    bool prp_cargpercap = false;
};

class ChargeColumnList {
public:
    static ChargeColumnList build(const Installation& in, bool costCentres);

    const QStringList& columns() const { return m_columns; }
    bool has(const QString& column) const { return m_columns.contains(column, Qt::CaseInsensitive); }
    const ChargeSwitches& switches() const { return m_switches; }
    bool isClient(std::initializer_list<const char*> codes) const { return m_installation.isClient(codes); }
    const Installation& installation() const { return m_installation; }

private:
    Installation m_installation;
    QStringList m_columns;
    ChargeSwitches m_switches;
};

namespace charge {
inline const QString kPeriodCapitalisationProcedure = QStringLiteral("Usp_Sel_General_GetCargosPerCap_Filter");
}
